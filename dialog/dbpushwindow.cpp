#include "dialog/dialog.h"
#include "screen/screen.h"
#include "window/window.h"

#include <array>

namespace {

// What lay under the active window before each pop-up still open, latest last. The area
// is taken out of active_save before the pop-up saves its own, which would otherwise drop
// it, and given back when the pop-up goes.
std::array<saved_rect*, NO_WINDOW> under_before{};
std::size_t open_popups = 0;

} // namespace

// The windows below are not drawn again: the pop-up goes over the screen as it is, and
// q_close writes back what it covered.
void db_pushwindow(std::uint16_t h) {
    window_rec* w = wn_checkw(h, NAME_OPENW);
    if (w == nullptr || open_popups == under_before.size()) {
        return;
    }
    under_before[open_popups++] = active_save;
    active_save = nullptr;
    wn_putontop(h);
    w->hidden = 0;
    active_wdw = h;
    wn_saveunder();
    wn_draww(h);
}

void q_close() {
    window_rec* w = wn_window(active_wdw);
    if (w == nullptr || open_popups == 0) {
        return;
    }
    wn_restoreunder();
    const std::uint16_t below = w->prev_wdw;
    wn_unlink(active_wdw);
    w->hidden = 1;
    active_wdw = below;
    active_save = under_before[--open_popups];
}
