#include "platform/common/pc.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace {

enum ansi_state { TEXT, ESCAPE, SEQUENCE };

// Parameter bytes kept, at most; the rest of a longer sequence is ignored. A fixed buffer, so
// console output never allocates.
constexpr std::size_t PARAMS_CAP = 64;

struct ansi_driver {
    ansi_state state = TEXT;
    std::array<char, PARAMS_CAP> params{};
    std::size_t params_length = 0;
    std::uint8_t attr = 0x07;
    int saved_row = 0;
    int saved_column = 0;
};

ansi_driver ansi;

struct cursor {
    int row;
    int column;
};

// The stored position is limited to the last row and column, so an index computed from it stays
// within the page. Rows and columns count from 0.
cursor get_cursor(const pc_screen& screen) {
    return {std::min(screen.cursor_row, screen.rows - 1), std::min(screen.cursor_column, screen.columns - 1)};
}

void set_cursor(const pc_screen& screen, int row, int column) {
    row = std::clamp(row, 0, screen.rows - 1);
    column = std::clamp(column, 0, screen.columns - 1);
    pc_bios_setcursorpos(pc_bios_getpage(), static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(column));
}

// Blanks cells from up to but not including to, both counted in cells from the top left and cut to
// the screen.
void fill(const pc_screen& screen, int from, int to, std::uint8_t attr) {
    std::uint8_t* cells = pc_active_page_cells();
    for (int i = std::max(from, 0); i < std::min(to, screen.rows * screen.columns); ++i) {
        cells[i * 2] = ' ';
        cells[i * 2 + 1] = attr;
    }
}

void scroll_up(const pc_screen& screen, std::uint8_t attr) {
    std::uint8_t* cells = pc_active_page_cells();
    const auto row_bytes = static_cast<std::size_t>(screen.columns * 2);
    // Source and destination overlap, which memmove allows and memcpy does not.
    std::memmove(cells, cells + row_bytes, row_bytes * static_cast<std::size_t>(screen.rows - 1));
    fill(screen, (screen.rows - 1) * screen.columns, screen.rows * screen.columns, attr);
}

void line_feed(const pc_screen& screen, cursor at, std::uint8_t attr) {
    if (at.row + 1 >= screen.rows) {
        scroll_up(screen, attr);
        set_cursor(screen, screen.rows - 1, at.column);
    } else {
        set_cursor(screen, at.row + 1, at.column);
    }
}

void put_glyph(const pc_screen& screen, cursor at, std::uint8_t ch, std::uint8_t attr) {
    std::uint8_t* cell = pc_active_page_cells() + (at.row * screen.columns + at.column) * 2;
    cell[0] = ch;
    cell[1] = attr;
    // Wrapping happens as soon as the last column is written, not when the next character comes,
    // so a glyph in the bottom right cell scrolls the screen.
    if (at.column + 1 < screen.columns) {
        set_cursor(screen, at.row, at.column + 1);
    } else {
        line_feed(screen, {at.row, 0}, attr);
    }
}

int param(const std::array<int, 16>& values, int count, int i, int fallback) {
    // A parameter given as 0 counts as left out, so ESC[0A moves up one row just as ESC[A does.
    return i < count && values[static_cast<std::size_t>(i)] > 0 ? values[static_cast<std::size_t>(i)] : fallback;
}

int read_params(std::array<int, 16>* values) {
    values->fill(0);
    int count = 1;
    for (const char c : std::string_view(ansi.params.data(), ansi.params_length)) {
        if (c == ';') {
            count = std::min(count + 1, 16);
        } else if (c >= '0' && c <= '9') {
            int& v = (*values)[static_cast<std::size_t>(count - 1)];
            v = std::min(v * 10 + (c - '0'), 9999);
        }
    }
    return count;
}

// ANSI colour numbers are red-green-blue bits; the PC's are blue-green-red.
std::uint8_t pc_colour(int ansi_colour) {
    static constexpr std::uint8_t order[] = {0, 4, 2, 6, 1, 5, 3, 7};
    return order[ansi_colour & 7];
}

// Underline exists on the monochrome adapter only, as foreground 1.
void select_rendition(const std::array<int, 16>& values, int count, bool monochrome) {
    bool underline = false;
    for (int i = 0; i < count; ++i) {
        const int p = values[static_cast<std::size_t>(i)];
        if (p == 0) {
            ansi.attr = 0x07;
            underline = false;
        } else if (p == 1) {
            ansi.attr |= 0x08;
        } else if (p == 4) {
            underline = monochrome;
        } else if (p == 5) {
            ansi.attr |= 0x80;
        } else if (p == 7) {
            // Foreground and background swap their three colour bits while bits 0x88 stay put:
            // 0x1F becomes 0x79. A second 7 swaps them back.
            ansi.attr =
                static_cast<std::uint8_t>((ansi.attr & 0x88) | (ansi.attr & 0x07) << 4 | (ansi.attr & 0x70) >> 4);
        } else if (p >= 30 && p <= 37) {
            ansi.attr = static_cast<std::uint8_t>((ansi.attr & 0xF8) | pc_colour(p - 30));
        } else if (p >= 40 && p <= 47) {
            ansi.attr = static_cast<std::uint8_t>((ansi.attr & 0x8F) | pc_colour(p - 40) << 4);
        }
    }
    // Applied after the loop, so that a colour later in the same sequence cannot undo the
    // underline.
    if (underline) {
        ansi.attr = static_cast<std::uint8_t>((ansi.attr & 0xF8) | 0x01);
    }
}

