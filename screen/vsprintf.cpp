#include "records/window.h"
#include "screen/screen.h"

#include <cstdarg>
#include <cstdio>

std::int16_t tab_size = 10;

namespace {

enum : std::uint16_t { TEXT_BYTES = 1000 };

char* text_buffer = nullptr;

// Tab stops are at the multiples of tab_size; the cursor moves at least one column.
void tab(tile_rec* tile) {
    int size = tab_size < 1 ? 1 : tab_size;
    do {
        ++tile->cursor_x;
    } while (tile->cursor_x % size != 0);
}

// Wraps at the last column and scrolls the whole virtual screen up past the last row,
// so the next character always has a cell.
void keep_inside(std::uint16_t h, std::uint8_t t, tile_rec* tile) {
    if (tile->cursor_x > tile->virtual_columns) {
        tile->cursor_x = 1;
        ++tile->cursor_y;
    }
    if (tile->cursor_y > tile->virtual_rows) {
        vs_delrow(h, t, 1, 1, tile->virtual_columns, tile->virtual_rows, 1, 0, 0);
        tile->cursor_y = tile->virtual_rows;
    }
}

} // namespace

// Teletype output at the tile's cursor: line feed, carriage return (ignored) and tab are
// obeyed, every other byte is written.
std::int16_t vs_cputs(std::uint16_t h, std::uint8_t t, std::int16_t fg, std::int16_t bg, const char* text) {
    window_rec* w = nullptr;
    tile_rec* tile = nullptr;
    if (const std::int16_t bad = wn_checkwt(h, t, NAME_PRINTF, &w, &tile); bad != 0) {
        return bad;
    }
    for (; text != nullptr && *text != 0; ++text) {
        auto ch = static_cast<std::uint8_t>(*text);
        if (ch == '\n') {
            ++tile->cursor_y;
            tile->cursor_x = 1;
        } else if (ch == '\t') {
            tab(tile);
        } else if (ch != '\r') {
            vs_putc(h, t, tile->cursor_x, tile->cursor_y, fg, bg, ch);
            ++tile->cursor_x;
        }
        keep_inside(h, t, tile);
        vs_locatecur(h, t, tile->cursor_x, tile->cursor_y);
    }
    return 0;
}

// The text is formatted with a bound: what would pass 999 characters is cut off.
std::int16_t vs_printf(std::uint16_t h, std::uint8_t t, std::int16_t fg, std::int16_t bg, const char* format, ...) {
    if (format == nullptr) {
        return wn_errorhandler(NULL_POINTER, NAME_PRINTF);
    }
    if (text_buffer == nullptr) {
        text_buffer = static_cast<char*>(wn_malloc(TEXT_BYTES));
        if (text_buffer == nullptr) {
            return wn_errorhandler(OUT_OF_MEMORY, NAME_PRINTF);
        }
    }
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(text_buffer, TEXT_BYTES, format, args);
    va_end(args);
    return vs_cputs(h, t, fg, bg, text_buffer);
}

void vs_freetextbuffer() {
    if (text_buffer != nullptr) {
        wn_free(text_buffer);
        text_buffer = nullptr;
    }
}
