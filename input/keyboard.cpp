/*
 * Passes on the platform's key word and shift flags, and reduces two of the flag bits to 1 or 0.
 */
#include "input/input.h"
#include "platform/platform.h"

namespace {
enum : std::uint16_t { SCROLL_LOCK = 0x10, CAPS_LOCK = 0x40 };
}

std::uint16_t kb_getkey() { return pc_kb_read(); }

std::uint16_t kb_shiftflags() { return pc_kb_flags(); }

std::int16_t kb_scrolllock() { return (pc_kb_flags() & SCROLL_LOCK) != 0 ? 1 : 0; }

std::int16_t kb_capslock() { return (pc_kb_flags() & CAPS_LOCK) != 0 ? 1 : 0; }
