#include "window/window.h"

// Keeps the whole window, frame included, on the screen. A window pushed past the left or
// top edge stops at column or row 1: the comparisons are signed, so that a position
// beyond the left edge is not mistaken for one beyond the right edge.
std::int16_t wn_fitscreen(std::uint16_t h) {
    window_rec* w = wn_window(h);
    if (w == nullptr) {
        return 0;
    }
    int x = w->physical_x, y = w->physical_y;
    if (x + w->columns + 1 > physical_columns) {
        x = physical_columns - w->columns - 1;
    }
    if (y + w->rows + 1 > physical_rows) {
        y = physical_rows - w->rows - 1;
    }
    if (y < 1) {
        y = 1;
    }
    if (x < 1) {
        x = 1;
    }
    bool changed = x != w->physical_x || y != w->physical_y;
    w->physical_x = static_cast<std::int16_t>(x);
    w->physical_y = static_cast<std::int16_t>(y);
    return changed ? 1 : 0;
}
