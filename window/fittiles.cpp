#include "window/window.h"

namespace {

// Rows of the virtual screen a tile shows: a frameless window's tiles also cover the row
// below them, and its top tile the top frame row as well.
int shown_rows(const window_rec& w, std::uint8_t handle, const tile_rec& t, int b) {
    return t.rows + b + (handle == w.first_tile ? b : 0);
}

// visit(handle, tile) for the open tiles of the chain from `from` down; true when any
// visit changed something.
template <class Visit>
bool each_open_tile(window_rec& w, std::uint8_t from, Visit visit) {
    bool changed = false;
    std::uint8_t i = from;
    for (int steps = 0; steps < MAX_TILES; ++steps) {
        tile_rec* tile = wn_tile(&w, i);
        if (tile == nullptr || tile->closed != 0) {
            break;
        }
        changed = visit(i, *tile) || changed;
        i = tile->next_tile;
    }
    return changed;
}

bool fit_rows(window_rec& w, std::uint8_t handle, tile_rec& t, int b) {
    int excess = shown_rows(w, handle, t, b) - t.virtual_rows;
    if (excess <= 0) {
        return false;
    }
    t.rows = clamp16(t.rows - excess);
    if (tile_rec* next = wn_tile(&w, t.next_tile)) {
        next->rows = clamp16(next->rows + excess);
        next->offset_y = clamp16(next->offset_y - excess);
    } else if (handle == w.last_tile) {
        w.rows = clamp16(w.rows - excess);
    }
    return true;
}

bool fit_width(window_rec& w, const tile_rec& t, int b) {
    if (w.columns + 2 * b <= t.virtual_columns) {
        return false;
    }
    w.columns = clamp16(t.virtual_columns - 2 * b);
    return true;
}

// The view starts between 1 and last; last is below 1 only for a closed tile, whose
// virtual screen may be narrower than the window it is not shown in.
bool clamp_view(std::int16_t& position, int last) {
    int fitted = position > last ? last : position;
    if (fitted < 1) {
        fitted = 1;
    }
    bool changed = fitted != position;
    position = static_cast<std::int16_t>(fitted);
    return changed;
}

bool fit_view(const window_rec& w, std::uint8_t handle, tile_rec& t, int b) {
    int last_x = t.virtual_columns - 2 * b - w.columns + 1;
    int last_y = t.virtual_rows - shown_rows(w, handle, t, b) + 1;
    bool changed = clamp_view(t.virtual_x, last_x);
    return clamp_view(t.virtual_y, last_y) || changed;
}

} // namespace

// Makes the tiles from t down no taller than their virtual screens (a tile that is cut
// gives its rows to the tile below, or the window loses them), then the window no wider
// than any open tile's virtual screen, and brings the views inside their virtual screens:
// t's, even when it is closed, and every open tile's, since a width or a height given to
// a tile must not carry its view past the end of its virtual screen. The heights of tiles
// above t are not examined, and a closed tile, which shows nothing, changes no size.
std::int16_t wn_fittiles(std::uint16_t h, std::uint8_t t) {
    window_rec* w = wn_window(h);
    tile_rec* start = wn_tile(w, t);
    if (start == nullptr) {
        return 0;
    }
    int b = w->border == 0 ? 1 : 0;
    bool changed = each_open_tile(*w, t, [&](std::uint8_t i, tile_rec& tile) { return fit_rows(*w, i, tile, b); });
    auto width = [&](std::uint8_t, tile_rec& tile) { return fit_width(*w, tile, b); };
    changed = each_open_tile(*w, w->first_tile, width) || changed;
    changed = fit_view(*w, t, *start, b) || changed;
    auto view = [&](std::uint8_t i, tile_rec& tile) { return fit_view(*w, i, tile, b); };
    changed = each_open_tile(*w, w->first_tile, view) || changed;
    return changed ? 1 : 0;
}
