#include "window/window.h"

namespace {

enum : std::int16_t { NAME_NAMEW = 25, NAME_NAMET = 26 };

} // namespace

// Names are kept, not copied: they must outlive the window. Null removes the name.
std::int16_t wn_namew(std::uint16_t h, const char* name) {
    window_rec* w = wn_checkw(h, NAME_NAMEW);
    if (w == nullptr) {
        return -1;
    }
    w->name = name;
    wn_refresh(h, 0, 0, 0, 0, 0, 0);
    return 0;
}

std::int16_t wn_namet(std::uint16_t h, std::uint8_t t, const char* name) {
    window_rec* w = wn_checkw(h, NAME_NAMET);
    if (w == nullptr) {
        return -1;
    }
    tile_rec* tile = wn_checkt(w, t, NAME_NAMET);
    if (tile == nullptr) {
        return -2;
    }
    tile->name = name;
    wn_refresh(h, 0, 0, 0, 0, 0, 0);
    return 0;
}
