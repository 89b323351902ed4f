#include "window/window.h"

std::uint16_t wn_nexthandle() {
    for (std::uint16_t h = 0; h < NO_WINDOW; ++h) {
        if (wdw[h] == nullptr) {
            return h;
        }
    }
    return NO_WINDOW;
}

// A handle that names no window has no free tile either.
std::uint8_t wn_nexttile(std::uint16_t h) {
    const window_rec* w = wn_window(h);
    if (w == nullptr) {
        return NO_TILE;
    }
    for (std::uint8_t t = 0; t < MAX_TILES; ++t) {
        if (w->tile[t] == nullptr) {
            return t;
        }
    }
    return NO_TILE;
}
