#include "window/window.h"

// Gives a window another box-character set; the set stays the caller's.
std::int16_t wn_chgbord(std::uint16_t h, const std::uint8_t* boxchars) {
    window_rec* w = wn_checkw(h, NAME_CHGBORD);
    if (w == nullptr) {
        return BAD_WINDOW;
    }
    if (boxchars == nullptr) {
        wn_errorhandler(NULL_POINTER, NAME_CHGBORD);
        return NULL_POINTER;
    }
    w->boxchars = boxchars;
    wn_refresh(h, 0, 0, 0, 0, 0, 0);
    return 0;
}
