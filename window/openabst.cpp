#include "window/window.h"

#include <cmath>

namespace {

// The new tile goes just below the active tile and takes its bottom rows.
void split(window_rec& w, std::uint8_t handle, tile_rec& t, tile_rec& active, int rows) {
    t.rows = clamp16(rows);
    active.rows = clamp16(active.rows - rows - 1);
    t.offset_y = clamp16(active.offset_y + active.rows + 1);
    t.next_tile = active.next_tile;
    if (tile_rec* below = wn_tile(&w, active.next_tile)) {
        below->prev_tile = handle;
    }
    t.prev_tile = w.active_tile;
    active.next_tile = handle;
    if (w.active_tile == w.last_tile) {
        w.last_tile = handle;
    }
    t.closed = 0;
    t.tile_attr = inactive_tile_attr;
}

} // namespace

// Opens a closed tile by splitting the active tile, which keeps at least one row and
// stays active. A row count that would leave it none is refused as a bad parameter.
std::int16_t wn_openabst(std::uint16_t h, std::uint8_t t, std::int16_t rows) {
    window_rec* w = nullptr;
    tile_rec* tile = nullptr;
    if (const std::int16_t bad = wn_checkwt(h, t, NAME_OPENABST, &w, &tile); bad != 0) {
        return bad;
    }
    if (wn_tile(w, w->active_tile) == nullptr) {
        wn_errorhandler(NO_ACTIVE_TILE, NAME_OPENABST);
        return NO_ACTIVE_TILE;
    }
    wn_unzoom_of(h);
    if (tile->closed == 0) {
        std::int16_t result = wn_closet(h, t);
        if (result != 0) {
            return result;
        }
    }
    tile_rec* active = wn_tile(w, w->active_tile);
    if (active->rows < 3) {
        wn_errorhandler(NO_ROOM_TO_SPLIT, NAME_OPENABST);
        return NO_ROOM_TO_SPLIT;
    }
    if (rows < 1 || rows > active->rows - 2) {
        wn_errorhandler(BAD_PARAMETERS, NAME_OPENABST);
        return BAD_PARAMETERS;
    }
    split(*w, t, *tile, *active, rows);
    int old_columns = w->columns, old_rows = w->rows;
    wn_fittiles(h, t);
    wn_refresh(h, 0, 0, 0, clamp16(old_columns - w->columns), clamp16(old_rows - w->rows), 0);
    return 0;
}

// rows = the active tile's rows times the fraction, truncated toward zero. A fraction
// that gives no usable count (not a number, or far out of range) is passed on as 0, which
// wn_openabst refuses. The rows are those of the unzoomed tile, since wn_openabst undoes
// the zoom before it splits.
std::int16_t wn_openrelt(std::uint16_t h, std::uint8_t t, double fraction) {
    const window_rec* w = wn_window(h);
    bool splits = w != nullptr && wn_tile(w, t) != nullptr && wn_tile(w, w->active_tile) != nullptr;
    if (splits) {
        wn_unzoom_of(h);
    }
    const tile_rec* active = splits ? wn_tile(w, w->active_tile) : nullptr;
    std::int16_t rows = 0;
    if (active != nullptr) {
        double product = std::trunc(active->rows * fraction);
        if (product >= -32768.0 && product <= 32767.0) {
            rows = static_cast<std::int16_t>(product);
        }
    }
    return wn_openabst(h, t, rows);
}

std::int16_t wn_opent(std::uint16_t h, std::uint8_t t) { return wn_openrelt(h, t, 0.5); }
