/*
 * Defines the input state shared by event polling and coordinate conversion, with starting values.
 */
#include "input/input.h"

std::int16_t mouse_timeout = 15;
std::int16_t mouse_sensitivity = 15;
void (*idle_function)(void* record) = nullptr;
std::int16_t prev_click = 0;
std::uint16_t prev_x = 0;
std::uint16_t prev_y = 0;
std::uint16_t mouse_x_range = 640;
std::uint16_t mouse_y_range = 200;
