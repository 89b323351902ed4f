#include "window/window.h"

namespace {

// A copy keeps its source's snapshot handle, which may by now name the copy itself: such
// a window is only unmarked, never deleted as its own snapshot.
void resume(std::uint16_t h, window_rec& w) {
    std::uint16_t snapshot = w.susp_handle;
    w.susp_handle = 0;
    if (snapshot != h && wn_swapw(h, snapshot) == 0) {
        wn_delw(snapshot);
    }
}

// Handle 0 cannot be stored as a snapshot, since 0 means "not suspended": a copy that
// received it is replaced by a second copy, which gets another handle.
std::int16_t snapshot_of(std::uint16_t h) {
    std::int16_t copy = wn_copyw(h);
    if (copy == 0) {
        copy = wn_copyw(h);
        wn_delw(0);
    }
    return copy;
}

} // namespace

// Toggles suspension. While suspended, a snapshot stands in the window's place on the
// screen and in the stacking list; the window itself is hidden and out of the list, so
// output into it goes on unseen until it is resumed.
std::int16_t wn_suspw(std::uint16_t h) {
    window_rec* w = wn_checkw(h, NAME_SUSPW);
    if (w == nullptr) {
        return BAD_WINDOW;
    }
    if (w->susp_handle != 0) {
        resume(h, *w);
        return 0;
    }
    wn_unzoom_of(h);
    std::int16_t snapshot = snapshot_of(h);
    if (snapshot <= 0) {
        return 0;
    }
    w->susp_handle = static_cast<std::uint16_t>(snapshot);
    wn_swapw(h, w->susp_handle);
    return 0;
}
