#include "window/window.h"

#include <algorithm>

namespace {

struct area {
    int x1, y1, x2, y2;
};

area window_area(const window_rec& w) {
    return {std::min<int>(physical_columns, w.physical_x), std::min<int>(physical_rows, w.physical_y),
            w.physical_x + w.columns + 1, w.physical_y + w.rows + 1};
}

void cover(area& a, const window_rec& w) {
    a.x1 = std::min<int>(a.x1, w.physical_x);
    a.y1 = std::min<int>(a.y1, w.physical_y);
    a.x2 = std::max(a.x2, w.physical_x + w.columns + 1);
    a.y2 = std::max(a.y2, w.physical_y + w.rows + 1);
}

// Hiding the active window passes the activation to the top of the list, or to the
// window below the top when the hidden window is the top itself.
void pass_activation(std::uint16_t h, area& a) {
    if (first_wdw == last_wdw || active_wdw != h) {
        return;
    }
    std::uint16_t next = h != last_wdw ? last_wdw : wdw[last_wdw]->prev_wdw;
    window_rec* w = wn_window(next);
    if (w == nullptr) {
        return;
    }
    active_wdw = next;
    w->frame_attr = active_frame_attr;
    cover(a, *w);
}

} // namespace

// Toggles a window between shown and hidden. It keeps its place in the stacking list;
// showing it again does not activate it. A window in no list (never opened, or suspended)
// stays hidden: no repaint would draw it, so it would show only through its own output.
std::int16_t wn_hidew(std::uint16_t h) {
    window_rec* w = wn_checkw(h, NAME_HIDEW);
    if (w == nullptr) {
        return BAD_WINDOW;
    }
    bool hiding = w->hidden == 0;
    if (!hiding && !wn_listed(h)) {
        return 0;
    }
    if (hiding) {
        wn_unzoom_of(h);
        w->hidden = 1;
    } else {
        // Showing does not activate; a window that kept the activation while hidden (the
        // only one) keeps its active colour too.
        w->hidden = 0;
        w->frame_attr = h == active_wdw ? active_frame_attr : inactive_frame_attr;
    }
    area a = window_area(*w);
    if (hiding) {
        pass_activation(h, a);
    }
    wn_freeze();
    wn_redraw();
    wn_defrost(a.x1, a.y1, a.x2, a.y2);
    return 0;
}
