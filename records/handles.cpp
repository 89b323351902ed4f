#include "records/window.h"

// Entry 256 is never filled, so the "no window" handle reads as bad like any other.
window_rec* wn_window(std::uint16_t h) { return h <= NO_WINDOW ? wdw[h] : nullptr; }

tile_rec* wn_tile(const window_rec* w, std::uint8_t t) { return w != nullptr && t < MAX_TILES ? w->tile[t] : nullptr; }
