#include "window/window.h"

namespace {

// The last window to leave the list leaves nothing to be active.
void unlink(std::uint16_t h) {
    bool only_member = first_wdw == h && last_wdw == h;
    wn_unlink(h);
    if (only_member || active_wdw == h) {
        active_wdw = NO_WINDOW;
    }
}

void free_tiles(std::uint16_t h, window_rec* w) {
    for (std::uint8_t t = w->first_tile; wn_tile(w, t) != nullptr;) {
        std::uint8_t next = w->tile[t]->next_tile;
        w->tile[t]->closed = 1;
        wn_freetile(h, t);
        t = next;
    }
    for (std::uint8_t t = 0; t < MAX_TILES; ++t) {
        if (w->tile[t] != nullptr) {
            w->tile[t]->closed = 1;
            wn_freetile(h, t);
        }
    }
}

} // namespace

// Takes the window off the screen and out of the stacking list, then frees all it owns.
std::int16_t wn_delw(std::uint16_t h) {
    window_rec* w = wn_checkw(h, NAME_DELW);
    if (w == nullptr) {
        return BAD_WINDOW;
    }
    if (zoomed != 0) {
        wn_zoomw();
    }
    if (w->hidden == 0) {
        wn_hidew(h);
    }
    unlink(h);
    free_tiles(h, w);
    wn_free(w);
    wdw[h] = nullptr;
    return 0;
}

// A tile is closed before it is freed, so the window keeps at least one open tile.
std::int16_t wn_delt(std::uint16_t h, std::uint8_t t) {
    window_rec* w = nullptr;
    tile_rec* tile = nullptr;
    if (const std::int16_t bad = wn_checkwt(h, t, NAME_CLOSET, &w, &tile); bad != 0) {
        return bad;
    }
    if (tile->closed == 0) {
        std::int16_t result = wn_closet(h, t);
        if (result != 0) {
            return result;
        }
    }
    wn_freetile(h, t);
    return 0;
}

// Only closed tiles are freed; the handles are the caller's to check.
std::int16_t wn_freetile(std::uint16_t h, std::uint8_t t) {
    window_rec* w = wdw[h];
    if (w->tile[t]->closed == 0) {
        return NOTHING_TO_DO;
    }
    wn_releasetile(w->tile[t]);
    w->tile[t] = nullptr;
    return 0;
}
