#include "window/window.h"

// Names are kept, not copied: they must outlive the window. Null removes the name.
std::int16_t wn_namew(std::uint16_t h, const char* name) {
    window_rec* w = wn_checkw(h, 25);
    if (w == nullptr) {
        return -1;
    }
    w->name = name;
    wn_refresh(h, 0, 0, 0, 0, 0, 0);
    return 0;
}

std::int16_t wn_namet(std::uint16_t h, std::uint8_t t, const char* name) {
    window_rec* w = wn_checkw(h, 26);
    if (w == nullptr) {
        return -1;
    }
    tile_rec* tile = wn_checkt(w, t, 26);
    if (tile == nullptr) {
        return -2;
    }
    tile->name = name;
    wn_refresh(h, 0, 0, 0, 0, 0, 0);
    return 0;
}
