#include "window/window.h"

namespace {

// The window's width changes by dx: at least 1 column, and no wider than the screen
// leaves room for beside the window's left edge.
bool resize_width(window_rec& w, int dx) {
    bool adjusted = false;
    if (w.columns + dx < 1) {
        dx = 1 - w.columns;
        adjusted = true;
    }
    int columns = w.columns + dx;
    int overshoot = w.physical_x + columns + 1 - physical_columns;
    if (overshoot > 0) {
        columns -= overshoot;
        adjusted = true;
    }
    w.columns = clamp16(columns);
    return adjusted;
}

// The tile's height changes by dy: the divider below it moves, or the window's bottom
// edge when it is the last tile. Every tile keeps at least one row.
bool resize_height(window_rec& w, tile_rec& t, int dy) {
    bool adjusted = false;
    if (t.rows + dy < 1) {
        dy = 1 - t.rows;
        adjusted = true;
    }
    t.rows = clamp16(t.rows + dy);
    tile_rec* next = wn_tile(&w, t.next_tile);
    if (next != nullptr) {
        next->rows = clamp16(next->rows - dy);
        next->offset_y = clamp16(next->offset_y + dy);
    } else {
        w.rows = clamp16(w.rows + dy);
    }
    int overshoot = w.physical_y + w.rows + 1 - physical_rows;
    if (overshoot > 0) {
        w.rows = clamp16(w.rows - overshoot);
        t.rows = clamp16(t.rows - overshoot);
        adjusted = true;
    }
    if (next != nullptr && next->rows < 1) {
        int back = 1 - next->rows;
        t.rows = clamp16(t.rows - back);
        next->rows = 1;
        next->offset_y = clamp16(next->offset_y - back);
        adjusted = true;
    }
    return adjusted;
}

} // namespace

// Resizes the window's width and the tile's height by a number of columns and rows.
std::int16_t wn_sizet(std::uint16_t h, std::uint8_t t, std::int16_t dx, std::int16_t dy) {
    if (dx == 0 && dy == 0) {
        return 0;
    }
    window_rec* w = nullptr;
    tile_rec* tile = nullptr;
    if (const std::int16_t bad = wn_checkwt(h, t, NAME_SIZET, &w, &tile); bad != 0) {
        return bad;
    }
    if (tile->closed != 0) {
        return NOTHING_TO_DO;
    }
    wn_unzoom();
    int old_columns = w->columns, old_rows = w->rows;
    bool adjusted = resize_width(*w, dx);
    adjusted = resize_height(*w, *tile, dy) || adjusted;
    adjusted = wn_fittiles(h, t) != 0 || adjusted;
    wn_refresh(h, 0, 0, 0, clamp16(old_columns - w->columns), clamp16(old_rows - w->rows), 0);
    return adjusted ? ADJUSTED : 0;
}
