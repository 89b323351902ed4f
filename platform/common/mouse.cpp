/*
 * Plays the int 33h mouse driver for a program, with terminal mouse reports taking the place of a
 * mouse. One shared driver state sits between three sides: pc_feed_mouse turns 1-based cells into
 * driver units and records moves and buttons, pc_int33 lets the program set and read that state
 * through its registers, and pc_mouse_pointer tells the display which cell to alter and how.
 * Outside a reset, positions change through move_to alone, which keeps them inside the program's
 * ranges. Mickeys and click counts gather until the program reads them.
 */
#include "platform/common/pc.h"

#include <algorithm>
#include <array>

namespace {

struct button_counts {
    std::uint16_t presses = 0;
    std::uint16_t releases = 0;
    std::uint16_t press_x = 0;
    std::uint16_t press_y = 0;
    std::uint16_t release_x = 0;
    std::uint16_t release_y = 0;
};

// The driver's state in its own units: 8 a cell (16 across in 40-column modes).
struct mouse_driver {
    std::uint16_t buttons = 0; // bit 0 left, bit 1 right, bit 2 middle
    int x = 0;
    int y = 0;
    int x_min = 0;
    int x_max = 639;
    int y_min = 0;
    int y_max = 199;
    int shown = -1; // the cursor shows at 0
    std::uint16_t cursor_type = 0;
    std::uint16_t screen_mask = 0x77FF;
    std::uint16_t cursor_mask = 0x7700;
    std::uint16_t hot_x = 0;
    std::uint16_t hot_y = 0;
    std::uint16_t graphics_mask = 0;
    std::array<button_counts, 3> counts{};
    int mickeys_x = 0;
    int mickeys_y = 0;
    std::uint16_t ratio_x = 8; // mickeys per 8 units
    std::uint16_t ratio_y = 16;
    std::uint16_t speed_threshold = 64;
};

mouse_driver driver;
std::array<unsigned, 256> calls{};
// The terminal shows its own pointer; the driver's is drawn only once the terminal has
// reported the mouse, so a program that is never touched by the mouse shows no stray
// inverted cell in the middle of its screen.
bool reported = false;
std::uint16_t reset_answer = 0xFFFF;

// Worked out on each call because a mode change alters the columns: 640 / 80 = 8, 640 / 40 = 16.
int cell_width() { return 640 / pc_active_screen().columns; }

// Mickeys come from the clamped step, so pushing against a limit adds none. With the default
// ratios a step of 8 units right gives 8 * 8 / 8 = 8 mickeys and one row down 8 * 16 / 8 = 16.
// std::clamp needs low <= high, which set_range keeps.
void move_to(int x, int y) {
    const int new_x = std::clamp(x, driver.x_min, driver.x_max);
    const int new_y = std::clamp(y, driver.y_min, driver.y_max);
    driver.mickeys_x += (new_x - driver.x) * driver.ratio_x / 8;
    driver.mickeys_y += (new_y - driver.y) * driver.ratio_y / 8;
    driver.x = new_x;
    driver.y = new_y;
}

// Stops at 0x7FFF instead of wrapping, so clicks left unread cannot bring a count back to 0, which
// polls take as nothing pending.
std::uint16_t bump(std::uint16_t count) { return count < 0x7FFF ? count + 1 : count; }

void press(int button) {
    const auto bit = static_cast<std::uint16_t>(1 << button);
    button_counts& c = driver.counts[static_cast<std::size_t>(button)];
    driver.buttons |= bit;
    c.presses = bump(c.presses);
    c.press_x = static_cast<std::uint16_t>(driver.x);
    c.press_y = static_cast<std::uint16_t>(driver.y);
}

void release(int button) {
    const auto bit = static_cast<std::uint16_t>(1 << button);
    // A button that is not held adds no release, which lets pc_feed_mouse try all three buttons
    // without checking.
    if (!(driver.buttons & bit)) {
        return;
    }
    button_counts& c = driver.counts[static_cast<std::size_t>(button)];
    driver.buttons &= static_cast<std::uint16_t>(~bit);
    c.releases = bump(c.releases);
    c.release_x = static_cast<std::uint16_t>(driver.x);
    c.release_y = static_cast<std::uint16_t>(driver.y);
}

// Serves function 0 and the power-on reset. The position is set directly, so centring adds no
// mickeys: 80 x 25 gives x = 40 * 8 = 320 and y = 12 * 8 = 96. The bottom limit follows the rows
// of the moment, 199 for 25 and 343 for 43. Call counts, the reported flag and the reset answer
// live outside the driver state and survive.
void reset_driver(pc_mouse_regs* regs) {
    const pc_screen screen = pc_active_screen();
    driver = {};
    driver.y_max = screen.rows * 8 - 1;
    driver.x = screen.columns / 2 * cell_width();
    driver.y = screen.rows / 2 * 8;
    regs->ax = reset_answer;
    regs->bx = 3;
}

void counts_of(pc_mouse_regs* regs, bool presses) {
    // BX carries both the question and an answer, so it is copied before it is overwritten.
    const std::uint16_t which = regs->bx;
    regs->ax = driver.buttons;
    if (which > 2) {
        regs->bx = regs->cx = regs->dx = 0;
        return;
    }
    // Reading clears only the count asked for; the opposite count and the recorded positions stay.
    button_counts& c = driver.counts[which];
    regs->bx = presses ? c.presses : c.releases;
    regs->cx = presses ? c.press_x : c.release_x;
    regs->dx = presses ? c.press_y : c.release_y;
    (presses ? c.presses : c.releases) = 0;
}

// Takes the limits in either order: 400 and 200 become 200 to 400. The closing move pulls a
// position left outside to the nearest limit, and that shift counts as mickeys.
void set_range(int* low, int* high, std::uint16_t a, std::uint16_t b) {
    *low = std::min(a, b);
    *high = std::max(a, b);
    move_to(driver.x, driver.y);
}

// Hands over the movement since the last reading and starts again from 0. Leftward or upward
// movement comes out in two's complement, -5 as 0xFFFB.
std::uint16_t take_mickeys(int* mickeys) {
    const auto value = static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(*mickeys, -32768, 32767)));
    *mickeys = 0;
    return value;
}

