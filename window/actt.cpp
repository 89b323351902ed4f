#include "window/window.h"

// Makes a tile the window's active tile; it does not activate the window. A suspended
// tile is resumed and a closed one opened first, below the current active tile.
std::int16_t wn_actt(std::uint16_t h, std::uint8_t t) {
    window_rec* w = nullptr;
    tile_rec* tile = nullptr;
    if (const std::int16_t bad = wn_checkwt(h, t, NAME_ACTT, &w, &tile); bad != 0) {
        return bad;
    }
    if (h == active_wdw && w->active_tile == t) {
        return 0;
    }
    // The unzoom would put the old active tile back, leaving no tile in the active colour.
    wn_unzoom_of(h);
    if (tile->susp_tile != 0) {
        wn_suspt(h, t);
    }
    // A tile that could not be opened must not become the active one.
    if (tile->closed != 0) {
        std::int16_t result = wn_opent(h, t);
        if (result != 0) {
            return result;
        }
    }
    if (tile_rec* previous = wn_tile(w, w->active_tile)) {
        previous->tile_attr = inactive_tile_attr;
    }
    w->active_tile = t;
    tile->tile_attr = active_tile_attr;
    wn_refresh(h, 0, 0, 0, 0, 0, 0);
    return 0;
}
