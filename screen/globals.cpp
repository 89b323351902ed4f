#include "screen/screen.h"

std::uint16_t physical_columns = 80;
std::uint16_t physical_rows = 25;
std::uint8_t update_method = DMA;
std::uint8_t screen_lines = 0;
std::uint8_t snow_check = 0;
std::uint16_t snow_chunk = 150;
std::uint8_t active_page = 0;
std::uint8_t cursor_start = 2;
std::uint8_t cursor_end = 1;
std::uint8_t cursor_visible = 1;
std::uint8_t* video_ram = nullptr;
std::uint8_t* draw_target = nullptr;
std::uint16_t freeze_count = 0;
std::uint8_t* freeze_buffer = nullptr;
std::uint8_t* startup_screen = nullptr;
const std::uint8_t* default_boxchars = nullptr;
std::int16_t alloc_count = 0;
std::int16_t mouse_installed = 0;

// Kept as they have always been: index 6 is cyan in both, foreground 0 is bold black,
// foreground 8 underlined black and background 8 grey.
const char* const ansi_fg[16] = {
    "0;1;30", "0;1;34", "0;1;32", "0;1;36", "0;1;31", "0;1;35", "0;1;36", "0;37",
    "0;4;30", "0;34",   "0;32",   "0;36",   "0;31",   "0;35",   "0;1;33", "0;1;37",
};
const char* const ansi_bg[16] = {
    "40", "44", "42", "46", "41", "45", "46", "47", "47", "5;44", "5;42", "5;46", "5;41", "5;45", "5;43", "5;47",
};
