#include "window/window.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace {

// A tile with the same fields and the same cells as the source, in buffers of its own.
tile_rec* duplicate(const tile_rec* source) {
    tile_rec* copy = wn_alloctile(source->virtual_rows, source->virtual_columns);
    if (copy == nullptr) {
        return nullptr;
    }
    std::uint8_t* vs = copy->vs;
    *copy = *source;
    copy->vs = vs;
    wn_movebytes(vs, source->vs, wn_vsbytes(source->virtual_rows, source->virtual_columns));
    return copy;
}

void release_tiles(window_rec* w) {
    for (tile_rec*& tile : w->tile) {
        if (tile != nullptr) {
            wn_releasetile(tile);
            tile = nullptr;
        }
    }
}

} // namespace

// The copy is hidden and in no stacking list whatever the source's state; every tile
// keeps its contents, view, links and open or closed state.
std::int16_t wn_copyw(std::uint16_t h) {
    const window_rec* source = wn_checkw(h, NAME_COPYW);
    if (source == nullptr) {
        return BAD_WINDOW;
    }
    std::uint16_t copy_handle = wn_nexthandle();
    if (copy_handle == NO_WINDOW) {
        return wn_errorhandler(TOO_MANY_WINDOWS, NAME_COPYW);
    }
    void* record = wn_malloc(sizeof(window_rec));
    if (record == nullptr) {
        return wn_errorhandler(OUT_OF_MEMORY, NAME_COPYW);
    }
    window_rec* copy = ::new (record) window_rec(*source);
    copy->next_wdw = NO_WINDOW;
    copy->prev_wdw = NO_WINDOW;
    copy->hidden = 1;
    // The copy owns none of the source's tiles, even for the moment before its own exist.
    std::fill(std::begin(copy->tile), std::end(copy->tile), nullptr);
    for (std::uint8_t t = 0; t < MAX_TILES; ++t) {
        if (source->tile[t] != nullptr && (copy->tile[t] = duplicate(source->tile[t])) == nullptr) {
            release_tiles(copy);
            wn_free(copy);
            return wn_errorhandler(OUT_OF_MEMORY, NAME_COPYW);
        }
    }
    wdw[copy_handle] = copy;
    return static_cast<std::int16_t>(copy_handle);
}

// The copy is closed and unlinked; view, cursor, thumbs, name and attribute are the source's.
std::int16_t wn_copyt(std::uint16_t source, std::uint8_t t, std::uint16_t destination) {
    const window_rec* from = wn_checkw(source, NAME_COPYT);
    if (from == nullptr) {
        return BAD_WINDOW;
    }
    const tile_rec* tile = wn_checkt(from, t, NAME_COPYT);
    if (tile == nullptr) {
        return BAD_TILE;
    }
    window_rec* to = wn_checkw(destination, NAME_COPYT);
    if (to == nullptr) {
        return BAD_WINDOW;
    }
    std::uint8_t copy_handle = wn_nexttile(destination);
    if (copy_handle == NO_TILE) {
        return wn_errorhandler(TOO_MANY_TILES, NAME_COPYT);
    }
    tile_rec* copy = duplicate(tile);
    if (copy == nullptr) {
        return wn_errorhandler(OUT_OF_MEMORY, NAME_COPYT);
    }
    copy->closed = 1;
    copy->next_tile = NO_TILE;
    copy->prev_tile = NO_TILE;
    to->tile[copy_handle] = copy;
    return copy_handle;
}
