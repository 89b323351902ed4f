#pragma once
// The library's calls into the PC's drivers that are not the video BIOS: the mouse driver
// (interrupt 33h) and the BIOS clock. Coordinates are driver units: 8 a cell on an 80-column
// screen, counted from 0 at the top-left corner.

#include <cstdint>

std::int16_t ms_detect();
std::uint16_t ms_reset();
void ms_show();
void ms_hide();
void ms_status(std::uint16_t* buttons, std::uint16_t* x, std::uint16_t* y);
void ms_setpos(std::uint16_t x, std::uint16_t y);
void ms_pressinfo(std::uint16_t* status, std::uint16_t* button_count, std::uint16_t* x, std::uint16_t* y);
void ms_releaseinfo(std::uint16_t* status, std::uint16_t* button_count, std::uint16_t* x, std::uint16_t* y);
void ms_xrange(std::uint16_t min, std::uint16_t max);
void ms_yrange(std::uint16_t min, std::uint16_t max);
void ms_graphcursor(std::uint16_t* hot_x, std::uint16_t* hot_y, std::uint16_t* mask);
void ms_textcursor(std::uint16_t type, std::uint16_t screen_mask, std::uint16_t cursor_mask);
void ms_motion(std::int16_t* dx, std::int16_t* dy);
void ms_ratio(std::uint16_t horizontal, std::uint16_t vertical);
void ms_speed(std::uint16_t threshold);
// The BIOS tick counter: 18.2 ticks a second since midnight.
std::uint32_t bios_ticks();
