#include "window/window.h"

// Entry 256 is never filled, so the "no window" handle reads as bad like any other.
window_rec* wn_window(std::uint16_t h) { return h <= NO_WINDOW ? wdw[h] : nullptr; }

tile_rec* wn_tile(const window_rec* w, std::uint8_t t) { return w != nullptr && t < MAX_TILES ? w->tile[t] : nullptr; }

window_rec* wn_checkw(std::uint16_t h, std::int16_t name_index) {
    window_rec* w = wn_window(h);
    if (w == nullptr) {
        wn_errorhandler(BAD_WINDOW, name_index);
    }
    return w;
}

tile_rec* wn_checkt(const window_rec* w, std::uint8_t t, std::int16_t name_index) {
    tile_rec* tile = wn_tile(w, t);
    if (tile == nullptr) {
        wn_errorhandler(BAD_TILE, name_index);
    }
    return tile;
}
