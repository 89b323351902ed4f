/*
 * Deletes and inserts rows or columns within a rectangle of a tile's virtual screen by sliding its
 * cells and blanking what opens. The four public functions differ only in the direction and the
 * name index they hand to shift, which checks the rectangle before a cell is touched. It then
 * repeats one-step moves and calls wn_refresh once at the end. Cells outside the rectangle keep
 * their contents, and those pushed over its edge are lost.
 */
#include "screen/screen.h"
#include "screen/vsrect.h"

#include <algorithm>
#include <cstring>

namespace {

enum class direction { up, down, left, right };

struct area {
    tile_rec* tile;
    // Inclusive, 1-based bounds that vs_checkrect has already accepted, so the helpers index cells
    // without checking again.
    int x1, y1, x2, y2;
    std::uint8_t attr;
};

void blank(const area& a, int x1, int y1, int x2, int y2) {
    for (int row = y1; row <= y2; ++row) {
        for (int column = x1; column <= x2; ++column) {
            std::uint8_t* cell = vs_cell(a.tile, column, row);
            cell[0] = ' ';
            cell[1] = a.attr;
        }
    }
}

void copy_row(const area& a, int to, int from) {
    std::memmove(vs_cell(a.tile, a.x1, to), vs_cell(a.tile, a.x1, from), 2u * (a.x2 - a.x1 + 1));
}

// One step: the rectangle's contents move one row or column, the one that opens is
// blanked.
void shift_once(const area& a, direction d) {
    if (d == direction::up) {
        // Runs towards the source rows, so each row is read before it is overwritten; the reverse
        // order would smear the bottom row over the whole rectangle.
        for (int row = a.y1; row < a.y2; ++row) {
            copy_row(a, row, row + 1);
        }
        blank(a, a.x1, a.y2, a.x2, a.y2);
    } else if (d == direction::down) {
        for (int row = a.y2; row > a.y1; --row) {
            copy_row(a, row, row - 1);
        }
        blank(a, a.x1, a.y1, a.x2, a.y1);
    } else {
        bool left = d == direction::left;
        // One cell less than the width, at two bytes a cell: columns 5 to 8 move 6 bytes. A single
        // column moves nothing and is just blanked.
        std::size_t bytes = 2u * (a.x2 - a.x1);
        for (int row = a.y1; row <= a.y2; ++row) {
            std::uint8_t* first = vs_cell(a.tile, a.x1, row);
            // Source and destination overlap by all but one cell, which memmove allows and memcpy
            // does not.
            std::memmove(left ? first : first + 2, left ? first + 2 : first, bytes);
        }
        int opened = left ? a.x2 : a.x1;
        blank(a, opened, a.y1, opened, a.y2);
    }
}

// After as many steps as the rectangle is deep everything is blank, so a larger count
// does no more.
std::int16_t shift(std::uint16_t h, std::uint8_t t, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                   std::int16_t count, std::int16_t fg, std::int16_t bg, direction d, std::int16_t name_index) {
    std::int16_t code = 0;
    tile_rec* tile = vs_checkrect(h, t, x1, y1, x2, y2, name_index, &code);
    if (tile == nullptr) {
        return code;
    }
    area a{tile, x1, y1, x2, y2, vs_attribute(fg, bg)};
    bool rows = d == direction::up || d == direction::down;
    // Rows 3 to 7 with a count of 9 give 5 steps. A zero or negative count gives none, yet the
    // refresh still runs and 0 is returned.
    int steps = std::min<int>(count, rows ? y2 - y1 + 1 : x2 - x1 + 1);
    for (int i = 0; i < steps; ++i) {
        shift_once(a, d);
    }
    wn_refresh(h, t, 0, 0, 0, 0, 1);
    return 0;
}

} // namespace

std::int16_t vs_delrow(std::uint16_t h, std::uint8_t t, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                       std::int16_t y2, std::int16_t count, std::int16_t fg, std::int16_t bg) {
    return shift(h, t, x1, y1, x2, y2, count, fg, bg, direction::up, NAME_DELROW);
}

std::int16_t vs_insrow(std::uint16_t h, std::uint8_t t, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                       std::int16_t y2, std::int16_t count, std::int16_t fg, std::int16_t bg) {
    return shift(h, t, x1, y1, x2, y2, count, fg, bg, direction::down, NAME_INSROW);
}

std::int16_t vs_delcolumn(std::uint16_t h, std::uint8_t t, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                          std::int16_t y2, std::int16_t count, std::int16_t fg, std::int16_t bg) {
    return shift(h, t, x1, y1, x2, y2, count, fg, bg, direction::left, NAME_DELCOLUMN);
}

std::int16_t vs_inscolumn(std::uint16_t h, std::uint8_t t, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                          std::int16_t y2, std::int16_t count, std::int16_t fg, std::int16_t bg) {
    return shift(h, t, x1, y1, x2, y2, count, fg, bg, direction::right, NAME_INSCOLUMN);
}
