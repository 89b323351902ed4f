#include "platform/term/term.h"

#include "platform/common/decode.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

namespace {

// ANSI colour numbers are red-green-blue bits, the PC's blue-green-red.
constexpr std::array<int, 8> ansi_of_pc = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr std::array<std::uint32_t, 16> pc_palette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

struct look {
    int fg; // PC colour 0..15
    int bg; // PC colour 0..15; the blink bit shows as a bright background
    bool underline;
};

// Mode 7 attributes: 00 and 08 invisible, 70 reverse, foreground 1 underlined, bit 3
// bright.
look look_of(std::uint8_t attr, bool monochrome) {
    if (!monochrome) {
        return {attr & 0x0F, attr >> 4, false};
    }
    const int bright = attr & 0x08;
    const int back = (attr & 0x80) ? 8 : 0;
    if ((attr & 0x77) == 0) {
        return {back, back, false};
    }
    if ((attr & 0x77) == 0x70) {
        return {bright, 7 | back, false};
    }
    return {7 | bright, back, (attr & 0x07) == 1};
}

void append_number(std::string* out, int n) { *out += std::to_string(n); }

void colour_parameter(std::string* out, int pc, bool background, const term_options& options) {
    if (options.truecolor) {
        const std::uint32_t rgb = pc_palette[static_cast<std::size_t>(pc)];
        *out += background ? "48;2;" : "38;2;";
        append_number(out, static_cast<int>(rgb >> 16));
        out->push_back(';');
        append_number(out, static_cast<int>((rgb >> 8) & 0xFF));
        out->push_back(';');
        append_number(out, static_cast<int>(rgb & 0xFF));
        return;
    }
    const int base = (pc & 8) ? (background ? 100 : 90) : (background ? 40 : 30);
    append_number(out, base + ansi_of_pc[static_cast<std::size_t>(pc & 7)]);
}

// A terminal of eight colours shows a bright foreground as bold and a bright background
// as its dark colour: 90-97 would set the Linux console's bold and leave it set.
bool eight_colours(const term_options& options) { return !options.bright && !options.truecolor; }

// Only the parameters that change are sent.
void set_look(term_display* d, look want, const term_options& options, std::string* out) {
    const bool eight = eight_colours(options);
    const int bold = eight ? want.fg >> 3 : d->bold;
    if (eight) {
        want.fg &= 7;
        want.bg &= 7;
    }
    if (d->bold == bold && d->fg == want.fg && d->bg == want.bg && d->underline == static_cast<int>(want.underline)) {
        return; // most runs go on in the look of the one before
    }
    std::string params;
    const auto add = [&](auto&& write) {
        if (!params.empty()) {
            params.push_back(';');
        }
        write();
    };
    if (d->bold != bold) {
        add([&] { params += bold ? "1" : "22"; });
    }
    if (d->fg != want.fg) {
        add([&] { colour_parameter(&params, want.fg, false, options); });
    }
    if (d->bg != want.bg) {
        add([&] { colour_parameter(&params, want.bg, true, options); });
    }
    if (d->underline != static_cast<int>(want.underline)) {
        add([&] { params += want.underline ? "4" : "24"; });
    }
    if (!params.empty()) {
        *out += "\x1b[" + params + "m";
    }
    d->fg = want.fg;
    d->bg = want.bg;
    d->underline = want.underline;
    d->bold = bold;
}

// A short control string made in place: moves are worked out for every run of cells.
struct sequence {
    char bytes[32];
    int size = 0;

