/*
 * Wraps the int 33h mouse driver in plain functions: arguments are loaded into a register block,
 * pc_int33 overwrites it with the answer, and the wrapper copies out the registers its caller
 * wants. No state is kept here; pointer, ranges and counts live behind pc_int33, so a reset
 * affects every later call. The tick count is passed on from the BIOS clock without touching the
 * driver.
 */
#include "platform/drivers.h"
#include "platform/platform.h"

namespace {

pc_mouse_regs call_driver(std::uint16_t function, std::uint16_t bx = 0, std::uint16_t cx = 0, std::uint16_t dx = 0) {
    pc_mouse_regs regs{.ax = function, .bx = bx, .cx = cx, .dx = dx};
    pc_int33(&regs);
    return regs;
}

// Functions 5 and 6: the count and last position of presses or releases of one button.
void button_info(std::uint16_t function, std::uint16_t* status, std::uint16_t* button_count, std::uint16_t* x,
                 std::uint16_t* y) {
    // *button_count is read as the button number before the answer replaces it, so callers must
    // set it again before every call.
    pc_mouse_regs regs = call_driver(function, *button_count);
    *status = regs.ax;
    *button_count = regs.bx;
    *x = regs.cx;
    *y = regs.dx;
}

} // namespace

std::int16_t ms_detect() {
    // The vector is tested first, so no driver call is made when it is null.
    if (!pc_dos_mousevector()) {
        return 0;
    }
    // Detection really resets the driver, so call it before setting ranges, cursor or position.
    return ms_reset() == 0xFFFF ? 1 : 0;
}

std::uint16_t ms_reset() { return call_driver(0).ax; }

void ms_show() { call_driver(1); }

void ms_hide() { call_driver(2); }

void ms_status(std::uint16_t* buttons, std::uint16_t* x, std::uint16_t* y) {
    pc_mouse_regs regs = call_driver(3);
    *buttons = regs.bx;
    *x = regs.cx;
    *y = regs.dx;
}

void ms_setpos(std::uint16_t x, std::uint16_t y) { call_driver(4, 0, x, y); }

void ms_pressinfo(std::uint16_t* status, std::uint16_t* button_count, std::uint16_t* x, std::uint16_t* y) {
    button_info(5, status, button_count, x, y);
}

void ms_releaseinfo(std::uint16_t* status, std::uint16_t* button_count, std::uint16_t* x, std::uint16_t* y) {
    button_info(6, status, button_count, x, y);
}

void ms_xrange(std::uint16_t min, std::uint16_t max) { call_driver(7, 0, min, max); }

void ms_yrange(std::uint16_t min, std::uint16_t max) { call_driver(8, 0, min, max); }

// The pointers are only read; nothing is written back through them.
void ms_graphcursor(std::uint16_t* hot_x, std::uint16_t* hot_y, std::uint16_t* mask) {
    call_driver(9, *hot_x, *hot_y, *mask);
}

void ms_textcursor(std::uint16_t type, std::uint16_t screen_mask, std::uint16_t cursor_mask) {
    call_driver(10, type, screen_mask, cursor_mask);
}

// The counts are signed 16-bit values carried in unsigned registers: 0xFFFD becomes -3.
void ms_motion(std::int16_t* dx, std::int16_t* dy) {
    pc_mouse_regs regs = call_driver(11);
    *dx = static_cast<std::int16_t>(regs.cx);
    *dy = static_cast<std::int16_t>(regs.dx);
}

void ms_ratio(std::uint16_t horizontal, std::uint16_t vertical) { call_driver(15, 0, horizontal, vertical); }

// The threshold travels in DX, so BX and CX are filled with 0.
void ms_speed(std::uint16_t threshold) { call_driver(19, 0, 0, threshold); }

std::uint32_t bios_ticks() { return pc_bios_ticks(); }
