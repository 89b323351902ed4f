#include "dialog/dialog.h"
#include "window/window.h"

namespace {

// The column just past the last visible character still counts: the cursor may stand
// after the text.
bool on_field(std::uint16_t h, std::uint8_t t, std::int16_t part, std::uint16_t mh, std::uint8_t mt,
              std::int16_t column, std::int16_t row, std::int16_t x, std::int16_t y, std::int16_t width) {
    return mh == h && mt == t && part == ON_INTERIOR && row == y && column >= x && column <= x + width;
}

} // namespace

std::int16_t db_edlinmouse(std::uint16_t h, std::uint8_t t, std::int16_t click, std::uint16_t* mx, std::uint16_t* my,
                           std::int16_t x, std::int16_t y, std::int16_t width) {
    mouse_timeout = click == HOLDING ? -1 : mouse_sensitivity;
    kb_convertcoords(mx, my);
    std::uint16_t mh = NO_WINDOW;
    std::uint8_t mt = NO_TILE;
    const std::int16_t part = wn_whereon(&mh, &mt, mx, my);
    const auto column = static_cast<std::int16_t>(*mx);
    const auto row = static_cast<std::int16_t>(*my);
    if (click == DOUBLE_CLICK || click == CLICK || click == PRESS) {
        if (!on_field(h, t, part, mh, mt, column, row, x, y, width)) {
            db_priority(MOUSE_CONFIRM);
        } else if (click == DOUBLE_CLICK) {
            db_priority(DESCEND);
        } else {
            db_priority(static_cast<std::uint16_t>(column));
            db_priority(EDLIN_COLUMN);
        }
    } else if (click == HOLDING && mh == h && mt == t) {
        // Dragging past an edge scrolls the text a character at a time.
        if (column < x) {
            db_priority(LEFT);
        } else if (column > x + width) {
            db_priority(RIGHT);
        }
    }
    return 0;
}
