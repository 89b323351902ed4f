#include "window/window.h"

#include <utility>

namespace {

void relink_neighbours(window_rec& w, std::uint8_t a, const tile_rec& ta, std::uint8_t b, const tile_rec& tb) {
    std::uint8_t above_a = ta.prev_tile, below_a = ta.next_tile;
    std::uint8_t above_b = tb.prev_tile, below_b = tb.next_tile;
    if (tile_rec* t = wn_tile(&w, above_a)) {
        t->next_tile = b;
    }
    if (tile_rec* t = wn_tile(&w, above_b)) {
        t->next_tile = a;
    }
    if (tile_rec* t = wn_tile(&w, below_a)) {
        t->prev_tile = b;
    }
    if (tile_rec* t = wn_tile(&w, below_b)) {
        t->prev_tile = a;
    }
}

void exchange_role(std::uint8_t& role, std::uint8_t a, std::uint8_t b) {
    if (role == a) {
        role = b;
    } else if (role == b) {
        role = a;
    }
}

// Whether the frame shows the two tiles alike, so that repainting their contents is
// enough once they have changed places.
bool same_frame(const tile_rec& a, const tile_rec& b) {
    return a.rows == b.rows && a.offset_y == b.offset_y && a.name == b.name && a.scroll_bars == b.scroll_bars &&
           a.thumbs == b.thumbs && a.hthumb == b.hthumb && a.vthumb == b.vthumb && a.tile_attr == b.tile_attr;
}

} // namespace

// b takes a's place in the tile chain and a takes b's. The place comes with its rows,
// its offset and its colour, so that the chain stays whole even when the two tiles
// differ in size, and the tiles are fitted again, since the virtual screens may differ
// too. A tile and its snapshot are alike, and then only their contents are repainted.
std::int16_t wn_swapt(std::uint16_t h, std::uint8_t a, std::uint8_t b) {
    window_rec* w = wn_checkw(h, NAME_SWAPT);
    if (w == nullptr) {
        return BAD_WINDOW;
    }
    tile_rec* ta = wn_tile(w, a);
    tile_rec* tb = wn_tile(w, b);
    if (ta == nullptr || tb == nullptr) {
        wn_errorhandler(BAD_TILE, NAME_SWAPT);
        return BAD_TILE;
    }
    wn_unzoom_of(h);
    bool alike = same_frame(*ta, *tb);
    relink_neighbours(*w, a, *ta, b, *tb);
    std::swap(ta->next_tile, tb->next_tile);
    std::swap(ta->prev_tile, tb->prev_tile);
    std::swap(ta->closed, tb->closed);
    std::swap(ta->rows, tb->rows);
    std::swap(ta->offset_y, tb->offset_y);
    std::swap(ta->tile_attr, tb->tile_attr);
    exchange_role(w->active_tile, a, b);
    exchange_role(w->first_tile, a, b);
    exchange_role(w->last_tile, a, b);
    int old_columns = w->columns, old_rows = w->rows;
    bool fitted = wn_fittiles(h, w->first_tile) != 0;
    fitted = wn_fittiles(h, a) != 0 || fitted;
    fitted = wn_fittiles(h, b) != 0 || fitted;
    if (!alike || fitted) {
        wn_refresh(h, 0, 0, 0, clamp16(old_columns - w->columns), clamp16(old_rows - w->rows), 0);
        return 0;
    }
    wn_refresh(h, a, 0, 0, 0, 0, 1);
    wn_refresh(h, b, 0, 0, 0, 0, 1);
    return 0;
}
