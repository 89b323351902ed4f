#include "window/window.h"

namespace {

tile_rec* checked(std::uint16_t h, std::uint8_t t, std::int16_t* result) {
    window_rec* w = wn_checkw(h, NAME_TOGSCROLL);
    *result = BAD_WINDOW;
    if (w == nullptr) {
        return nullptr;
    }
    *result = BAD_TILE;
    return wn_checkt(w, t, NAME_TOGSCROLL);
}

// The unzoom's restore would take a changed setting of the last tile back, so the zoom is
// undone first; a setting that stays as it is (a mere redraw) keeps the zoom.
void keep_setting(std::uint8_t current, std::uint8_t setting) {
    if (current != setting) {
        wn_unzoom();
    }
}

} // namespace

std::int16_t wn_togscroll(std::uint16_t h, std::uint8_t t, std::uint8_t setting) {
    std::int16_t result = 0;
    tile_rec* tile = checked(h, t, &result);
    if (tile == nullptr) {
        return result;
    }
    keep_setting(tile->scroll_bars, setting);
    tile->scroll_bars = setting;
    wn_refresh(h, 0, 0, 0, 0, 0, 0);
    return 0;
}

// The active window lies on top of all others, so its scroll bars can be redrawn in
// place; a hidden window or a closed tile shows nothing and goes through the refresh. So
// does a setting that takes a track away: drawing the bars paints tracks but does not
// give the frame its border back.
std::int16_t wn_togthumb(std::uint16_t h, std::uint8_t t, std::uint8_t setting) {
    std::int16_t result = 0;
    tile_rec* tile = checked(h, t, &result);
    if (tile == nullptr) {
        return result;
    }
    keep_setting(tile->thumbs, setting);
    bool removed = (tile->thumbs & ~setting & 3) != 0;
    tile->thumbs = setting;
    if (h == active_wdw && wdw[h]->hidden == 0 && tile->closed == 0 && !removed) {
        wn_drawbars(h, t);
    } else {
        wn_refresh(h, 0, 0, 0, 0, 0, 0);
    }
    return 0;
}
