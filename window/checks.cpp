/*
 * Turns window and tile handles into records, with null for one out of range or an empty slot; the
 * checked forms also report the failure under the given name index.
 */
#include "window/window.h"

window_rec* window_of(std::uint16_t h) { return h < NO_WINDOW ? wdw[h] : nullptr; }

tile_rec* tile_of(const window_rec* w, std::int16_t t) {
    // Only the low byte counts: -1 becomes 255, and 256 would name tile 0.
    auto handle = static_cast<std::uint8_t>(t);
    return w != nullptr && handle < MAX_TILES ? w->tile[handle] : nullptr;
}

window_rec* checked_window(std::uint16_t h, std::int16_t name_index) {
    window_rec* w = window_of(h);
    if (w == nullptr) {
        wn_errorhandler(-1, name_index);
    }
    return w;
}

tile_rec* checked_tile(const window_rec* w, std::int16_t t, std::int16_t name_index) {
    tile_rec* tile = tile_of(w, t);
    if (tile == nullptr) {
        wn_errorhandler(-2, name_index);
    }
    return tile;
}
