#include "input/input.h"
#include "platform/platform.h"

namespace {

// The driver button whose press and release counts are watched: the one whose status bit
// is the lowest bit set in the awaited status word (1, the left button, for get_event).
std::uint16_t watched_button(std::int16_t button) {
    for (std::uint16_t b = 0; b < 3; ++b) {
        if ((button >> b) & 1) {
            return b;
        }
    }
    return 0;
}

bool not_later(std::uint32_t ticks, std::uint32_t deadline) { return static_cast<std::int32_t>(ticks - deadline) <= 0; }

struct click_counts {
    int presses = 0;
    int releases = 0;
};

void remember_position(std::uint16_t px, std::uint16_t py, std::uint16_t* x, std::uint16_t* y) {
    *x = prev_x = px;
    *y = prev_y = py;
}

// One look at the driver: adds new presses and releases, and returns whether any came.
bool sample(std::uint16_t which, click_counts& counts, std::uint16_t* x, std::uint16_t* y) {
    std::uint16_t status = 0;
    std::uint16_t pressed = which;
    std::uint16_t press_x = 0;
    std::uint16_t press_y = 0;
    ms_pressinfo(&status, &pressed, &press_x, &press_y);
    std::uint16_t released = which;
    std::uint16_t release_x = 0;
    std::uint16_t release_y = 0;
    ms_releaseinfo(&status, &released, &release_x, &release_y);
    if (pressed != 0) {
        counts.presses += pressed;
        remember_position(press_x, press_y, x, y);
    }
    if (released != 0) {
        counts.releases += released;
        remember_position(release_x, release_y, x, y);
    }
    return pressed + released > 0;
}

void take_release(std::uint16_t which) {
    std::uint16_t status = 0;
    std::uint16_t released = which;
    std::uint16_t release_x = 0;
    std::uint16_t release_y = 0;
    ms_releaseinfo(&status, &released, &release_x, &release_y);
}

std::int16_t classified(std::int16_t click) {
    prev_click = click;
    return click;
}

struct driver_status {
    bool held;
    std::uint16_t x;
    std::uint16_t y;
};

driver_status status_of(std::int16_t button) {
    std::uint16_t buttons = 0;
    driver_status now{};
    ms_status(&buttons, &now.x, &now.y);
    now.held = buttons == static_cast<std::uint16_t>(button);
    return now;
}

std::int16_t classify(const click_counts& counts, std::int16_t button, std::uint16_t* x, std::uint16_t* y) {
    if (counts.presses == 0 && counts.releases == 0) {
        driver_status now = status_of(button);
        if (now.held) {
            remember_position(now.x, now.y, x, y);
            return classified(HOLDING);
        }
    } else if (counts.presses == 1 && counts.releases == 1) {
        return classified(CLICK);
    } else if (counts.presses == 1 && counts.releases == 0) {
        return classified(PRESS);
    } else if (counts.presses == 0 && counts.releases == 1) {
        return classified(RELEASE);
    }
    // Nothing that fits a class: if the button was last seen down, it has been let go. The
    // release may have come in after the counts were read; it is taken from the driver, so
    // that it is not counted again with the next press.
    if (prev_click == HOLDING || prev_click == PRESS) {
        driver_status now = status_of(button);
        take_release(watched_button(button));
        remember_position(now.x, now.y, x, y);
        return classified(RELEASE);
    }
    return 0;
}

} // namespace

// Waits timeout / 5 ticks after each press or release for the next one. A double click is
// reported as soon as its second release comes; a click only once the window has closed
// without a second press; a held button gives PRESS once, then HOLDING until it is let go.
std::int16_t ms_click(std::int16_t button, std::int16_t timeout, std::uint16_t* x, std::uint16_t* y) {
    const std::uint16_t which = watched_button(button);
    const std::int32_t window = timeout / 5;
    std::uint32_t deadline = bios_ticks() + static_cast<std::uint32_t>(window);
    click_counts counts;
    while (not_later(bios_ticks(), deadline)) {
        if (sample(which, counts, x, y)) {
            deadline = bios_ticks() + static_cast<std::uint32_t>(window);
        }
        if (pc_dos_keywaiting()) {
            return 0;
        }
        if (counts.presses == 2 && counts.releases == 2) {
            return classified(DOUBLE_CLICK);
        }
        // Asleep until the window closes or the user does something.
        pc_wait_until_tick(deadline);
    }
    return classify(counts, button, x, y);
}