// Polls that have nothing to report wait a slice, so a loop over them sleeps.
void poll_counts(pc_mouse_regs* regs, bool presses) {
    const std::uint16_t which = regs->bx;
    const auto pending = [&] {
        return which <= 2 && (presses ? driver.counts[which].presses : driver.counts[which].releases) != 0;
    };
    // The wait can take in input, so the counts are read after it and a click that arrives
    // meanwhile is reported by this same call.
    if (!pending()) {
        pc_idle_wait();
    }
    counts_of(regs, presses);
}

void call_driver(pc_mouse_regs* regs) {
    switch (regs->ax) {
    case 0: reset_driver(regs); break;
    // Hides nest: two of them take 0 to -2 and need two shows to undo. Extra shows stop at 0, so
    // one later hide still hides.
    case 1: driver.shown = std::min(driver.shown + 1, 0); break;
    case 2: --driver.shown; break;
    case 3:
        pc_idle_wait();
        regs->bx = driver.buttons;
        regs->cx = static_cast<std::uint16_t>(driver.x);
        regs->dx = static_cast<std::uint16_t>(driver.y);
        break;
    // Rounds down to the cell's corner: with 80 columns, 325 becomes 320 and 100 down becomes 96.
    case 4: move_to(regs->cx / cell_width() * cell_width(), regs->dx / 8 * 8); break;
    case 5: poll_counts(regs, true); break;
    case 6: poll_counts(regs, false); break;
    case 7: set_range(&driver.x_min, &driver.x_max, regs->cx, regs->dx); break;
    case 8: set_range(&driver.y_min, &driver.y_max, regs->cx, regs->dx); break;
    case 9:
        driver.hot_x = regs->bx;
        driver.hot_y = regs->cx;
        driver.graphics_mask = regs->dx;
        break;
    case 10:
        driver.cursor_type = regs->bx;
        driver.screen_mask = regs->cx;
        driver.cursor_mask = regs->dx;
        break;
    case 11:
        regs->cx = take_mickeys(&driver.mickeys_x);
        regs->dx = take_mickeys(&driver.mickeys_y);
        break;
    case 15:
        // A ratio of 0 would turn all movement into 0 mickeys, so 1 is the least.
        driver.ratio_x = std::max<std::uint16_t>(regs->cx, 1);
        driver.ratio_y = std::max<std::uint16_t>(regs->dx, 1);
        break;
    case 19: driver.speed_threshold = regs->dx; break;
    default: break;
    }
}

} // namespace

