#include "window/window.h"

// A cell outside the virtual screen (the cell after a field that ends at the last column)
// only parks the hardware cursor: there is no tile cursor to put there.
std::int16_t force_cur(std::uint16_t h, std::uint8_t t, std::int16_t column, std::int16_t row) {
    window_rec* w = wn_window(h);
    const tile_rec* tile = wn_tile(w, t);
    bool inside =
        tile != nullptr && column >= 1 && row >= 1 && column <= tile->virtual_columns && row <= tile->virtual_rows;
    if (inside) {
        vs_locatecur(h, t, column, row);
    }
    if (inside && wn_cellstate(h, t, column, row) == 1) {
        tile_view v = wn_tileview(w, t);
        v_gotoxy(static_cast<std::int16_t>(v.screen_x + column - v.first_column - 1),
                 static_cast<std::int16_t>(v.screen_y + row - v.first_row - 1));
    } else {
        v_gotoxy(static_cast<std::int16_t>(physical_columns), static_cast<std::int16_t>(physical_rows));
    }
    return 0;
}
