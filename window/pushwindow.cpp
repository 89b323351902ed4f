#include "window/window.h"

#include <array>

namespace {

// For each pop-up still open, latest last: its window, and what lay under the window
// below it. That area is taken out of active_save before the pop-up saves its own (which
// would otherwise drop it), is owned here meanwhile, and is given back when the pop-up goes.
struct open_popup {
    std::uint16_t h;
    saved_rect* under_below;
};
std::array<open_popup, NO_WINDOW> popups{};
std::size_t open_popups = 0;

// A pop-up whose window was hidden or deleted without q_close has nothing to give back to.
void drop_stale() {
    while (open_popups > 0) {
        const window_rec* w = wn_window(popups[open_popups - 1].h);
        if (w != nullptr && w->hidden == 0) {
            return;
        }
        scr_freerect(popups[--open_popups].under_below);
    }
}

} // namespace

// The windows below are not drawn again: the pop-up goes over the screen as it is, and
// q_close writes back what it covered.
void db_pushwindow(std::uint16_t h) {
    window_rec* w = wn_checkw(h, NAME_OPENW);
    drop_stale();
    if (w == nullptr || open_popups == popups.size()) {
        return;
    }
    popups[open_popups++] = {h, active_save};
    active_save = nullptr;
    wn_putontop(h);
    w->hidden = 0;
    active_wdw = h;
    wn_saveunder();
    wn_draww(h);
}

// Only the latest pop-up, while it is the active window, is taken away.
void q_close() {
    drop_stale();
    window_rec* w = wn_window(active_wdw);
    if (w == nullptr || open_popups == 0 || popups[open_popups - 1].h != active_wdw) {
        return;
    }
    wn_restoreunder();
    const std::uint16_t below = w->prev_wdw;
    wn_unlink(active_wdw);
    w->hidden = 1;
    active_wdw = below;
    active_save = popups[--open_popups].under_below;
}
