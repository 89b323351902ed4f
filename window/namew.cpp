#include "window/window.h"

// Names are kept, not copied: they must outlive the window. Null removes the name.
std::int16_t wn_namew(std::uint16_t h, const char* name) {
    window_rec* w = wn_checkw(h, NAME_NAMEW);
    if (w == nullptr) {
        return BAD_WINDOW;
    }
    w->name = name;
    wn_refresh(h, 0, 0, 0, 0, 0, 0);
    return 0;
}

std::int16_t wn_namet(std::uint16_t h, std::uint8_t t, const char* name) {
    window_rec* w = nullptr;
    tile_rec* tile = nullptr;
    if (const std::int16_t bad = wn_checkwt(h, t, NAME_NAMET, &w, &tile); bad != 0) {
        return bad;
    }
    tile->name = name;
    wn_refresh(h, 0, 0, 0, 0, 0, 0);
    return 0;
}
