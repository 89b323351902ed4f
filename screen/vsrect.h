#pragma once
// The rectangle checks and writes shared by the fills and the scrolling edits.

#include "records/window.h"

// The tile of (h, t), or null after reporting BAD_WINDOW or BAD_TILE under name_index,
// with the code in *code.
[[nodiscard]] tile_rec* vs_checktile(std::uint16_t h, std::uint8_t t, std::int16_t name_index, std::int16_t* code);
// The tile of (h, t) when the rectangle x1..x2, y1..y2 lies in its virtual screen with
// x1 <= x2 and y1 <= y2; otherwise null after reporting BAD_WINDOW, BAD_TILE or
// BAD_PARAMETERS under name_index, with the code in *code.
[[nodiscard]] tile_rec* vs_checkrect(std::uint16_t h, std::uint8_t t, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                                     std::int16_t y2, std::int16_t name_index, std::int16_t* code);

inline std::uint8_t* vs_cell(tile_rec* tile, int column, int row) {
    return tile->vs + 2 * ((row - 1) * tile->virtual_columns + column - 1);
}
