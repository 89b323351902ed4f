#include "platform/term/term.h"

#include "platform/common/decode.h"

#include <array>

namespace {

// Stand-ins for a terminal that cannot show UTF-8: lines, blocks and arrows by shape.
char ascii_stand_in(char32_t code) {
    if (code < 0x80) {
        return static_cast<char>(code);
    }
    if (code == 0x2500 || code == 0x2550) {
        return '-';
    }
    if (code == 0x2502 || code == 0x2551) {
        return '|';
    }
    if (code >= 0x2500 && code <= 0x257F) {
        return '+';
    }
    if ((code >= 0x2580 && code <= 0x2593) || code == 0x25A0 || code == 0x25AC) {
        return '#';
    }
    switch (code) {
    case 0x2191:
    case 0x25B2: return '^';
    case 0x2193:
    case 0x25BC: return 'v';
    case 0x2192:
    case 0x25BA: return '>';
    case 0x2190:
    case 0x25C4: return '<';
    case 0x2022:
    case 0x2219:
    case 0x00B7: return '*';
    case 0x00A0: return ' ';
    default: return '?';
    }
}

struct glyph_table {
    std::array<std::string, 256> utf8;
    std::array<std::string, 256> ascii;
};

glyph_table build_glyphs() {
    glyph_table t;
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t code = pc_cp437_glyph(static_cast<std::uint8_t>(byte));
        pc_append_utf8(&t.utf8[static_cast<std::size_t>(byte)], code);
        t.ascii[static_cast<std::size_t>(byte)] = std::string(1, ascii_stand_in(code));
    }
    return t;
}

// Built before main rather than on first use: the last frame is presented from an exit
// handler, and a table made after that handler was registered would already be gone.
const glyph_table glyphs = build_glyphs();

} // namespace

std::string_view term_glyph(std::uint8_t ch, bool utf8) { return utf8 ? glyphs.utf8[ch] : glyphs.ascii[ch]; }

// Alternate screen first, then the modes; kitty's flags are kept per screen, so they are
// pushed once the alternate screen is up. xterm's metaSendsEscape (1036) is saved first
// and restored at the end. Modes a terminal does not know it ignores.
std::string term_setup_string(const term_options& options) {
    return options.enter_screen +              // alternate screen
           "\x1b[?25l"                         // no cursor while painting
           "\x1b[?1h\x1b="                     // application cursor keys and keypad
           "\x1b[?1036s\x1b[?1036h"            // Alt as an Esc prefix
           "\x1b[?2004h"                       // bracketed paste
           "\x1b[?1000h\x1b[?1002h\x1b[?1006h" // mouse: buttons, drags, SGR reports
           "\x1b[>1u";                         // kitty: disambiguated keys; the first frame clears the screen
}

// Without an alternate screen to leave, the program's last screen is wiped instead.
std::string term_teardown_string(const term_options& options) {
    return "\x1b[<u" // kitty's flags, before leaving the alternate screen
           "\x1b[?1006l\x1b[?1002l\x1b[?1000l"
           "\x1b[?2004l"
           "\x1b[?1036r"
           "\x1b>\x1b[?1l"
           "\x1b[0m\x1b[0 q\x1b[?25h" +
           (options.leave_screen.empty() ? std::string("\x1b[H\x1b[2J") : options.leave_screen);
}

std::string term_too_small_string(int columns, int rows, int need_columns, int need_rows) {
    return "\x1b[0m\x1b[H\x1b[2J\x1b[?25lThis terminal is " + std::to_string(columns) + " x " + std::to_string(rows) +
           "; the program needs " + std::to_string(need_columns) + " x " + std::to_string(need_rows) +
           ".\r\nPlease make it larger.";
}

// A box line, the repeat, a second box line, then the question. Narrow glyphs leave the
// cursor at column 4 only when the repeat drew one more; column 3 means no repeat, and
// double-width glyphs leave it at 5 or 7. Row 2, so that the answer cannot be Ctrl-F3's
// CSI 1 ; 5 R.
std::string term_repeat_probe_string() { return "\x1b[2H\xE2\x94\x80\x1b[b\xE2\x94\x80\x1b[6n"; }

bool term_probe_repeats(int row, int column) { return row == 2 && column == 4; }

int term_count_position_reports(std::string_view bytes) {
    int reports = 0;
    for (std::size_t at = bytes.find("\x1b["); at != std::string_view::npos; at = bytes.find("\x1b[", at + 1)) {
        std::size_t j = at + 2;
        int fields = 0;
        bool digits = false;
        for (; j < bytes.size(); ++j) {
            const char c = bytes[j];
            if (c >= '0' && c <= '9') {
                digits = true;
            } else if (c == ';' && digits && fields == 0) {
                fields = 1;
                digits = false;
            } else {
                break;
            }
        }
        reports += j < bytes.size() && bytes[j] == 'R' && fields == 1 && digits ? 1 : 0;
    }
    return reports;
}