    void add(char c) { bytes[size++] = c; }
    void add(const char* text) {
        while (*text != '\0') {
            add(*text++);
        }
    }
    void number(int n) {
        char digits[12];
        int k = 0;
        do {
            digits[k++] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n > 0);
        while (k > 0) {
            add(digits[--k]);
        }
    }
    void add(const sequence& other) {
        for (int i = 0; i < other.size; ++i) {
            add(other.bytes[i]);
        }
    }
    // CSI n x, or CSI x where n is 1 and `one_left_out`.
    void csi(int n, char final, bool one_left_out) {
        add("\x1b[");
        if (!(one_left_out && n == 1)) {
            number(n);
        }
        add(final);
    }
};

// Keeps `way` where it is shorter than the best so far (the first of equals stays).
void consider(sequence* best, bool* any, const sequence& way) {
    if (!*any || way.size < best->size) {
        *best = way;
        *any = true;
    }
}

// The shortest way along a row from a known column: CR to the first column, BS for a step
// or two back, CUF (CSI n C) forward, or CHA (CSI n G) where the terminal has it.
sequence along_row(int from, int to, const term_options& options) {
    sequence best;
    bool any = false;
    if (from == to) {
        return best;
    }
    if (to == 0) {
        sequence cr;
        cr.add('\r');
        consider(&best, &any, cr);
    }
    if (to < from && from - to <= 3) {
        sequence back;
        for (int i = 0; i < from - to; ++i) {
            back.add('\b');
        }
        consider(&best, &any, back);
    }
    if (to > from) {
        sequence forward;
        forward.csi(to - from, 'C', true);
        consider(&best, &any, forward);
    }
    if (options.column_moves) {
        sequence column;
        column.csi(to + 1, 'G', false);
        consider(&best, &any, column);
    }
    if (!any) {
        best.add('\r');
        best.add(along_row(0, to, options));
    }
    return best;
}

// CSI r ; c H, with its defaults left out.
sequence cursor_address(int row, int column) {
    sequence cup;
    cup.add("\x1b[");
    if (row > 0 || column > 0) {
        cup.number(row + 1);
    }
    if (column > 0) {
        cup.add(';');
        cup.number(column + 1);
    }
    cup.add('H');
    return cup;
}

// The cheapest move: CUP, or from a known position along the row, or down with LF (which
// keeps the column, output processing being off) and then along the row. LF is never sent
// on the last row, where it would scroll: the rows it goes down to are the screen's.
void move_to(term_display* d, int row, int column, const term_options& options, std::string* out) {
    if (d->row == row && d->column == column) {
        return;
    }
    const sequence cup = cursor_address(row, column);
    sequence way;
    if (d->row >= 0 && d->column >= 0 && row >= d->row && row - d->row < cup.size) {
        for (int i = d->row; i < row; ++i) {
            way.add('\n');
        }
        way.add(along_row(d->column, column, options));
    }
    const sequence& chosen = way.size > 0 && way.size < cup.size ? way : cup;
    out->append(chosen.bytes, static_cast<std::size_t>(chosen.size));
    d->row = row;
    d->column = column;
}

// What the terminal makes of a look: with eight colours the bright bit of the foreground
// is bold and a background has no bright form.
look shown_look(std::uint8_t attr, bool monochrome, const term_options& options) {
    look l = look_of(attr, monochrome);
    if (eight_colours(options)) {
        l.fg = (l.fg & 7) | ((l.fg & 8) << 1); // bold kept apart from the colour
        l.bg &= 7;
    }
    return l;
}

// Each byte's glyph, for ASCII and for UTF-8: views of the glyph table, which lasts as
// long as the program.
std::array<std::array<std::string_view, 256>, 2> build_glyph_views() {
    std::array<std::array<std::string_view, 256>, 2> views{};
    for (const bool utf8 : {false, true}) {
        for (int byte = 0; byte < 256; ++byte) {
            views[utf8 ? 1 : 0][static_cast<std::size_t>(byte)] = term_glyph(static_cast<std::uint8_t>(byte), utf8);
        }
    }
    return views;
}

// Made on first use: the glyphs they view belong to another file's start-up.
const std::array<std::string_view, 256>& glyph_views(bool utf8) {
    static const std::array<std::array<std::string_view, 256>, 2> views = build_glyph_views();
    return views[utf8 ? 1 : 0];
}

// For each byte, the first byte shown as the same glyph: in ASCII, and in UTF-8; bytes
// compare by glyph in one look-up.
std::array<std::array<std::uint8_t, 256>, 2> build_glyph_classes() {
    std::array<std::array<std::uint8_t, 256>, 2> classes{};
    for (const bool utf8 : {false, true}) {
        const std::array<std::string_view, 256>& glyph = glyph_views(utf8);
        std::map<std::string_view, std::uint8_t> first;
        for (int byte = 0; byte < 256; ++byte) {
            const auto at = static_cast<std::size_t>(byte);
            classes[utf8 ? 1 : 0][at] = first.try_emplace(glyph[at], static_cast<std::uint8_t>(byte)).first->second;
        }
    }
    return classes;
}

const std::array<std::uint8_t, 256>& glyph_classes(bool utf8) {
    static const std::array<std::array<std::uint8_t, 256>, 2> classes = build_glyph_classes();
    return classes[utf8 ? 1 : 0];
}

// How each attribute shows, as one number per attribute: cells compare by two look-ups
// rather than by working their looks out, cell by cell, on every present.
struct appearance {
    const std::array<std::uint8_t, 256>* glyph = nullptr;
    std::uint8_t blank_glyph = ' ';
    std::array<std::uint16_t, 256> look{};  // foreground, background, underline
    std::array<std::uint16_t, 256> blank{}; // what a blank shows: its background alone
    std::array<bool, 256> wide{};           // by byte: glyphs of more than one byte (box lines)
    bool monochrome = false;
    bool utf8 = true;
    bool eight = false;
    bool made = false;
};

// A blank shows only its background; an underlined one shows the line in its foreground
// too, and is taken to look like nothing but itself.
appearance make_appearance(bool monochrome, const term_options& options) {
    appearance a;
    a.glyph = &glyph_classes(options.utf8);
    a.blank_glyph = (*a.glyph)[' '];
    for (int attr = 0; attr < 256; ++attr) {
        const look l = shown_look(static_cast<std::uint8_t>(attr), monochrome, options);
        const auto at = static_cast<std::size_t>(attr);
        a.look[at] = static_cast<std::uint16_t>(l.fg | l.bg << 5 | (l.underline ? 1 : 0) << 10);
        a.blank[at] = static_cast<std::uint16_t>(l.underline ? 0x8000 | attr : l.bg);
    }
    const std::array<std::string_view, 256>& glyphs = glyph_views(options.utf8);
    for (std::size_t byte = 0; byte < 256; ++byte) {
        a.wide[byte] = glyphs[byte].size() > 1;
    }
    a.monochrome = monochrome;
    a.utf8 = options.utf8;
    a.eight = eight_colours(options);
    a.made = true;
    return a;
}

// Kept from one present to the next: a terminal's options do not change while it runs.
const appearance& appearance_of(bool monochrome, const term_options& options) {
    static appearance last;
    if (!last.made || last.monochrome != monochrome || last.utf8 != options.utf8 ||
        last.eight != eight_colours(options)) {
        last = make_appearance(monochrome, options);
    }
    return last;
}

// Cells look the same when their glyphs and looks do; for a blank only the background
// and the underline show.
bool same(term_cell a, term_cell b, const appearance& shown) {
    if (a.ch == b.ch && a.attr == b.attr) {
        return true;
    }
    const std::uint8_t glyph = (*shown.glyph)[a.ch];
    if (glyph != (*shown.glyph)[b.ch]) {
        return false;
    }
    if (glyph == shown.blank_glyph) {
        return shown.blank[a.attr] == shown.blank[b.attr];
    }
    return shown.look[a.attr] == shown.look[b.attr];
}

// One row of what the terminal shows (null when that is not known) beside the row to show.
struct row_pair {
    const term_cell* before;
    const term_cell* next;
    const appearance& shown;

