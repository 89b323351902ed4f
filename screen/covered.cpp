#include "records/window.h"
#include "screen/screen.h"

namespace {

// The windows drawn over h, in drawing order: the shown windows above it in the list
// except the active one, then the active window (nothing lies over the active window
// itself). A hidden active window is not drawn, so it covers nothing. `visit` returns
// true to stop the walk, which then returns true.
template <class Visit>
bool any_over(std::uint16_t h, Visit visit) {
    if (h == active_wdw) {
        return false;
    }
    for (std::uint16_t above = wdw[h]->next_wdw; const window_rec* w = wn_window(above); above = w->next_wdw) {
        if (above != active_wdw && w->hidden == 0 && visit(w, false)) {
            return true;
        }
    }
    const window_rec* active = wn_window(active_wdw);
    return active != nullptr && active->hidden == 0 && visit(active, true);
}

enum class lying_over { nothing, another, active };

// The first window drawn over h whose rectangle holds all of the area: another window
// above it, or the active window.
lying_over wholly_under(std::uint16_t h, const screen_rect& area) {
    lying_over found = lying_over::nothing;
    any_over(h, [&](const window_rec* w, bool active) {
        if (rect_inside(area, wn_rect(w))) {
            found = active ? lying_over::active : lying_over::another;
            return true;
        }
        return false;
    });
    return found;
}

// 1: wholly inside one window above that is not the active one; 2: wholly inside the
// active window; 0: not wholly covered by any single window.
std::int16_t covered(std::uint16_t h, const screen_rect& area) {
    lying_over over = wholly_under(h, area);
    return over == lying_over::another ? 1 : over == lying_over::active ? 2 : 0;
}

bool clear(std::uint16_t h, const screen_rect& area) {
    return !any_over(h, [&](const window_rec* w, bool) { return !rect_apart(area, wn_rect(w)); });
}

} // namespace

std::int16_t wn_covered(std::uint16_t h) {
    if (wn_window(h) == nullptr || h == active_wdw) {
        return 0;
    }
    return zoomed != 0 ? 1 : covered(h, wn_rect(wdw[h]));
}

std::int16_t wn_tilecovered(std::uint16_t h, std::uint8_t t) {
    if (wn_tile(wn_window(h), t) == nullptr || h == active_wdw) {
        return 0;
    }
    return zoomed != 0 ? 1 : covered(h, wn_tileband(wdw[h], t));
}

std::int16_t wn_clear(std::uint16_t h) {
    if (wn_window(h) == nullptr) {
        return 0;
    }
    if (h == active_wdw) {
        return 1;
    }
    return zoomed == 0 && clear(h, wn_rect(wdw[h]));
}

std::int16_t wn_tileclear(std::uint16_t h, std::uint8_t t) {
    if (wn_tile(wn_window(h), t) == nullptr) {
        return 0;
    }
    if (h == active_wdw) {
        return 1;
    }
    return zoomed == 0 && clear(h, wn_tileband(wdw[h], t));
}

// 1: the cell shows; 2: only the active window lies over it (it belongs in active_save);
// 0: out of view or under another window.
std::int16_t wn_cellstate(std::uint16_t h, std::uint8_t t, std::int16_t column, std::int16_t row) {
    return wn_viewcellstate(h, wn_tileview(wn_window(h), t), column, row);
}

std::int16_t wn_viewcellstate(std::uint16_t h, const tile_view& v, std::int16_t column, std::int16_t row) {
    if (column < v.first_column || column > v.last_column || row < v.first_row || row > v.last_row) {
        return 0;
    }
    if (h == active_wdw) {
        return 1;
    }
    if (zoomed != 0) {
        return 0;
    }
    auto x = static_cast<std::int16_t>(v.screen_x + column - v.first_column);
    auto y = static_cast<std::int16_t>(v.screen_y + row - v.first_row);
    lying_over over = wholly_under(h, screen_rect{x, y, x, y});
    return over == lying_over::nothing ? 1 : over == lying_over::active ? 2 : 0;
}
