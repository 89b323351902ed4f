#include "window/window.h"

namespace {

void unlink(std::uint16_t h, window_rec& w) {
    if (last_wdw == h) {
        last_wdw = w.prev_wdw;
    }
    if (first_wdw == h) {
        first_wdw = w.next_wdw;
    }
    if (window_rec* below = wn_window(w.prev_wdw)) {
        below->next_wdw = w.next_wdw;
    }
    if (window_rec* above = wn_window(w.next_wdw)) {
        above->prev_wdw = w.prev_wdw;
    }
    w.prev_wdw = NO_WINDOW;
    w.next_wdw = NO_WINDOW;
}

void put_on_top(std::uint16_t h, window_rec& w) {
    if (window_rec* top = wn_window(last_wdw)) {
        top->next_wdw = h;
        w.prev_wdw = last_wdw;
    } else {
        first_wdw = h;
    }
}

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

// A member of the list has a neighbour, or is its only member.
bool wn_listed(std::uint16_t h) {
    const window_rec* w = wn_window(h);
    return w != nullptr && (w->prev_wdw != NO_WINDOW || w->next_wdw != NO_WINDOW || first_wdw == h);
}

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
    bool only_member = first_wdw == h && last_wdw == h;
    if (!only_member) {
        if (wn_listed(h)) {
            unlink(h, *w);
        }
        put_on_top(h, *w);
    }
    deactivate(old_top);
    last_wdw = h;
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
