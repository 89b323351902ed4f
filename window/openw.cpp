#include "window/window.h"

namespace {

// The window that loses the activation is repainted in the inactive frame colour. The
// area saved under it is of no use once it is no longer the active window, and is
// dropped here so that the next save does not leave it behind.
void deactivate(std::uint16_t old_top) {
    std::uint16_t old = active_wdw;
    window_rec* w = wn_window(old);
    if (w == nullptr) {
        return;
    }
    w->frame_attr = inactive_frame_attr;
    active_wdw = NO_WINDOW;
    scr_freerect(active_save);
    active_save = nullptr;
    if (old != old_top) {
        wn_refresh(old, 0, 0, 0, 0, 0, 0);
    } else if (w->border != 0) {
        wn_draww(old);
    }
}

} // namespace

// Brings a window to the top of the stacking list and makes it the active window.
std::int16_t wn_openw(std::uint16_t h) {
    window_rec* w = wn_checkw(h, NAME_OPENW);
    if (w == nullptr) {
        return BAD_WINDOW;
    }
    if (w->susp_handle != 0) {
        wn_suspw(h);
    }
    if (w->hidden == 0 && active_wdw == h) {
        return 0;
    }
    // The zoom's restore would land on another window once the activation moves, or bring
    // back old links once this one is raised (a zoomed active window may be a hidden one).
    wn_unzoom();
    std::uint16_t old_top = last_wdw;
    wn_putontop(h);
    deactivate(old_top);
    active_wdw = h;
    w->frame_attr = active_frame_attr;
    if (w->hidden == 0) {
        wn_freeze();
        wn_redraw();
        wn_defrost(w->physical_x, w->physical_y, w->physical_x + w->columns + 1, w->physical_y + w->rows + 1);
    } else {
        w->hidden = 0;
        wn_saveunder();
        wn_draww(h);
    }
    return 0;
}
