/*
 * Writes one character and attribute, or an attribute alone, into rectangles of a tile's virtual
 * screen, and supplies the window, tile and rectangle checks that other edits share. The public
 * fills pack their colours and pass the work to one local routine, which checks, writes the cells
 * in memory and then refreshes the tile. The clears derive their rectangle from the tile's size
 * and cursor and go through the same character fill. A refused call returns its error code before
 * a cell is touched.
 */
#include "screen/screen.h"
#include "screen/vsrect.h"

#include <algorithm>
#include <cstring>

namespace {

// Lies outside the range of a byte, so every character from 0 to 255 can still be filled in,
// including the 0 that the clears use.
enum : int { KEEP_CHARACTER = -1 };

// Fills a checked rectangle and shows the tile again.
std::int16_t fill(std::uint16_t h, std::uint8_t t, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                  int ch, std::uint8_t attr, std::int16_t name_index) {
    std::int16_t code = 0;
    tile_rec* tile = vs_checkrect(h, t, x1, y1, x2, y2, name_index, &code);
    if (tile == nullptr) {
        return code;
    }
    const int width = x2 - x1 + 1;
    if (ch == KEEP_CHARACTER) {
        for (int row = y1; row <= y2; ++row) {
            std::uint8_t* cell = vs_cell(tile, x1, row);
            for (int i = 0; i < width; ++i) {
                cell[2 * i + 1] = attr;
            }
        }
    } else {
        // Rows that span the virtual screen are one run; a run is filled by doubling the
        // cells already filled.
        const bool whole_rows = width == tile->virtual_columns;
        const int runs = whole_rows ? 1 : y2 - y1 + 1;
        // On an 80 x 25 virtual screen a full clear is one run of 4000 bytes; a rectangle 10 wide
        // and 3 high is three runs of 20.
        const auto run_bytes = static_cast<std::size_t>(2 * width * (whole_rows ? y2 - y1 + 1 : 1));
        for (int r = 0; r < runs; ++r) {
            std::uint8_t* cell = vs_cell(tile, x1, y1 + r);
            cell[0] = static_cast<std::uint8_t>(ch);
            cell[1] = attr;
            // Source and destination never overlap, as at most the `done` bytes in front are
            // copied. A run of 20 bytes takes copies of 2, 4, 8 and a last one cut to 4.
            for (std::size_t done = 2; done < run_bytes; done *= 2) {
                std::memcpy(cell + done, cell, std::min(done, run_bytes - done));
            }
        }
    }
    wn_refresh(h, t, 0, 0, 0, 0, 1);
    return 0;
}

} // namespace

tile_rec* vs_checktile(std::uint16_t h, std::uint8_t t, std::int16_t name_index, std::int16_t* code) {
    window_rec* w = wn_checkw(h, name_index);
    tile_rec* tile = w == nullptr ? nullptr : wn_checkt(w, t, name_index);
    // *code is written only on failure, so callers start it at 0.
    if (tile == nullptr) {
        *code = w == nullptr ? BAD_WINDOW : BAD_TILE;
    }
    return tile;
}

tile_rec* vs_checkrect(std::uint16_t h, std::uint8_t t, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                       std::int16_t y2, std::int16_t name_index, std::int16_t* code) {
    tile_rec* tile = vs_checktile(h, t, name_index, code);
    if (tile == nullptr) {
        return nullptr;
    }
    bool inside = x1 >= 1 && y1 >= 1 && x2 >= 1 && y2 >= 1 && x1 <= tile->virtual_columns &&
                  x2 <= tile->virtual_columns && y1 <= tile->virtual_rows && y2 <= tile->virtual_rows;
    if (!inside || x2 < x1 || y2 < y1) {
        *code = wn_errorhandler(BAD_PARAMETERS, name_index);
        return nullptr;
    }
    return tile;
}

std::int16_t vs_fillchar(std::uint16_t h, std::uint8_t t, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                         std::int16_t y2, std::uint8_t ch, std::int16_t fg, std::int16_t bg) {
    return fill(h, t, x1, y1, x2, y2, ch, vs_attribute(fg, bg), NAME_FILLCHAR);
}

std::int16_t vs_fillattr(std::uint16_t h, std::uint8_t t, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                         std::int16_t y2, std::int16_t fg, std::int16_t bg) {
    return fill(h, t, x1, y1, x2, y2, KEEP_CHARACTER, vs_attribute(fg, bg), NAME_FILLATTR);
}

std::int16_t vs_clear(std::uint16_t h, std::uint8_t t, std::int16_t fg, std::int16_t bg) {
    std::int16_t code = 0;
    const tile_rec* tile = vs_checktile(h, t, NAME_FILLCHAR, &code);
    if (tile == nullptr) {
        return code;
    }
    // Character 0 is stored here like any other, whereas vs_putc would write nothing for it.
    return vs_fillchar(h, t, 1, 1, tile->virtual_columns, tile->virtual_rows, 0, fg, bg);
}

std::int16_t vs_clearbol(std::uint16_t h, std::uint8_t t, std::int16_t fg, std::int16_t bg) {
    std::int16_t code = 0;
    const tile_rec* tile = vs_checktile(h, t, NAME_FILLCHAR, &code);
    if (tile == nullptr) {
        return code;
    }
    // The cursor's own cell is cleared too, here and in vs_cleareol.
    return vs_fillchar(h, t, 1, tile->cursor_y, tile->cursor_x, tile->cursor_y, 0, fg, bg);
}

std::int16_t vs_cleareol(std::uint16_t h, std::uint8_t t, std::int16_t fg, std::int16_t bg) {
    std::int16_t code = 0;
    const tile_rec* tile = vs_checktile(h, t, NAME_FILLCHAR, &code);
    if (tile == nullptr) {
        return code;
    }
    return vs_fillchar(h, t, tile->cursor_x, tile->cursor_y, tile->virtual_columns, tile->cursor_y, 0, fg, bg);
}

// The rest of the cursor's row, then every row below it.
std::int16_t vs_cleareos(std::uint16_t h, std::uint8_t t, std::int16_t fg, std::int16_t bg) {
    std::int16_t result = vs_cleareol(h, t, fg, bg);
    if (result != 0) {
        return result;
    }
    // The result 0 above has already proved h and t valid, so the record is read without another
    // check.
    const tile_rec* tile = wdw[h]->tile[t];
    // On the last row nothing lies below; a rectangle starting past virtual_rows would be refused
    // as BAD_PARAMETERS.
    if (tile->cursor_y >= tile->virtual_rows) {
        return 0;
    }
    return vs_fillchar(h, t, 1, static_cast<std::int16_t>(tile->cursor_y + 1), tile->virtual_columns,
                       tile->virtual_rows, 0, fg, bg);
}
