#include "window/window.h"

namespace {

// A copy keeps its source's mark, which in another window may name the copy itself: such
// a tile is only unmarked, never deleted as its own snapshot.
void resume(std::uint16_t h, window_rec& w, tile_rec& t, std::uint8_t handle) {
    std::uint8_t snapshot = t.susp_tile;
    t.susp_tile = 0;
    if (snapshot != handle && wn_tile(&w, snapshot) != nullptr && wn_swapt(h, handle, snapshot) == 0) {
        wn_delt(h, snapshot);
    }
}

// Tile handle 0 cannot be stored as a snapshot, since 0 means "not suspended".
std::int16_t snapshot_of(std::uint16_t h, std::uint8_t t) {
    std::int16_t copy = wn_copyt(h, t, h);
    if (copy == 0) {
        copy = wn_copyt(h, t, h);
        wn_delt(h, 0);
    }
    return copy;
}

} // namespace

// Toggles suspension of a tile, as wn_suspw does for a window: a snapshot takes the
// tile's place in the chain while output into the tile goes on unseen.
std::int16_t wn_suspt(std::uint16_t h, std::uint8_t t) {
    window_rec* w = nullptr;
    tile_rec* tile = nullptr;
    if (const std::int16_t bad = wn_checkwt(h, t, NAME_SUSPT, &w, &tile); bad != 0) {
        return bad;
    }
    if (tile->susp_tile != 0) {
        resume(h, *w, *tile, t);
        return 0;
    }
    wn_unzoom_of(h);
    std::int16_t snapshot = snapshot_of(h, t);
    if (snapshot <= 0) {
        return 0;
    }
    tile->susp_tile = static_cast<std::uint8_t>(snapshot);
    wn_swapt(h, t, snapshot);
    return 0;
}
