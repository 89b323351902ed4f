#include "screen/screen.h"

const std::uint8_t scroll_glyphs[6] = {0x1E, 0x1F, 0x10, 0x11, 0xB0, 0xB2};

// Identity maps: a hook through which every colour pair passes on its way to an attribute.
const std::uint8_t fg_map[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
const std::uint8_t bg_map[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

std::uint8_t vs_attribute(std::int16_t fg, std::int16_t bg) {
    return static_cast<std::uint8_t>(bg_map[bg & 0x0F] * 16 + fg_map[fg & 0x0F]);
}

std::uint8_t wn_mapattr(std::uint8_t attr) { return vs_attribute(attr & 0x0F, attr >> 4); }
