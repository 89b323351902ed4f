#include "screen/screen.h"

// Kinds 1 to 4 draw one corner angle, kind 5 the whole box around height x width cells
// whose top-left corner is (x, y); the cells go in through vs_putc like any other.
std::int16_t vs_box(std::uint16_t h, std::uint8_t t, std::int16_t x, std::int16_t y, std::int16_t height,
                    std::int16_t width, std::int16_t kind, const std::uint8_t* boxchars, std::int16_t fg,
                    std::int16_t bg) {
    if (boxchars == nullptr) {
        return 0;
    }
    box_segment segments[8];
    int n = box_outline(kind, x, y, height, width, segments);
    for (int i = 0; i < n; ++i) {
        const box_segment& s = segments[i];
        for (int k = 0; k < s.count; ++k) {
            auto column = static_cast<std::int16_t>(s.vertical ? s.column : s.column + k);
            auto row = static_cast<std::int16_t>(s.vertical ? s.row + k : s.row);
            vs_putc(h, t, column, row, fg, bg, boxchars[s.position]);
        }
    }
    return 0;
}
