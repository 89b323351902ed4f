#include "records/window.h"
#include "screen/screen.h"

#include <algorithm>

namespace {

struct screen_cell {
    std::int16_t column;
    std::int16_t row;
};

screen_cell on_screen(const tile_view& v, int column, int row) {
    return {static_cast<std::int16_t>(v.screen_x + column - v.first_column),
            static_cast<std::int16_t>(v.screen_y + row - v.first_row)};
}

// A cell that only the active window hides goes into the area saved under it, so that
// the area is current when the active window moves away.
void save_under_active(const std::uint8_t* cell, screen_cell at) {
    saved_rect* s = active_save;
    if (s == nullptr) {
        return;
    }
    int column = at.column - s->x;
    int row = at.row - s->y;
    if (column < 0 || column >= s->columns || row < 0 || row >= s->rows) {
        return;
    }
    std::uint8_t* p = s->cells + 2 * (row * s->columns + column);
    p[0] = cell[0];
    p[1] = cell[1];
}

// One virtual-screen cell to wherever it belongs: the screen, the saved area or nowhere.
void show_cell(std::uint16_t h, const tile_view& v, int column, int row, const std::uint8_t* cell) {
    std::int16_t state = wn_viewcellstate(h, v, static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
    if (state == 0) {
        return;
    }
    screen_cell at = on_screen(v, column, row);
    if (state == 1) {
        v_putcells(cell, draw_target, at.column, at.row, 2);
    } else {
        save_under_active(cell, at);
    }
}

// An unobstructed tile takes the part of the run inside its view in one piece.
void show_run(const tile_view& v, int column, int row, int count, const std::uint8_t* cells) {
    int first = column > v.first_column ? column : v.first_column;
    int last = column + count - 1 < v.last_column ? column + count - 1 : v.last_column;
    if (first > last) {
        return;
    }
    screen_cell at = on_screen(v, first, row);
    v_putcells(cells + 2 * (first - column), draw_target, at.column, at.row,
               static_cast<std::int16_t>(2 * (last - first + 1)));
}

bool shown(const window_rec* w, const tile_rec* tile) { return w->hidden == 0 && tile->closed == 0; }

} // namespace

// The cells go into the virtual screen in storage order; whatever would pass its end is
// dropped. Only the cells on `row` can show.
std::int16_t vs_putcells(std::uint16_t h, std::uint8_t t, std::int16_t column, std::int16_t row, std::int16_t count,
                         const std::uint8_t* cells) {
    window_rec* w = nullptr;
    tile_rec* tile = nullptr;
    if (const std::int16_t bad = wn_checkwt(h, t, NAME_PUTS, &w, &tile); bad != 0) {
        return bad;
    }
    if (cells == nullptr) {
        return wn_errorhandler(NULL_POINTER, NAME_PUTS);
    }
    long start = static_cast<long>(row - 1) * tile->virtual_columns + column - 1;
    long end = std::min<long>(start + count, static_cast<long>(tile->virtual_rows) * tile->virtual_columns);
    if (start < 0 || start >= end) {
        return 0;
    }
    wn_movebytes(tile->vs + 2 * start, cells, static_cast<std::size_t>(2 * (end - start)));
    if (!shown(w, tile)) {
        return 0; // a window being filled before it opens
    }
    tile_view v = wn_tileview(w, t);
    if (row < v.first_row || row > v.last_row || wn_tilecovered(h, t) == 1) {
        return 0;
    }
    int shown_count = static_cast<int>(end - start);
    if (wn_tileclear(h, t) != 0) {
        show_run(v, column, row, shown_count, cells);
        return 0;
    }
    for (int i = 0; i < shown_count; ++i) {
        show_cell(h, v, column + i, row, cells + 2 * i);
    }
    return 0;
}

// Character 0 means "nothing to write" and returns before any check.
std::int16_t vs_putc(std::uint16_t h, std::uint8_t t, std::int16_t column, std::int16_t row, std::int16_t fg,
                     std::int16_t bg, std::uint8_t ch) {
    if (ch == 0) {
        return 0;
    }
    window_rec* w = nullptr;
    tile_rec* tile = nullptr;
    if (const std::int16_t bad = wn_checkwt(h, t, NAME_PUTC, &w, &tile); bad != 0) {
        return bad;
    }
    if (column < 1 || row < 1 || column > tile->virtual_columns || row > tile->virtual_rows) {
        return wn_errorhandler(BAD_PARAMETERS, NAME_PUTC);
    }
    std::uint8_t* cell = tile->vs + 2 * ((row - 1) * tile->virtual_columns + column - 1);
    cell[0] = ch;
    cell[1] = vs_attribute(fg, bg);
    if (shown(w, tile)) {
        show_cell(h, wn_tileview(w, t), column, row, cell);
    }
    return 0;
}
