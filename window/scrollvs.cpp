#include "window/window.h"

namespace {

// Puts the view's top-left corner on (x, y) as far as the virtual screen allows, and
// repaints only the tile's contents. The thumbs are left to the caller.
std::int16_t place_view(std::uint16_t h, std::uint8_t t, int x, int y, std::int16_t name_index) {
    window_rec* w = wn_checkw(h, name_index);
    if (w == nullptr) {
        return BAD_WINDOW;
    }
    tile_rec* tile = wn_checkt(w, t, name_index);
    if (tile == nullptr) {
        return BAD_TILE;
    }
    tile->virtual_x = clamp16(x);
    tile->virtual_y = clamp16(y);
    bool adjusted = wn_fittiles(h, t) != 0;
    wn_refresh(h, t, 0, 0, 0, 0, 1);
    return adjusted ? ADJUSTED : 0;
}

} // namespace

// A bad handle is reported by place_view; the position it is then given is never used.
std::int16_t wn_scrollvs(std::uint16_t h, std::uint8_t t, std::int16_t dx, std::int16_t dy) {
    const tile_rec* tile = wn_tile(wn_window(h), t);
    int x = tile != nullptr ? tile->virtual_x + dx : 1;
    int y = tile != nullptr ? tile->virtual_y + dy : 1;
    return place_view(h, t, x, y, NAME_SCROLLVS);
}

std::int16_t wn_locatevs(std::uint16_t h, std::uint8_t t, std::int16_t x, std::int16_t y) {
    return place_view(h, t, x, y, NAME_LOCATEVS);
}