    bool differs(int column) const { return before == nullptr || !same(before[column], next[column], shown); }
};

// Most rows of a frame are as they were: one comparison passes over each of them.
bool row_unchanged(const term_display& d, const term_frame& next, int row) {
    static_assert(sizeof(term_cell) == 2, "a cell is its two bytes");
    const auto first = static_cast<std::size_t>(row * next.columns);
    return d.valid && std::memcmp(&d.shown.cells[first], &next.cells[first], sizeof(term_cell) * next.columns) == 0;
}

// A blank shows only its background: a space glyph, not underlined.
bool blank(term_cell cell, const appearance& shown) {
    return (*shown.glyph)[cell.ch] == shown.blank_glyph && shown.blank[cell.attr] < 0x8000;
}

// A gap of unchanged cells shorter than this is sent again rather than jumped over.
constexpr int GAP_WORTH_A_MOVE = 4;

int run_end(const row_pair& row, int columns, int first) {
    int last = first;
    for (int c = first + 1; c < columns && c - last <= GAP_WORTH_A_MOVE; ++c) {
        if (row.differs(c)) {
            last = c;
        }
    }
    return last;
}

// The repeat (CSI n b) goes where the terminal has it and it is shorter than the copies it
// stands for. A glyph written in UTF-8 is repeated only where the terminal has shown it
// can: tmux (3.3) announces rep and repeats nothing after one, so box lines came out short.
void send_copies(std::string_view glyph, int copies, const term_options& options, std::string* out) {
    *out += glyph;
    const bool can = copies > 1 && options.repeat && (glyph.size() == 1 || options.repeat_utf8);
    const std::string repeat = can ? "\x1b[" + std::to_string(copies - 1) + "b" : std::string();
    if (can && glyph.size() * static_cast<std::size_t>(copies - 1) > repeat.size()) {
        *out += repeat;
        return;
    }
    for (int i = 1; i < copies; ++i) {
        *out += glyph;
    }
}

// Runs of one cell go as copies. A blank goes in its own foreground too, which does not
// show: what the terminal keeps of a cell must not depend on what the cells were before.
void send_cells(term_display* d, const term_frame& next, int row, int first, int last, const term_options& options,
                std::string* out) {
    move_to(d, row, first, options, out);
    const term_cell* cells = &next.cells[static_cast<std::size_t>(row * next.columns)];
    const std::array<std::string_view, 256>& glyphs = glyph_views(options.utf8);
    int attr = -1; // the look is worked out only where the attribute changes
    for (int c = first; c <= last;) {
        const term_cell cell = cells[c];
        if (cell.attr != attr) {
            set_look(d, look_of(cell.attr, next.monochrome), options, out);
            attr = cell.attr;
        }
        int copies = 1;
        while (c + copies <= last && cells[c + copies].ch == cell.ch && cells[c + copies].attr == cell.attr) {
            ++copies;
        }
        send_copies(glyphs[cell.ch], copies, options, out);
        c += copies;
    }
    // Past the last column the terminal's cursor waits to wrap: its position is unsure.
    d->column = last + 1 < next.columns ? last + 1 : -1;
    d->row = d->column < 0 ? -1 : row;
}

// A column of one glyph, drawn downwards: each cell, BS back under it, LF down. Not in the
// last column, where the position after a glyph is unsure; the last cell is not followed
// by LF, so LF never leaves the bottom of the column.
void send_column(term_display* d, const term_frame& next, int column, int top, int bottom, const term_options& options,
                 std::string* out) {
    move_to(d, top, column, options, out);
    const term_cell cell = next.cells[static_cast<std::size_t>(top * next.columns + column)];
    set_look(d, look_of(cell.attr, next.monochrome), options, out);
    const std::string_view glyph = glyph_views(options.utf8)[cell.ch];
    for (int row = top; row < bottom; ++row) {
        *out += glyph;
        *out += "\b\n";
    }
    *out += glyph;
    d->row = bottom;
    d->column = column + 1;
}

// Whether the cell at `i` is worth sending in a column: a glyph of several bytes (a box
// line), changed, whose row neighbours are not changed cells of its look that a run along
// the row would take it with.
bool column_cell(const std::vector<term_cell>& before, const term_frame& next, int i, term_cell want,
                 const appearance& shown) {
    const auto differs = [&](int at) {
        const auto k = static_cast<std::size_t>(at);
        return before.empty() || !same(before[k], next.cells[k], shown);
    };
    const term_cell cell = next.cells[static_cast<std::size_t>(i)];
    if (cell.ch != want.ch || cell.attr != want.attr || !differs(i)) {
        return false;
    }
    for (const int side : {i - 1, i + 1}) {
        const bool on_row = side >= 0 && side / next.columns == i / next.columns;
        if (on_row && next.cells[static_cast<std::size_t>(side)].attr == cell.attr && differs(side)) {
            return false;
        }
    }
    return true;
}

// A column of one glyph this many rows long or more is drawn as a column (a window's side):
// it spares the colour changes and the jumps the rows would make to reach it.
constexpr int COLUMN_WORTH_DRAWING = 3;

// What the terminal shows while a frame is made: the display's cells until a column is
// drawn, then a copy with the columns noted in; the cleared screen after a clear.
struct shown_cells {
    const std::vector<term_cell>* display;
    std::vector<term_cell> noted;

