#include "window/window.h"

namespace {

// A tile's rows and the divider below it go to the tile above; the top tile's go to the
// tile below, which becomes the top.
void unlink(window_rec& w, std::uint8_t handle, tile_rec& t) {
    tile_rec* above = wn_tile(&w, t.prev_tile);
    tile_rec* below = wn_tile(&w, t.next_tile);
    if (handle != w.first_tile && above != nullptr) {
        above->rows = clamp16(above->rows + t.rows + 1);
        above->next_tile = t.next_tile;
        if (handle == w.last_tile) {
            w.last_tile = t.prev_tile;
        } else if (below != nullptr) {
            below->prev_tile = t.prev_tile;
        }
    } else if (below != nullptr) {
        below->rows = clamp16(below->rows + t.rows + 1);
        below->offset_y = 0;
        below->prev_tile = NO_TILE;
        w.first_tile = t.next_tile;
    }
    t.closed = 1;
    t.next_tile = NO_TILE;
    t.prev_tile = NO_TILE;
}

} // namespace

// Closes a tile and gives its rows to a neighbour. The last open tile stays open.
std::int16_t wn_closet(std::uint16_t h, std::uint8_t t) {
    window_rec* w = nullptr;
    tile_rec* tile = nullptr;
    if (const std::int16_t bad = wn_checkwt(h, t, NAME_CLOSET, &w, &tile); bad != 0) {
        return bad;
    }
    if (w->first_tile == w->last_tile) {
        wn_errorhandler(LAST_OPEN_TILE, NAME_CLOSET);
        return LAST_OPEN_TILE;
    }
    if (tile->closed != 0) {
        return 0;
    }
    wn_unzoom_of(h);
    unlink(*w, t, *tile);
    // A closed tile shown again later is not the active one.
    if (w->active_tile == t) {
        tile->tile_attr = inactive_tile_attr;
        w->active_tile = w->last_tile;
        if (tile_rec* active = wn_tile(w, w->active_tile)) {
            active->tile_attr = active_tile_attr;
        }
    }
    int old_columns = w->columns, old_rows = w->rows;
    wn_fittiles(h, w->first_tile);
    wn_refresh(h, 0, 0, 0, clamp16(old_columns - w->columns), clamp16(old_rows - w->rows), 0);
    return 0;
}
