#include "window/window.h"

#include <algorithm>
#include <utility>

namespace {

// The frame colours are not exchanged but follow the activation: a window resumed after
// the activation moved on must not keep the active colour it was suspended with.
void colour_by_role(std::uint16_t h, window_rec& w) {
    w.frame_attr = h == active_wdw ? active_frame_attr : inactive_frame_attr;
}

} // namespace

// b takes a's place in the stacking list and a takes b's, with their shown or hidden
// state and the roles of active, bottom and top window.
std::int16_t wn_swapw(std::uint16_t a, std::uint16_t b) {
    window_rec* wa = wn_window(a);
    window_rec* wb = wn_window(b);
    if (wa == nullptr || wb == nullptr) {
        wn_errorhandler(BAD_WINDOW, NAME_SWAPW);
        return BAD_WINDOW;
    }
    // The unzoom restores the zoomed window's links, which the exchange may change even
    // when neither window is the zoomed one: one of them may be its neighbour.
    wn_unzoom();
    int x1 = std::min<int>({physical_columns, wa->physical_x, wb->physical_x});
    int y1 = std::min<int>({physical_rows, wa->physical_y, wb->physical_y});
    int x2 = std::max(wa->physical_x + wa->columns + 1, wb->physical_x + wb->columns + 1);
    int y2 = std::max(wa->physical_y + wa->rows + 1, wb->physical_y + wb->rows + 1);
    wn_exchangeplaces(a, b);
    std::swap(wa->hidden, wb->hidden);
    colour_by_role(a, *wa);
    colour_by_role(b, *wb);
    if (wa->hidden != 0 && wb->hidden != 0) {
        return 0;
    }
    wn_freeze();
    wn_redraw();
    wn_defrost(x1, y1, x2, y2);
    return 0;
}
