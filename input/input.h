#pragma once
// Event input: the event queue, keyboard and mouse polling, operation codes and key
// bindings, macros, and the mouse driver interface.

#include <cstdint>

// ==== Event queue =======================================================================


// ==== Input polling =====================================================================

extern std::int16_t mouse_timeout;
extern std::int16_t mouse_sensitivity;
extern void (*idle_function)(void* record);
extern std::int16_t prev_click;
extern std::uint16_t prev_x;
extern std::uint16_t prev_y;

std::uint16_t get_event(void* record);
std::uint16_t kb_getkey();
std::uint16_t kb_shiftflags();
std::int16_t kb_scrolllock();
std::int16_t kb_capslock();


// ==== Operation codes and key bindings ==================================================


// ==== Macros ============================================================================


// ==== Mouse driver interface ============================================================

enum : std::int16_t { DOUBLE_CLICK = 1, CLICK = 2, PRESS = 3, RELEASE = 4, HOLDING = 5 };

extern std::uint16_t mouse_x_range;
extern std::uint16_t mouse_y_range;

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
void kb_convertcoords(std::uint16_t* x, std::uint16_t* y);
std::int16_t ms_click(std::int16_t button, std::int16_t timeout, std::uint16_t* x, std::uint16_t* y);
std::uint32_t bios_ticks();
