#pragma once
// The terminal backend's pure parts: the presenter that turns screen contents into the
// bytes that make a terminal show them, and the set-up and teardown strings. No system
// calls here; tty.cpp and termhost.cpp do those.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct term_cell {
    std::uint8_t ch = ' ';    // code page 437
    std::uint8_t attr = 0x07; // PC attribute
};

// One frame as the PC shows it: cells, hardware cursor, adapter.
struct term_frame {
    std::vector<term_cell> cells; // rows x columns
    int columns = 80;
    int rows = 25;
    int cursor_row = 0; // 0-based
    int cursor_column = 0;
    bool cursor_shown = false;
    bool cursor_block = false;
    bool monochrome = false; // mode 7 attributes
};

// What the terminal is known to show; -1 where it is not known.
struct term_display {
    term_frame shown;
    bool valid = false; // false: the next present repaints everything
    int row = -1;       // where the terminal's cursor is
    int column = -1;
    int fg = -1; // current SGR colours (terminal colour numbers or 24-bit)
    int bg = -1;
    int underline = -1;
    int cursor_visible = -1;
    int cursor_style = -1; // DECSCUSR number
};

struct term_options {
    bool truecolor = false; // 24-bit colour in the PC palette
    bool utf8 = true;       // false: ASCII stand-ins for what is not ASCII
};

// Appends to `out` the bytes that take the terminal from `display` to `next`, and updates
// `display`: only changed cells, cursor moves and colour changes only where needed, cell
// updates inside synchronized-update brackets. Nothing at all when nothing changed.
void term_present(term_display* display, const term_frame& next, const term_options& options, std::string* out);

// The glyph a code page 437 byte is shown as (UTF-8, or an ASCII stand-in).
std::string_view term_glyph(std::uint8_t ch, bool utf8);

// Set-up after raw mode, and the teardown that reverses it (also the string a signal
// handler writes in one go).
std::string term_setup_string();
std::string term_teardown_string();

// The plain notice shown while the terminal is smaller than the PC's screen.
std::string term_too_small_string(int columns, int rows, int need_columns, int need_rows);

// Whether `bytes` hold a cursor position report (CSI row ; column R), the answer that
// ends the drain of input at exit.
bool term_has_position_report(std::string_view bytes);
