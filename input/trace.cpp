#include "input/input.h"
#include "platform/platform.h"
#include "screen/screen.h"
#include "window/window.h"

#include <cstdarg>
#include <cstdio>

std::int16_t trace_on = 0;
std::uint16_t trace_window = 0;
std::uint8_t trace_tile = 0;
std::int16_t trace_delay = 0;
std::uint8_t trace_fg = 15;
std::uint8_t trace_bg = 0;

namespace {

// One key from the console; an extended key arrives as 0 and then its scan code, and
// both halves belong to the same key press.
void read_console_key() {
    if (pc_dos_getch() == 0)
        pc_dos_getch();
}

// Milliseconds, counted in whole ticks of the 18.2 Hz clock, asleep until the last one is
// over; a waiting key cuts the pause short, so typing ahead speeds through a trace.
void timed_pause(std::int16_t ms) {
    const std::uint32_t ticks = (static_cast<std::uint32_t>(ms) * 182 + 9999) / 10000;
    const std::uint32_t start = pc_bios_ticks();
    while (pc_bios_ticks() - start < ticks && !pc_dos_keywaiting()) {
        pc_wait_until_tick(start + ticks - 1);
    }
}

void trace_pause() {
    if (trace_delay < 0) {
        wn_namet(trace_window, trace_tile, "Press any key");
        read_console_key();
        wn_namet(trace_window, trace_tile, nullptr);
    } else {
        timed_pause(trace_delay);
    }
}

} // namespace

void db_traceline(std::uint8_t fg, std::uint8_t bg, const char* format, ...) {
    char line[200];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    vs_cputs(trace_window, trace_tile, fg, bg, line);
    trace_pause();
}
