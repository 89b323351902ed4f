#include "screen/screen.h"

#include <algorithm>

void wn_freeze() {
    if (freeze_count == 0) {
        draw_target = freeze_buffer;
    }
    ++freeze_count;
}

// Only the outermost thaw shows anything: its rectangle, copied from the off-screen
// buffer row by row. The rectangle is cut to the screen, so no row is read from outside
// the buffer.
void wn_defrost(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    if (freeze_count > 0) {
        --freeze_count;
    }
    if (freeze_count != 0) {
        return;
    }
    draw_target = video_ram;
    int left = std::max<int>(x1, 1);
    int right = std::min<int>(x2, physical_columns);
    int top = std::max<int>(y1, 1);
    int bottom = std::min<int>(y2, physical_rows);
    if (freeze_buffer == nullptr || left > right) {
        return;
    }
    for (int row = top; row <= bottom; ++row) {
        const std::uint8_t* cells = freeze_buffer + 2 * ((row - 1) * physical_columns + left - 1);
        v_putcells(cells, video_ram, static_cast<std::int16_t>(left), static_cast<std::int16_t>(row),
                   static_cast<std::int16_t>(2 * (right - left + 1)));
    }
}