    const std::vector<term_cell>& now() const { return noted.empty() ? *display : noted; }
    void note(std::size_t at, term_cell cell) {
        if (noted.empty()) {
            noted = *display;
        }
        noted[at] = cell;
    }
};

// The columns within changed rows first to end - 1.
void send_columns_in(term_display* d, const term_frame& next, int first, int end, shown_cells* before,
                     const appearance& shown, const term_options& options, std::string* out) {
    for (int column = 0; column + 1 < next.columns; ++column) {
        const term_cell* cell = &next.cells[static_cast<std::size_t>(first * next.columns + column)];
        for (int top = first; top < end; ++top, cell += next.columns) {
            const int at = top * next.columns + column;
            if (!shown.wide[cell->ch] || !column_cell(before->now(), next, at, *cell, shown)) {
                continue;
            }
            const term_cell want = *cell;
            int bottom = top;
            while (bottom + 1 < end &&
                   column_cell(before->now(), next, at + (bottom + 1 - top) * next.columns, want, shown)) {
                ++bottom;
            }
            if (bottom - top + 1 >= COLUMN_WORTH_DRAWING) {
                send_column(d, next, column, top, bottom, options, out);
                for (int row = top; row <= bottom; ++row) {
                    before->note(static_cast<std::size_t>(row * next.columns + column), want);
                }
            }
            cell += (bottom - top) * next.columns;
            top = bottom;
        }
    }
}

// Draws the columns worth it and notes them as shown.
void send_columns(term_display* d, const term_frame& next, const std::vector<char>& changed, shown_cells* before,
                  const appearance& shown, const term_options& options, std::string* out) {
    // Only runs of changed rows long enough to hold a column are looked through.
    for (int first = 0; first < next.rows;) {
        int end = first;
        while (end < next.rows && changed[static_cast<std::size_t>(end)]) {
            ++end;
        }
        if (end - first >= COLUMN_WORTH_DRAWING) {
            send_columns_in(d, next, first, end, before, shown, options, out);
        }
        first = end + 1;
    }
}

// The attribute of the blank cells most of the frame has, -1 for none: a screen erased in
// it leaves them shown already.
int clear_attr(const term_frame& next, const term_options& options) {
    std::array<int, 256> blanks{};
    const appearance& shown = appearance_of(next.monochrome, options);
    for (const term_cell& cell : next.cells) {
        if (blank(cell, shown)) {
            ++blanks[cell.attr];
        }
    }
    const auto most = std::max_element(blanks.begin(), blanks.end());
    return *most > 0 ? static_cast<int>(most - blanks.begin()) : -1;
}

// Where the terminal erases in the current background, the screen is cleared in the colour
// of the frame's commonest blank, and only what differs from that blank screen is sent;
// elsewhere the erased screen's colours are not PC colours, and every cell is sent. The
// reset and the background go in one SGR; the erase leaves the cursor where it was.
std::vector<term_cell> clear_screen(term_display* d, const term_frame& next, const term_options& options,
                                    std::string* out) {
    d->fg = d->bg = -1; // the terminal's own colours: unknown in PC terms
    d->underline = 0;
    d->bold = eight_colours(options) ? 0 : -1;
    const int attr = options.erase_in_colour ? clear_attr(next, options) : -1;
    std::string colours;
    if (attr >= 0) {
        set_look(d, look_of(static_cast<std::uint8_t>(attr), next.monochrome), options, &colours);
    }
    *out += colours.empty() ? "\x1b[0m" : "\x1b[0;" + colours.substr(2);
    *out += "\x1b[2J"; // also blanks what lies beyond the PC's screen
    d->row = d->column = -1;
    if (attr < 0) {
        return {};
    }
    return std::vector<term_cell>(next.cells.size(), term_cell{' ', static_cast<std::uint8_t>(attr)});
}

// The rows that changed are found first; columns of one glyph down them are drawn, then
// the runs of changed cells along each row.
std::string cell_updates(term_display* d, const term_frame& next, const term_options& options) {
    std::string body;
    shown_cells before{&d->shown.cells, d->valid ? std::vector<term_cell>{} : clear_screen(d, next, options, &body)};
    const bool known = d->valid || !before.noted.empty();
    if (!known) {
        before.display = &before.noted; // nothing is known: every cell is sent
    }
    const appearance& shown = appearance_of(next.monochrome, options);
    std::vector<char> changed(static_cast<std::size_t>(next.rows));
    int changed_rows = 0;
    for (int row = 0; row < next.rows; ++row) {
        changed[static_cast<std::size_t>(row)] = !row_unchanged(*d, next, row);
        changed_rows += changed[static_cast<std::size_t>(row)];
    }
    if (changed_rows >= COLUMN_WORTH_DRAWING && known) {
        send_columns(d, next, changed, &before, shown, options, &body);
    }
    const std::vector<term_cell>& cells_shown = before.now();
    for (int row = 0; row < next.rows; ++row) {
        if (!changed[static_cast<std::size_t>(row)]) {
            continue;
        }
        const auto first = static_cast<std::size_t>(row * next.columns);
        const row_pair cells{cells_shown.empty() ? nullptr : &cells_shown[first], &next.cells[first], shown};
        for (int c = 0; c < next.columns; ++c) {
            if (cells.differs(c)) {
                const int last = run_end(cells, next.columns, c);
                send_cells(d, next, row, c, last, options, &body);
                c = last;
            }
        }
    }
    return body;
}

void place_cursor(term_display* d, const term_frame& next, const term_options& options, std::string* out) {
    if (!next.cursor_shown) {
        if (d->cursor_visible != 0) {
            *out += "\x1b[?25l";
        }
        d->cursor_visible = 0;
        return;
    }
    move_to(d, next.cursor_row, next.cursor_column, options, out);
    const int style = next.cursor_block ? 1 : 3; // blinking block or underline, as on a PC
    if (d->cursor_style != style) {
        *out += style == 1 ? "\x1b[1 q" : "\x1b[3 q";
        d->cursor_style = style;
    }
    if (d->cursor_visible != 1) {
        *out += "\x1b[?25h";
    }
    d->cursor_visible = 1;
}

} // namespace

void term_present(term_display* display, const term_frame& next, const term_options& options, std::string* out) {
    if (display->valid && (display->shown.columns != next.columns || display->shown.rows != next.rows ||
                           display->shown.monochrome != next.monochrome)) {
        display->valid = false;
    }
    const std::string body = cell_updates(display, next, options);
    std::string cursor;
    place_cursor(display, next, options, &cursor);
    if (!body.empty()) {
        *out += "\x1b[?2026h" + body + cursor + "\x1b[?2026l";
    } else {
        *out += cursor;
    }
    display->shown = next;
    display->valid = true;
}
