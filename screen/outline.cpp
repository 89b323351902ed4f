#include "screen/screen.h"

namespace {

box_segment corner(std::uint8_t position, int column, int row) {
    return {position, static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), 1, false};
}

box_segment side(int column, int row, int count, bool vertical) {
    return {vertical ? BOX_VERTICAL : BOX_HORIZONTAL, static_cast<std::int16_t>(column), static_cast<std::int16_t>(row),
            static_cast<std::int16_t>(count), vertical};
}

int full_box(int x, int y, int height, int width, box_segment out[8]) {
    int right = x + width + 1;
    int bottom = y + height + 1;
    out[0] = corner(BOX_TOP_LEFT, x, y);
    out[1] = corner(BOX_TOP_RIGHT, right, y);
    out[2] = corner(BOX_BOTTOM_RIGHT, right, bottom);
    out[3] = corner(BOX_BOTTOM_LEFT, x, bottom);
    out[4] = side(x, y + 1, height, true);
    out[5] = side(right, y + 1, height, true);
    out[6] = side(x + 1, y, width, false);
    out[7] = side(x + 1, bottom, width, false);
    return 8;
}

} // namespace

// A corner angle (kinds 1 to 4: top-left, top-right, bottom-left, bottom-right) is the
// corner with its two sides, each one cell short at its far end. Kind 1 around 2 x 3
// cells at (1, 1) covers (1, 1), the top side at columns 2..3 and the left side at row 2:
//   +--
//   |
int box_outline(std::int16_t kind, std::int16_t x, std::int16_t y, std::int16_t height, std::int16_t width,
                box_segment out[8]) {
    if (kind == 5) {
        return full_box(x, y, height, width, out);
    }
    if (kind < 1 || kind > 4) {
        return 0;
    }
    bool left = kind == 1 || kind == 3;
    bool top = kind == 1 || kind == 2;
    int column = left ? x : x + width + 1;
    int row = top ? y : y + height + 1;
    static constexpr std::uint8_t corners[] = {BOX_TOP_LEFT, BOX_TOP_RIGHT, BOX_BOTTOM_LEFT, BOX_BOTTOM_RIGHT};
    out[0] = corner(corners[kind - 1], column, row);
    out[1] = side(column, top ? y + 1 : y + 2, height - 1, true);
    out[2] = side(left ? x + 1 : x + 2, row, width - 1, false);
    return 3;
}
