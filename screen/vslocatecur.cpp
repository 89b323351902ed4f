#include "screen/screen.h"
#include "screen/vsrect.h"

// The hardware cursor follows only the active tile of the active window.
std::int16_t vs_locatecur(std::uint16_t h, std::uint8_t t, std::int16_t column, std::int16_t row) {
    std::int16_t code = 0;
    tile_rec* tile = vs_checkrect(h, t, column, row, column, row, NAME_LOCATECUR, &code);
    if (tile == nullptr) {
        return code;
    }
    tile->cursor_x = column;
    tile->cursor_y = row;
    if (h == active_wdw && t == wdw[h]->active_tile) {
        wn_placecursor();
    }
    return 0;
}
