#pragma once
// The terminal backend's pure parts: the presenter that turns screen contents into the
// bytes that make a terminal show them, the set-up and teardown strings, and what a
// terminal's type and terminfo entry let it have. No system calls here; tty.cpp and
// termhost.cpp do those.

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
    int bold = -1; // with eight colours: bold is how bright foregrounds show
    int cursor_visible = -1;
    int cursor_style = -1; // DECSCUSR number
};

// What the terminal can do beyond ECMA-48 cursor addressing and eight colours.
struct term_options {
    bool truecolor = false;                   // 24-bit colour in the PC palette
    bool utf8 = true;                         // false: ASCII stand-ins for what is not ASCII
    bool bright = true;                       // the 16 colours; false: eight, bright foregrounds shown bold
    bool column_moves = true;                 // CSI n G moves along a row; false: CSI r ; c H for every move
    bool erase_in_colour = true;              // erasing fills with the current background (terminfo bce)
    bool repeat = false;                      // CSI n b repeats the last character (terminfo rep)
    bool repeat_utf8 = false;                 // ... also one written in UTF-8 (the terminal was asked)
    std::string enter_screen = "\x1b[?1049h"; // the alternate screen; empty: there is none
    std::string leave_screen = "\x1b[?1049l";
};

// Appends to `out` the bytes that take the terminal from `display` to `next`, and updates
// `display`: only changed cells, cursor moves and colour changes only where needed, cell
// updates inside synchronized-update brackets. Nothing at all when nothing changed.
void term_present(term_display* display, const term_frame& next, const term_options& options, std::string* out);

// The glyph a code page 437 byte is shown as (UTF-8, or an ASCII stand-in).
std::string_view term_glyph(std::uint8_t ch, bool utf8);

// Set-up after raw mode, and the teardown that reverses it (also the string a signal
// handler writes in one go). Without an alternate screen the teardown clears the screen.
std::string term_setup_string(const term_options& options);
std::string term_teardown_string(const term_options& options);

// The plain notice shown while the terminal is smaller than the PC's screen.
std::string term_too_small_string(int columns, int rows, int need_columns, int need_rows);

// How many cursor position reports (CSI row ; column R) `bytes` hold: the answers that
// end the drain of input at exit.
int term_count_position_reports(std::string_view bytes);

// Asks whether the terminal repeats a character written in UTF-8: written once the
// alternate screen is up, before the first frame (which clears what it drew). The
// terminal answers with a cursor position report; term_probe_repeats reads it (1-based).
std::string term_repeat_probe_string();
bool term_probe_repeats(int row, int column);

// ---- The terminal's type --------------------------------------------------------------

// What the backend reads from a terminal's terminfo entry.
struct term_caps {
    std::string cursor_address;  // cup; empty: the terminal cannot address the cursor
    bool column_address = false; // hpa
    std::string enter_screen;    // smcup and rmcup, padding removed; both empty when either is
    std::string leave_screen;
    int colours = -1;               // colors; -1 when the entry gives none
    bool back_colour_erase = false; // bce
    bool repeat = false;            // rep, in its ANSI form
};

// Parses a compiled terminfo entry, in the format with 16-bit or with 32-bit numbers.
// False when the bytes are not a whole entry.
bool term_parse_terminfo(std::string_view bytes, term_caps* caps);
// Where the entry of the terminal `name` may be, in the order searched: $TERMINFO,
// $HOME/.terminfo, each of $TERMINFO_DIRS (an empty one is /usr/share/terminfo), then
// /etc/terminfo, /lib/terminfo and /usr/share/terminfo, each as x/xterm and as 78/xterm.
// None for a name that cannot be a file's.
std::vector<std::string> term_terminfo_paths(std::string_view name, const char* terminfo, const char* home,
                                             const char* terminfo_dirs);
// What the terminal TERM names gets, from its entry (null: none was found, and the xterm
// family is taken). False, with the message for standard error, when the programs cannot
// run on it: TERM unset, dumb, or no ANSI cursor addressing.
bool term_choose(const char* term, const term_caps* entry, term_options* options, std::string* error);
