#include "records/window.h"
#include "screen/screen.h"

namespace {

// One view row onto draw_target. A view that reaches past its virtual screen (which the
// fitting rules prevent) shows only the cells the buffer has.
void paint_row(const tile_rec* tile, const tile_view& v, int row) {
    if (row < 1 || row > tile->virtual_rows) {
        return;
    }
    int first = v.first_column < 1 ? 1 : v.first_column;
    int last = v.last_column > tile->virtual_columns ? tile->virtual_columns : v.last_column;
    if (first > last) {
        return;
    }
    const std::uint8_t* cells = tile->vs + 2 * ((row - 1) * tile->virtual_columns + first - 1);
    v_putcells(cells, draw_target, static_cast<std::int16_t>(v.screen_x + first - v.first_column),
               static_cast<std::int16_t>(v.screen_y + row - v.first_row),
               static_cast<std::int16_t>(2 * (last - first + 1)));
}

} // namespace

std::int16_t wn_draww(std::uint16_t h) {
    const window_rec* w = wn_checkw(h, NAME_DRAWW);
    if (w == nullptr) {
        return BAD_WINDOW;
    }
    if (w->hidden != 0) {
        return NOTHING_TO_DO;
    }
    wn_drawframe(h);
    return wn_updatew(h);
}

std::int16_t wn_updatew(std::uint16_t h) {
    const window_rec* w = wn_checkw(h, NAME_UPDATEW);
    if (w == nullptr) {
        return BAD_WINDOW;
    }
    if (w->hidden != 0) {
        return NOTHING_TO_DO;
    }
    for (std::uint8_t t = w->first_tile; wn_tile(w, t) != nullptr; t = w->tile[t]->next_tile) {
        wn_updatet(h, t);
    }
    return 0;
}

// Paints the tile's view whatever lies over it: callers use it where nothing does, or
// inside a full repaint.
std::int16_t wn_updatet(std::uint16_t h, std::uint8_t t) {
    const window_rec* w = wn_checkw(h, NAME_UPDATET);
    if (w == nullptr) {
        return BAD_WINDOW;
    }
    const tile_rec* tile = wn_checkt(w, t, NAME_UPDATET);
    if (tile == nullptr) {
        return BAD_TILE;
    }
    if (tile->closed != 0) {
        return NOTHING_TO_DO;
    }
    tile_view v = wn_tileview(w, t);
    for (int row = v.first_row; row <= v.last_row; ++row) {
        paint_row(tile, v, row);
    }
    if (h == active_wdw && t == w->active_tile) {
        wn_placecursor();
    }
    return 0;
}
