#include "window/window.h"

namespace {

enum : std::int16_t { NAME_CHGBORD = 27 };

} // namespace

// Gives a window another box-character set; the set stays the caller's.
std::int16_t wn_chgbord(std::uint16_t h, const std::uint8_t* boxchars) {
    window_rec* w = wn_checkw(h, NAME_CHGBORD);
    if (w == nullptr) {
        return -1;
    }
    if (boxchars == nullptr) {
        wn_errorhandler(-4, NAME_CHGBORD);
        return -4;
    }
    w->boxchars = boxchars;
    wn_refresh(h, 0, 0, 0, 0, 0, 0);
    return 0;
}
