#include "window/window.h"

namespace {

void zoom(std::uint16_t h, window_rec& w, tile_rec& last) {
    zoomed = 1;
    zoom_save_wdw = w;
    zoom_save_tile = last;
    w.physical_x = 1;
    w.physical_y = 1;
    w.columns = clamp16(physical_columns - 2);
    w.rows = clamp16(physical_rows - 2);
    last.rows = clamp16(physical_rows - last.offset_y - 2);
    wn_fittiles(h, w.last_tile);
}

// Every field returns to its saved value, links, tile indices and the last tile's view
// included. The table of tile records is kept as it is now: it holds the same records
// unless a tile was added meanwhile, and that tile must not be lost.
void unzoom(window_rec& w) {
    window_rec saved = zoom_save_wdw;
    for (int i = 0; i < MAX_TILES; ++i) {
        saved.tile[i] = w.tile[i];
    }
    w = saved;
    if (tile_rec* last = wn_tile(&w, w.last_tile)) {
        *last = zoom_save_tile;
    }
    zoomed = 0;
}

} // namespace

// Toggles the active window between its own geometry and the whole screen.
std::int16_t wn_zoomw() {
    window_rec* w = wn_window(active_wdw);
    if (w == nullptr) {
        wn_errorhandler(NO_ACTIVE_WINDOW, NAME_ZOOMW);
        return NO_ACTIVE_WINDOW;
    }
    tile_rec* active = wn_tile(w, w->active_tile);
    tile_rec* last = wn_tile(w, w->last_tile);
    if (active == nullptr || last == nullptr) {
        wn_errorhandler(NO_ACTIVE_TILE, NAME_ZOOMW);
        return NO_ACTIVE_TILE;
    }
    if (zoomed == 0) {
        zoom(active_wdw, *w, *last);
    } else {
        unzoom(*w);
    }
    wn_freeze();
    wn_redraw();
    wn_defrost(1, 1, static_cast<std::int16_t>(physical_columns), static_cast<std::int16_t>(physical_rows));
    return 0;
}

void wn_unzoom() {
    if (zoomed != 0) {
        wn_zoomw();
    }
}

void wn_unzoom_of(std::uint16_t h) {
    if (zoomed != 0 && h == active_wdw) {
        wn_zoomw();
    }
}
