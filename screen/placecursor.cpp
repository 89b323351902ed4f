#include "screen/screen.h"
#include "window/window.h"

namespace {

bool cursor_in_view(const window_rec& w, const tile_rec& t, bool first) {
    int framed = w.border != 0 ? 1 : 0;
    int extra_row = (framed == 0 && first) ? 1 : 0;
    int last_column = t.virtual_x + w.columns - 1 + 2 * (1 - framed);
    int last_row = t.virtual_y + t.rows - 1 + (1 - framed) + extra_row;
    return t.closed == 0 && t.cursor_x >= t.virtual_x && t.cursor_x <= last_column &&
           t.cursor_y >= t.virtual_y && t.cursor_y <= last_row;
}

} // namespace

// The hardware cursor follows the active tile's cursor; when that cell is scrolled out of
// view the cursor is parked just off the screen so that it shows nowhere.
void wn_placecursor() {
    if (active_wdw >= NO_WINDOW || wdw[active_wdw] == nullptr) {
        return;
    }
    const window_rec& w = *wdw[active_wdw];
    if (w.active_tile >= MAX_TILES || w.tile[w.active_tile] == nullptr) {
        return;
    }
    const tile_rec& t = *w.tile[w.active_tile];
    bool first = w.active_tile == w.first_tile;
    if (!cursor_in_view(w, t, first)) {
        v_gotoxy(static_cast<std::int16_t>(physical_columns), static_cast<std::int16_t>(physical_rows));
        return;
    }
    int framed = w.border != 0 ? 1 : 0;
    int below_divider = (framed == 0 && !first) ? 1 : 0;
    int column = w.physical_x + framed + (t.cursor_x - t.virtual_x);
    int row = w.physical_y + framed + t.offset_y + (t.cursor_y - t.virtual_y) + below_divider;
    v_gotoxy(static_cast<std::int16_t>(column - 1), static_cast<std::int16_t>(row - 1));
}
