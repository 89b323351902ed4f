#include "input/input.h"
#include "window/window.h"

namespace {

struct step {
    std::int16_t dx;
    std::int16_t dy;
};

// Codes come in fours: left, right, up, down; the BIG_ four step by 8.
step step_of(std::uint16_t code, std::uint16_t first_of_small, std::uint16_t first_of_big) {
    static constexpr step unit[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    const bool big = code >= first_of_big;
    const step s = unit[code - (big ? first_of_big : first_of_small)];
    const std::int16_t scale = big ? 8 : 1;
    return {static_cast<std::int16_t>(s.dx * scale), static_cast<std::int16_t>(s.dy * scale)};
}

// Nothing to do and an adjustment are no failures: the window stood at its limit.
bool done(std::int16_t code) { return code >= 0 || code == NOTHING_TO_DO || code == ADJUSTED; }

} // namespace

std::int16_t run_window(std::uint16_t h, std::uint8_t t, std::uint16_t code) {
    if (code >= SIZE_LT && code <= BIG_SIZE_DN) {
        const step s = step_of(code, SIZE_LT, BIG_SIZE_LT);
        const std::int16_t result = wn_sizet(h, t, s.dx, s.dy);
        wn_sync_tw_to_vs(h, t);
        return done(result) ? 1 : 0;
    }
    if (code >= SCROLL_LT && code <= BIG_SCROLL_DN) {
        const step s = step_of(code, SCROLL_LT, BIG_SCROLL_LT);
        const std::int16_t result = wn_scrollvs(h, t, s.dx, s.dy);
        wn_sync_tw_to_vs(h, t);
        return done(result) ? 1 : 0;
    }
    if (code >= MOVE_LT && code <= BIG_MOVE_DN) {
        const step s = step_of(code, MOVE_LT, BIG_MOVE_LT);
        return done(wn_movew(h, s.dx, s.dy)) ? 1 : 0;
    }
    return 0;
}
