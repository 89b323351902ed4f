#include "records/window.h"
#include "screen/screen.h"

void wn_restorebackground() {
    if (startup_screen != nullptr) {
        v_putcells(startup_screen, draw_target, 1, 1, static_cast<std::int16_t>(physical_rows * physical_columns * 2));
    }
}

// Background, then the shown windows from the bottom of the list up, then the active
// window on top, with what lies under it saved just before it is painted.
void wn_redraw() {
    wn_restoreunder();
    wn_restorebackground();
    for (std::uint16_t h = first_wdw; const window_rec* w = wn_window(h); h = w->next_wdw) {
        if (h != active_wdw) {
            wn_draww(h);
        }
    }
    if (active_wdw != NO_WINDOW) {
        wn_saveunder();
        wn_draww(active_wdw);
    }
}
