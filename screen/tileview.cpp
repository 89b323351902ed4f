#include "records/window.h"
#include "screen/screen.h"

bool rect_inside(const screen_rect& a, const screen_rect& b) {
    return a.x1 >= b.x1 && a.x2 <= b.x2 && a.y1 >= b.y1 && a.y2 <= b.y2;
}

bool rect_apart(const screen_rect& a, const screen_rect& b) {
    return b.y2 < a.y1 || b.y1 > a.y2 || b.x1 > a.x2 || b.x2 < a.x1;
}

screen_rect wn_rect(const window_rec* w) {
    return {w->physical_x, w->physical_y, static_cast<std::int16_t>(w->physical_x + w->columns + 1),
            static_cast<std::int16_t>(w->physical_y + w->rows + 1)};
}

screen_rect wn_tileband(const window_rec* w, std::uint8_t t) {
    const tile_rec* tile = w->tile[t];
    auto top = static_cast<std::int16_t>(w->physical_y + tile->offset_y);
    return {w->physical_x, top, static_cast<std::int16_t>(w->physical_x + w->columns + 1),
            static_cast<std::int16_t>(top + tile->rows + 1)};
}

// A frameless window lends its ring to the tiles: two more columns, the top frame row to
// the first tile, and to every tile the row below it, which for all but the first tile
// pushes its first row down by one.
tile_view wn_tileview(const window_rec* w, std::uint8_t t) {
    const tile_rec* tile = wn_tile(w, t);
    if (tile == nullptr || tile->closed != 0) {
        return {};
    }
    int framed = w->border != 0 ? 1 : 0;
    int first = framed == 0 && t == w->first_tile ? 1 : 0;
    int below = framed == 0 && t != w->first_tile ? 1 : 0;
    tile_view v;
    v.first_column = tile->virtual_x;
    v.last_column = static_cast<std::int16_t>(tile->virtual_x + w->columns - 1 + 2 * (1 - framed));
    v.first_row = tile->virtual_y;
    v.last_row = static_cast<std::int16_t>(tile->virtual_y + tile->rows - 1 + (1 - framed) + first);
    v.screen_x = static_cast<std::int16_t>(w->physical_x + framed);
    v.screen_y = static_cast<std::int16_t>(w->physical_y + framed + tile->offset_y + below);
    return v;
}

std::int16_t vs_inview(std::uint16_t h, std::uint8_t t, std::int16_t column, std::int16_t row) {
    tile_view v = wn_tileview(wn_window(h), t);
    return column >= v.first_column && column <= v.last_column && row >= v.first_row && row <= v.last_row;
}
