#include "window/window.h"

// Moves a window by a number of columns and rows, as far as the screen allows.
std::int16_t wn_movew(std::uint16_t h, std::int16_t dx, std::int16_t dy) {
    if (dx == 0 && dy == 0) {
        return 0;
    }
    window_rec* w = wn_checkw(h, NAME_MOVEW);
    if (w == nullptr) {
        return BAD_WINDOW;
    }
    wn_unzoom_of(h);
    int old_x = w->physical_x, old_y = w->physical_y;
    w->physical_x = clamp16(old_x + dx);
    w->physical_y = clamp16(old_y + dy);
    bool adjusted = wn_fitscreen(h) != 0;
    wn_refresh(h, 0, clamp16(w->physical_x - old_x), clamp16(w->physical_y - old_y), 0, 0, 0);
    return adjusted ? ADJUSTED : 0;
}

// The zoom is undone before the distance is taken, so that the window lands where it
// was asked to, not where its zoomed position would put it.
std::int16_t wn_locatew(std::uint16_t h, std::int16_t x, std::int16_t y) {
    window_rec* w = wn_checkw(h, NAME_LOCATEW);
    if (w == nullptr) {
        return BAD_WINDOW;
    }
    wn_unzoom_of(h);
    return wn_movew(h, clamp16(x - w->physical_x), clamp16(y - w->physical_y));
}
