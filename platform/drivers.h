#pragma once
// The library's calls into the PC's drivers that are not the video BIOS: the mouse driver
// (interrupt 33h) and the BIOS clock. Coordinates are driver units: 8 a cell on an 80-column
// screen, counted from 0 at the top-left corner.

#include <cstdint>

// 1 when a mouse driver is installed (the int 33h vector is set and the reset answers
// 0xFFFF), else 0.
std::int16_t ms_detect();
// Function 0: resets the driver (pointer at the screen's centre, hidden, ranges the whole
// screen); 0xFFFF when a driver is there, 0 when not.
std::uint16_t ms_reset();
// Functions 1 and 2: show and hide the pointer. The calls nest: after n hides it takes n
// shows to bring it back; a show while shown does nothing.
void ms_show();
void ms_hide();
// Function 3: the buttons down (bit 0 left, 1 right, 2 middle) and the pointer's position.
void ms_status(std::uint16_t* buttons, std::uint16_t* x, std::uint16_t* y);
// Function 4: moves the pointer, kept inside the ranges and put on a cell's corner.
void ms_setpos(std::uint16_t x, std::uint16_t y);
// Functions 5 and 6: for the button in *button_count (0 left, 1 right, 2 middle), how many
// presses (releases) came since the last such call, into *button_count, and where the last
// of them happened; *status the buttons down now. The driver's count starts again at 0.
void ms_pressinfo(std::uint16_t* status, std::uint16_t* button_count, std::uint16_t* x, std::uint16_t* y);
void ms_releaseinfo(std::uint16_t* status, std::uint16_t* button_count, std::uint16_t* x, std::uint16_t* y);
// Functions 7 and 8: the columns and rows the pointer may move in (the pointer is moved
// into them); min and max may come in either order.
void ms_xrange(std::uint16_t min, std::uint16_t max);
void ms_yrange(std::uint16_t min, std::uint16_t max);
// Function 9: the graphics pointer's hot spot and mask (kept, never drawn: text modes only).
void ms_graphcursor(std::uint16_t* hot_x, std::uint16_t* hot_y, std::uint16_t* mask);
// Function 10: the text pointer: type 0 a software pointer whose cell is ANDed with
// screen_mask and XORed with cursor_mask, 1 the hardware cursor (an inverted cell).
void ms_textcursor(std::uint16_t type, std::uint16_t screen_mask, std::uint16_t cursor_mask);
// Function 11: the motion counted since the last call, in mickeys; the counts restart at 0.
void ms_motion(std::int16_t* dx, std::int16_t* dy);
// Function 15: mickeys per 8 driver units, horizontally and vertically (at least 1).
void ms_ratio(std::uint16_t horizontal, std::uint16_t vertical);
// Function 19: the double-speed threshold in mickeys a second; kept only, as a terminal
// reports positions, not motion.
void ms_speed(std::uint16_t threshold);
// The BIOS tick counter: 18.2 ticks a second since midnight.
std::uint32_t bios_ticks();
