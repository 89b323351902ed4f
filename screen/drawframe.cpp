/*
 * Draws window borders, tile dividers and names as character and attribute pairs sent through
 * v_putcells to draw_target. wn_drawframe paints the outline, lays the window name over its top
 * side, then follows the tile chain through wn_drawtile, which adds a divider, a name and the
 * scroll bars. The order matters because later cells replace earlier ones in the same row. Neither
 * function tests for hidden or overlapping windows; wn_draww checks the hidden flag before it
 * calls wn_drawframe.
 */
#include "records/window.h"
#include "screen/screen.h"

#include <algorithm>
#include <cstring>

namespace {

enum : std::uint8_t { ALIGN_CENTRE = 1, ALIGN_RIGHT = 2 };

// count cells of one character, rightwards or downwards.
void put_line(std::uint8_t ch, std::uint8_t attr, int column, int row, int count, bool vertical) {
    if (vertical) {
        for (int i = 0; i < count; ++i) {
            wn_putcell(ch, attr, column, row + i);
        }
        return;
    }
    std::uint8_t run[2 * 128];
    for (std::size_t i = 0; i < sizeof run; i += 2) {
        run[i] = ch;
        run[i + 1] = attr;
    }
    // Long lines go out in pieces of at most 128 cells: a count of 300 is sent as 128, 128 and 44.
    // A zero or negative count writes nothing.
    for (int done = 0; done < count; done += 128) {
        int n = std::min(count - done, 128);
        v_putcells(run, draw_target, static_cast<std::int16_t>(column + done), static_cast<std::int16_t>(row),
                   static_cast<std::int16_t>(2 * n));
    }
}

void put_text(const char* text, int n, std::uint8_t attr, int column, int row) {
    for (int i = 0; i < n; ++i) {
        wn_putcell(static_cast<std::uint8_t>(text[i]), attr, column + i, row);
    }
}

// Where a name of n characters starts (its left delimiter) in a row whose interior is
// `columns` wide from column x + 1. An alignment other than centred or right is left.
int name_start(int x, int columns, int n, std::uint8_t align) {
    // With x = 1, columns = 10 and n = 4 the interior is columns 2 to 11. Centred gives 4, so the
    // delimiters sit at 4 and 9; right gives 6, with delimiters at 6 and 11. An odd spare cell
    // falls to the right of a centred name.
    if (align == ALIGN_CENTRE) {
        return x + 1 + (columns - n - 2) / 2;
    }
    if (align == ALIGN_RIGHT) {
        return x + columns - n - 1;
    }
    return x + 1;
}

// A name between its two delimiters, cut to fit between the corners.
void put_name(const window_rec* w, const char* name, std::uint8_t align, int row, std::uint8_t left_position,
              std::uint8_t name_attr) {
    // Needs columns of at least 2: a negative difference would become a huge size_t and leave the
    // name uncut.
    int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(w->columns - 2), std::strlen(name)));
    int c = name_start(w->physical_x, w->columns, n, align);
    std::uint8_t frame = wn_mapattr(w->frame_attr);
    wn_putcell(w->boxchars[left_position], frame, c, row);
    wn_putcell(w->boxchars[left_position + 1], frame, c + n + 1, row);
    put_text(name, n, name_attr, c + 1, row);
}

void put_outline(const window_rec* w) {
    // Eight is the most box_outline fills in, for a full box; an angle takes three.
    box_segment segments[8];
    int n = box_outline(w->border, w->physical_x, w->physical_y, w->rows, w->columns, segments);
    std::uint8_t attr = wn_mapattr(w->frame_attr);
    for (int i = 0; i < n; ++i) {
        const box_segment& s = segments[i];
        put_line(w->boxchars[s.position], attr, s.column, s.row, s.count, s.vertical);
    }
}

// The divider stops short of a side that the frame kind does not draw.
void put_divider(const window_rec* w, int row) {
    int x = w->physical_x;
    int right = x + w->columns + 1;
    std::uint8_t attr = wn_mapattr(w->frame_attr);
    bool has_left = w->border != 2 && w->border != 4;
    bool has_right = w->border != 1 && w->border != 3;
    if (has_left) {
        wn_putcell(w->boxchars[BOX_DIVIDER_LEFT], attr, x, row);
    }
    if (has_right) {
        wn_putcell(w->boxchars[BOX_DIVIDER_RIGHT], attr, right, row);
    }
    int from = x + 1;
    int to = x + w->columns;
    // Matches the shortened sides from box_outline: with x = 1, columns = 3 and kind 1, the line
    // covers columns 2 to 3.
    if (w->border == 1 || w->border == 3) {
        to -= 1;
    } else if (w->border == 2 || w->border == 4) {
        from += 1;
    }
    put_line(w->boxchars[BOX_DIVIDER], attr, from, row, to - from + 1, false);
}

} // namespace

void wn_putcell(std::uint8_t ch, std::uint8_t attr, int column, int row) {
    const std::uint8_t cell[2] = {ch, attr};
    v_putcells(cell, draw_target, static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), 2);
}

std::int16_t wn_drawframe(std::uint16_t h) {
    const window_rec* w = wn_window(h);
    if (w == nullptr || w->border == 0) {
        return NOTHING_TO_DO;
    }
    put_outline(w);
    if (w->name != nullptr && w->columns > 3 && w->border != 3 && w->border != 4) {
        put_name(w, w->name, w->name_align, w->physical_y, BOX_NAME_LEFT, wn_mapattr(w->frame_attr));
    }
    for (std::uint8_t t = w->first_tile; wn_tile(w, t) != nullptr; t = w->tile[t]->next_tile) {
        wn_drawtile(h, t);
    }
    return 0;
}

// The divider below the tile (the bottom frame row for the last tile) carries its name.
std::int16_t wn_drawtile(std::uint16_t h, std::uint8_t t) {
    const window_rec* w = wn_window(h);
    const tile_rec* tile = wn_tile(w, t);
    if (tile == nullptr) {
        return 0;
    }
    int row = w->physical_y + tile->offset_y + tile->rows + 1;
    bool last = t == w->last_tile;
    // The last tile's row belongs to the outline, so a divider there would overwrite the bottom
    // corners.
    if (!last) {
        put_divider(w, row);
    }
    bool has_bottom = w->border != 1 && w->border != 2;
    if (tile->name != nullptr && w->columns > 2 && (!last || has_bottom)) {
        put_name(w, tile->name, tile->name_align, row, BOX_TILE_LEFT, wn_mapattr(tile->tile_attr));
    }
    // Drawn after the name, so a horizontal arrow replaces a name delimiter that falls on its
    // cell.
    wn_drawbars(h, t);
    return 0;
}