void erase(const pc_screen& screen, cursor at, char final, int mode) {
    const int here = at.row * screen.columns + at.column;
    const int line = at.row * screen.columns;
    const int all = screen.rows * screen.columns;
    if (final == 'J') {
        // Mode 0, also the result of no parameter, clears from the cursor on. Mode 1 clears up to
        // and including the cursor's cell, hence the + 1.
        fill(screen, mode == 0 ? here : 0, mode == 1 ? here + 1 : all, ansi.attr);
        if (mode == 2) {
            set_cursor(screen, 0, 0);
        }
    } else {
        fill(screen, mode == 0 ? here : line, mode == 1 ? here + 1 : line + screen.columns, ansi.attr);
    }
}

void run_sequence(char final) {
    const pc_screen screen = pc_active_screen();
    const cursor at = get_cursor(screen);
    std::array<int, 16> v{};
    const int n = read_params(&v);
    switch (final) {
    case 'H':
    // Sequences count from 1 and cells from 0: ESC[5;10H goes to row 4, column 9. Positions off
    // the screen stop at its edge in set_cursor.
    case 'f': set_cursor(screen, param(v, n, 0, 1) - 1, param(v, n, 1, 1) - 1); break;
    case 'A': set_cursor(screen, at.row - param(v, n, 0, 1), at.column); break;
    case 'B': set_cursor(screen, at.row + param(v, n, 0, 1), at.column); break;
    case 'C': set_cursor(screen, at.row, at.column + param(v, n, 0, 1)); break;
    case 'D': set_cursor(screen, at.row, at.column - param(v, n, 0, 1)); break;
    case 'J':
    case 'K': erase(screen, at, final, v[0]); break;
    case 'm': select_rendition(v, n, screen.monochrome); break;
    case 's':
        ansi.saved_row = at.row;
        ansi.saved_column = at.column;
        break;
    case 'u': set_cursor(screen, ansi.saved_row, ansi.saved_column); break;
    default: break;
    }
}

void ansi_byte(std::uint8_t byte) {
    switch (ansi.state) {
    case ESCAPE:
        ansi.state = byte == '[' ? SEQUENCE : TEXT;
        ansi.params_length = 0;
        if (byte == '[') {
            return;
        }
        break;
    case SEQUENCE:
        if (byte >= 0x40 && byte <= 0x7E) {
            ansi.state = TEXT;
            run_sequence(static_cast<char>(byte));
            return;
        }
        if (byte >= 0x20 && byte <= 0x3F) {
            if (ansi.params_length < PARAMS_CAP) {
                ansi.params[ansi.params_length++] = static_cast<char>(byte);
            }
            return;
        }
        ansi.state = TEXT; // a control byte cuts the sequence short and is itself output
        break;
    case TEXT: break;
    }
    if (byte == 0x1B) {
        ansi.state = ESCAPE;
        return;
    }
    pc_teletype(byte, ansi.attr);
}

} // namespace

void pc_console_driver_reset() { ansi = {}; }

// Bell, backspace, tab (to the next multiple of 8), line feed and carriage return act;
// every other byte is a glyph.
void pc_teletype(std::uint8_t ch, std::uint8_t attr) {
    const pc_screen screen = pc_active_screen();
    if (screen.cells == nullptr) {
        return;
    }
    const cursor at = get_cursor(screen);
    switch (ch) {
    case '\a': break;
    case '\b': set_cursor(screen, at.row, at.column - 1); break;
    case '\t':
        // From column 5 this writes 3 spaces, from column 8 a full 8. Real spaces are written, so
        // the cells passed over are overwritten; each call reads the cursor again.
        for (int spaces = 8 - at.column % 8; spaces > 0; --spaces) {
            pc_teletype(' ', attr);
        }
        break;
    case '\n': line_feed(screen, at, attr); break;
    case '\r': set_cursor(screen, at.row, 0); break;
    default: put_glyph(screen, at, ch, attr); break;
    }
}

void pc_ansi_write(std::string_view bytes) {
    for (const char c : bytes) {
        ansi_byte(static_cast<std::uint8_t>(c));
    }
}
