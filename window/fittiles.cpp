#include "window/window.h"

namespace {

// Rows of the virtual screen a tile shows: a frameless window's tiles also cover the row
// below them, and its top tile the top frame row as well.
int shown_rows(const window_rec& w, std::uint8_t handle, const tile_rec& t, int b) {
    return t.rows + b + (handle == w.first_tile ? b : 0);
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

// Every open tile spans the window's width, those above the start tile too: a window
// widened through a lower tile, or by the zoom, must not outgrow an upper tile's virtual
// screen, whose view would then show cells it does not have.
bool fit_width(window_rec& w, int b) {
    bool changed = false;
    std::uint8_t i = w.first_tile;
    for (int steps = 0; steps < MAX_TILES; ++steps) {
        const tile_rec* tile = wn_tile(&w, i);
        if (tile == nullptr || tile->closed != 0) {
            break;
        }
        if (w.columns + 2 * b > tile->virtual_columns) {
            w.columns = clamp16(tile->virtual_columns - 2 * b);
            changed = true;
        }
        i = tile->next_tile;
    }
    return changed;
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

} // namespace

// Makes the tiles from t down no taller than their virtual screens (a tile that is cut
// gives its rows to the tile below, or the window loses them) and the window no wider
// than any of its open tiles' virtual screens, then brings t's view inside its virtual
// screen. The heights of tiles above t are not examined, and a closed tile, which shows
// nothing, changes no size.
std::int16_t wn_fittiles(std::uint16_t h, std::uint8_t t) {
    window_rec* w = wn_window(h);
    tile_rec* start = wn_tile(w, t);
    if (start == nullptr) {
        return 0;
    }
    int b = w->border == 0 ? 1 : 0;
    bool changed = false;
    std::uint8_t i = t;
    for (int steps = 0; steps < MAX_TILES; ++steps) {
        tile_rec* tile = wn_tile(w, i);
        if (tile == nullptr || tile->closed != 0) {
            break;
        }
        changed = fit_rows(*w, i, *tile, b) || changed;
        i = tile->next_tile;
    }
    changed = fit_width(*w, b) || changed;
    int last_x = start->virtual_columns - 2 * b - w->columns + 1;
    int last_y = start->virtual_rows - shown_rows(*w, t, *start, b) + 1;
    changed = clamp_view(start->virtual_x, last_x) || changed;
    changed = clamp_view(start->virtual_y, last_y) || changed;
    return changed ? 1 : 0;
}
