#include "window/window.h"

#include <algorithm>

namespace {

double fraction(int position, int span) {
    return span >= 1 ? std::min(1.0, (position - 1) / static_cast<double>(span)) : 0.0;
}

} // namespace

// Thumbs from the view: 0.0 with the view at the first column or row, 1.0 at the last.
std::int16_t wn_sync_tw_to_vs(std::uint16_t h, std::uint8_t t) {
    window_rec* w = wn_window(h);
    tile_rec* tile = wn_tile(w, t);
    if (tile == nullptr) {
        return 0;
    }
    tile->hthumb = fraction(tile->virtual_x, tile->virtual_columns - w->columns);
    tile->vthumb = fraction(tile->virtual_y, tile->virtual_rows - tile->rows);
    wn_togthumb(h, t, tile->thumbs);
    return 0;
}

// Thumbs from a cell offset along a track, 0 being the first track cell after the arrow;
// a negative offset leaves that thumb as it is.
std::int16_t wn_setthumbs(std::uint16_t h, std::uint8_t t, std::int16_t track_x, std::int16_t track_y) {
    window_rec* w = wn_window(h);
    tile_rec* tile = wn_tile(w, t);
    if (tile == nullptr || (track_x < 0 && track_y < 0)) {
        return 0;
    }
    if (track_x >= 0 && w->columns > 3) {
        tile->hthumb = track_x / static_cast<double>(w->columns - 3);
    }
    if (track_y >= 0 && tile->rows > 3) {
        tile->vthumb = track_y / static_cast<double>(tile->rows - 3);
    }
    tile->hthumb = std::clamp(tile->hthumb, 0.0, 1.0);
    tile->vthumb = std::clamp(tile->vthumb, 0.0, 1.0);
    wn_togthumb(h, t, tile->thumbs);
    return 0;
}

// The view follows the thumbs.
std::int16_t wn_sync_vs_to_tw(std::uint16_t h, std::uint8_t t) {
    const window_rec* w = wn_window(h);
    const tile_rec* tile = wn_tile(w, t);
    if (tile == nullptr) {
        return wn_locatevs(h, t, 1, 1);
    }
    double x = (tile->virtual_columns - w->columns) * tile->hthumb + 1;
    double y = (tile->virtual_rows - tile->rows) * tile->vthumb + 1;
    return wn_locatevs(h, t, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}
