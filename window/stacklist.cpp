#include "window/window.h"

#include <utility>

namespace {

void exchange_role(std::uint16_t& role, std::uint16_t a, std::uint16_t b) {
    if (role == a) {
        role = b;
    } else if (role == b) {
        role = a;
    }
}

// The neighbours are relinked before the two windows' own links are exchanged, which
// also works when a and b are neighbours: each then names itself for a moment, and the
// exchange turns that into the other.
void relink_neighbours(std::uint16_t a, const window_rec& wa, std::uint16_t b, const window_rec& wb) {
    std::uint16_t below_a = wa.prev_wdw, above_a = wa.next_wdw;
    std::uint16_t below_b = wb.prev_wdw, above_b = wb.next_wdw;
    if (window_rec* w = wn_window(below_a)) {
        w->next_wdw = b;
    }
    if (window_rec* w = wn_window(below_b)) {
        w->next_wdw = a;
    }
    if (window_rec* w = wn_window(above_a)) {
        w->prev_wdw = b;
    }
    if (window_rec* w = wn_window(above_b)) {
        w->prev_wdw = a;
    }
}

} // namespace

// A member of the list has a neighbour, or is its only member.
bool wn_listed(std::uint16_t h) {
    const window_rec* w = wn_window(h);
    return w != nullptr && (w->prev_wdw != NO_WINDOW || w->next_wdw != NO_WINDOW || first_wdw == h);
}

// A window in no list has no links and is neither end, so nothing changes for it.
void wn_unlink(std::uint16_t h) {
    window_rec* w = wdw[h];
    if (last_wdw == h) {
        last_wdw = w->prev_wdw;
    }
    if (first_wdw == h) {
        first_wdw = w->next_wdw;
    }
    if (window_rec* below = wn_window(w->prev_wdw)) {
        below->next_wdw = w->next_wdw;
    }
    if (window_rec* above = wn_window(w->next_wdw)) {
        above->prev_wdw = w->prev_wdw;
    }
    w->prev_wdw = NO_WINDOW;
    w->next_wdw = NO_WINDOW;
}

void wn_linkontop(std::uint16_t h) {
    if (window_rec* top = wn_window(last_wdw)) {
        top->next_wdw = h;
        wdw[h]->prev_wdw = last_wdw;
    } else {
        first_wdw = h;
    }
    last_wdw = h;
}

void wn_putontop(std::uint16_t h) {
    if (wn_listed(h)) {
        wn_unlink(h);
    }
    wn_linkontop(h);
}

void wn_exchangeplaces(std::uint16_t a, std::uint16_t b) {
    window_rec* wa = wdw[a];
    window_rec* wb = wdw[b];
    relink_neighbours(a, *wa, b, *wb);
    std::swap(wa->prev_wdw, wb->prev_wdw);
    std::swap(wa->next_wdw, wb->next_wdw);
    exchange_role(active_wdw, a, b);
    exchange_role(first_wdw, a, b);
    exchange_role(last_wdw, a, b);
}