void pc_mouse_reset_driver() {
    pc_mouse_regs regs;
    reset_driver(&regs);
    calls.fill(0);
    reported = false;
}

void pc_set_mouse_reset_answer(std::uint16_t ax) { reset_answer = ax; }

void pc_int33(pc_mouse_regs* regs) {
    pc_use();
    // Counted before the call, because the driver may overwrite AX with its answer.
    ++calls[regs->ax & 0xFF];
    call_driver(regs);
}

bool pc_mouse_busy() {
    return driver.buttons != 0 || std::any_of(driver.counts.begin(), driver.counts.end(),
                                              [](const button_counts& c) { return c.presses != 0 || c.releases != 0; });
}

unsigned pc_mouse_calls(std::uint16_t function) { return function < calls.size() ? calls[function] : 0; }

// A press of one button while another still counts as held means the terminal lost that
// release (tmux does): it is counted now, so clicks of the other button still end.
void pc_feed_mouse(pc_mouse_action action, int button, int column, int row) {
    reported = true;
    const pc_screen screen = pc_active_screen();
    column = std::clamp(column, 1, screen.columns);
    row = std::clamp(row, 1, screen.rows);
    // Column 41 of 80 becomes 40 * 8 = 320. The move precedes the buttons because press and
    // release stamp the driver's current position.
    move_to((column - 1) * cell_width(), (row - 1) * 8);
    pc_note_input();
    if (action == PC_MOUSE_PRESS && button >= 0 && button <= 2) {
        // The pressed button is included: a second press with no release between counts as a
        // release and a new press.
        for (int other = 0; other < 3; ++other) {
            release(other);
        }
        press(button);
    } else if (action == PC_MOUSE_RELEASE) {
        for (int b = 0; b < 3; ++b) {
            // A negative button names none in particular and ends every one still held.
            if (button < 0 || b == button) {
                release(b);
            }
        }
    }
}

bool pc_mouse_shown() { return driver.shown == 0; }

pc_pointer pc_mouse_pointer() {
    const int width = cell_width();
    pc_pointer pointer{.shown = driver.shown == 0 && reported, .column = driver.x / width, .row = driver.y / 8};
    if (driver.cursor_type == 0) {
        pointer.screen_mask = driver.screen_mask;
        pointer.cursor_mask = driver.cursor_mask;
    } else {
        pointer.screen_mask = 0xFFFF; // a hardware cursor: shown as an inverted cell
        pointer.cursor_mask = 0x7700;
    }
    return pointer;
}

// With the default masks 0x0741 stays 0x0741 after the AND, and the XOR with 0x7700 makes it
// 0x7041: same character, foreground and background swapped.
std::uint16_t pc_pointer_cell(const pc_pointer& pointer, std::uint16_t cell) {
    return static_cast<std::uint16_t>((cell & pointer.screen_mask) ^ pointer.cursor_mask);
}
