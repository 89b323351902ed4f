#include "records/window.h"
#include "screen/screen.h"

// The hardware cursor follows the active tile's cursor; when that cell is out of view the
// cursor is parked just off the screen so that it shows nowhere.
void wn_placecursor() {
    window_rec* w = wn_window(active_wdw);
    if (w == nullptr) {
        return;
    }
    const tile_rec* t = wn_tile(w, w->active_tile);
    if (t != nullptr && vs_inview(active_wdw, w->active_tile, t->cursor_x, t->cursor_y) != 0) {
        tile_view v = wn_tileview(w, w->active_tile);
        v_gotoxy(static_cast<std::int16_t>(v.screen_x + t->cursor_x - v.first_column - 1),
                 static_cast<std::int16_t>(v.screen_y + t->cursor_y - v.first_row - 1));
    } else {
        v_gotoxy(static_cast<std::int16_t>(physical_columns), static_cast<std::int16_t>(physical_rows));
    }
}
