#include "records/window.h"
#include "screen/screen.h"

namespace {

// The window's rectangle, widened to also cover where its edges were before they moved
// by dl, du, dr, dd.
screen_rect changed_area(const window_rec* w, int dl, int du, int dr, int dd) {
    screen_rect r = wn_rect(w);
    if (dl > 0) {
        r.x1 = static_cast<std::int16_t>(r.x1 - dl);
    } else {
        r.x2 = static_cast<std::int16_t>(r.x2 - dl);
    }
    if (du > 0) {
        r.y1 = static_cast<std::int16_t>(r.y1 - du);
    } else {
        r.y2 = static_cast<std::int16_t>(r.y2 - du);
    }
    if (dr > 0) {
        r.x2 = static_cast<std::int16_t>(r.x2 + dr);
    }
    if (dd > 0) {
        r.y2 = static_cast<std::int16_t>(r.y2 + dd);
    }
    return r;
}

void redraw_frozen(const screen_rect& r) {
    wn_freeze();
    wn_redraw();
    wn_defrost(r.x1, r.y1, r.x2, r.y2);
}

// The active window moved or changed size. Under DMA it is lifted off a copy of the
// screen (active_save holds what lay under it) and put down again, so the windows
// beneath need no repaint.
void repaint_geometry(std::uint16_t h, const screen_rect& r) {
    if (h == active_wdw && update_method == DMA && freeze_count == 0) {
        v_putcells(video_ram, freeze_buffer, 1, 1, static_cast<std::int16_t>(physical_columns * physical_rows * 2));
        wn_freeze();
        wn_restoreunder();
        wn_saveunder();
        wn_draww(h);
        wn_defrost(r.x1, r.y1, r.x2, r.y2);
        return;
    }
    redraw_frozen(r);
}

// Only what changed, where nothing lies over it; otherwise the whole screen off screen
// and the window's area copied out.
void repaint_in_place(std::uint16_t h, std::uint8_t t, bool tile_only, const screen_rect& r) {
    const window_rec* w = wdw[h];
    bool shown = w->hidden == 0;
    std::int16_t covered = wn_covered(h);
    // Wholly under the active window, the change belongs in the area saved under it, or
    // moving the active window away would put back what was there before; a full repaint
    // off screen takes that area afresh.
    if (covered == 2) {
        redraw_frozen(r);
        return;
    }
    if (covered != 0) {
        return;
    }
    if (tile_only && shown && wn_tileclear(h, t) != 0) {
        wn_updatet(h, t);
    } else if (!tile_only && shown && wn_clear(h) != 0) {
        if (update_method == DMA) {
            wn_draww(h);
        } else {
            wn_freeze();
            wn_draww(h);
            wn_defrost(r.x1, r.y1, r.x2, r.y2);
        }
    } else if (!(shown && wn_clear(h) != 0)) {
        redraw_frozen(r);
    }
}

} // namespace

// The repaint after a change to window h: its edges moved by dl, du, dr, dd, or, with
// tile_only, only tile t's contents changed.
void wn_refresh(std::uint16_t h, std::uint8_t t, std::int16_t dl, std::int16_t du, std::int16_t dr, std::int16_t dd,
                std::int16_t tile_only) {
    const window_rec* w = wn_window(h);
    if (w == nullptr) {
        return;
    }
    v_cursorhide();
    screen_rect r = changed_area(w, dl, du, dr, dd);
    if (dl != 0 || du != 0 || dr != 0 || dd != 0) {
        repaint_geometry(h, r);
    } else {
        repaint_in_place(h, t, tile_only != 0, r);
    }
    v_cursorrestore();
}
