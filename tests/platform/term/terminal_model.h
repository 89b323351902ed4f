/*
 * Bytes go in through feed, which splits them into glyphs, control bytes and escape sequences;
 * each kind works on one shared state of cursor, pending wrap, current colours and cells. Errors
 * do not stop the replay: they collect in a list, and model_difference reports the first of them
 * only once every cell matches. State carries over between feeds, so one display's output has to
 * be fed in order to one model. A sequence must lie whole within one feed, as nothing of a cut one
 * is kept.
 */
#pragma once
// A small terminal for replaying what the presenter sends: the cells it shows, the cursor
// and the colours, for the sequences the presenter and the repeat probe use. It is strict
// where terminals differ: a relative move while the cursor waits to wrap after the last
// column, an LF on the last row (a scroll), anything it does not know, each is an error.
// `utf8_repeat` false: CSI b repeats nothing after a glyph written in UTF-8, as tmux 3.3.

#include "platform/term/term.h"

#include <string>
#include <string_view>
#include <vector>

// Starts as a blank in the terminal's own colours. No PC colour maps to -1, so a cell nobody
// painted or erased in colour cannot match a frame.
struct model_cell {
    std::string glyph = " ";
    int fg = -1; // ANSI colour 0..15, -1 the terminal's own
    int bg = -1;
};

struct terminal_model {
    int columns = 4;
    int rows = 2;
    bool utf8_repeat = true;
    std::vector<model_cell> cells = std::vector<model_cell>(static_cast<std::size_t>(columns * rows));
    int row = 0;
    int column = 0;
    bool wrap_pending = false; // after a glyph in the last column: the position is unsure
    int fg = -1;
    int bg = -1;
    std::string last; // the last glyph written, for CSI b
    std::vector<std::string> errors;

    terminal_model(int c, int r, bool repeat_any) : columns(c), rows(r), utf8_repeat(repeat_any) {
        cells.assign(static_cast<std::size_t>(columns * rows), {});
    }

    void feed(std::string_view bytes) {
        std::size_t i = 0;
        while (i < bytes.size()) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            if (b == 0x1B) {
                // The index that comes back is past the ESC even on an error, so the loop always
                // advances.
                i = escape(bytes, i);
            } else if (b < 0x20) {
                control(b);
                ++i;
            } else {
                // The lead byte gives the length: 0xE2 starts three bytes, which go into one cell
                // as one glyph.
                const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
                put(std::string(bytes.substr(i, n)));
                i += n;
            }
        }
    }

    model_cell at(int r, int c) const { return cells[static_cast<std::size_t>(r * columns + c)]; }

private:
    void error(const std::string& what) { errors.push_back(what); }

    // In a row of 4 the fourth glyph leaves the column at 3 with the wrap pending; a fifth is an
    // error and is dropped, so it overwrites nothing.
    void put(const std::string& glyph) {
        if (wrap_pending) {
            error("a glyph past the last column");
            return;
        }
        cells[static_cast<std::size_t>(row * columns + column)] = {glyph, fg, bg};
        last = glyph;
        if (column == columns - 1) {
            wrap_pending = true;
        } else {
            ++column;
        }
    }

    void control(unsigned char b) {
        if (b == '\r') {
            column = 0;
            wrap_pending = false;
        } else if (b == '\n') {
            // LF and BS report a pending wrap but do not clear it; only CR, CUP and CHA make the
            // position sure again.
            if (wrap_pending || row == rows - 1) {
                error(wrap_pending ? "LF from an unsure position" : "LF on the last row");
            }
            row = row < rows - 1 ? row + 1 : row;
        } else if (b == '\b') {
            if (wrap_pending || column == 0) {
                error("BS from an unsure position or the first column");
            }
            column = column > 0 ? column - 1 : 0;
        } else {
            error("control byte " + std::to_string(b));
        }
    }

    // Returns the index of the first byte after the sequence. ESC = and ESC > are taken whole and
    // change nothing.
    std::size_t escape(std::string_view bytes, std::size_t i) {
        if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
            if (i + 1 < bytes.size() && (bytes[i + 1] == '=' || bytes[i + 1] == '>')) {
                return i + 2;
            }
            error("unknown escape");
            return i + 1;
        }
        std::size_t j = i + 2;
        const bool private_mode = j < bytes.size() && bytes[j] >= 0x3C && bytes[j] <= 0x3F;
        std::string params, intermediate;
        for (; j < bytes.size() && bytes[j] >= 0x30 && bytes[j] <= 0x3F; ++j) {
            params.push_back(bytes[j]);
        }
        for (; j < bytes.size() && bytes[j] >= 0x20 && bytes[j] <= 0x2F; ++j) {
            intermediate.push_back(bytes[j]);
        }
        if (j >= bytes.size()) {
            error("cut sequence");
            return j;
        }
        // Private modes such as ?2026h and sequences with an intermediate, such as the cursor
        // shape "3 q", pass without effect or error, so cursor visibility and shape are not
        // modelled.
        if (!private_mode && intermediate.empty()) {
            csi(numbers(params), bytes[j]);
        }
        return j + 1;
    }

    static std::vector<int> numbers(const std::string& params) {
        std::vector<int> out;
        std::string field;
        // The added semicolon closes the last field: "2;4" gives 2 and 4, ";5" gives 0 and 5.
        for (const char c : params + ";") {
            if (c == ';') {
                out.push_back(field.empty() ? 0 : std::stoi(field));
                field.clear();
            } else {
                field.push_back(c);
            }
        }
        return params.empty() ? std::vector<int>{} : out;
    }

    // A missing or zero parameter counts as 1, so a bare CSI H goes to the top left and CSI C
    // moves one column.
    static int arg(const std::vector<int>& n, std::size_t i) { return i < n.size() && n[i] > 0 ? n[i] : 1; }

    void csi(const std::vector<int>& n, char final) {
        const bool relative = final == 'C' || final == 'b';
        if (relative && wrap_pending) {
            error(std::string("relative move ") + final + " from an unsure position");
        }
        switch (final) {
        case 'H':
            row = std::min(arg(n, 0), rows) - 1;
            column = std::min(arg(n, 1), columns) - 1;
            wrap_pending = false;
            break;
        case 'G':
            column = std::min(arg(n, 0), columns) - 1;
            wrap_pending = false;
            break;
        case 'C': column = std::min(column + arg(n, 0), columns - 1); break;
        // Erases the whole screen whatever the parameter, in the current background, and leaves
        // the cursor alone. That background is what lets a first frame leave its commonest blanks
        // unsent.
        case 'J':
            for (model_cell& cell : cells) {
                cell = {" ", -1, bg};
            }
            break;
        case 'b':
            // One byte means an ASCII glyph, which is repeated in either kind of terminal.
            if (last.size() == 1 || utf8_repeat) {
                for (int k = 0; k < arg(n, 0); ++k) {
                    put(last);
                }
            }
            break;
        case 'm': sgr(n.empty() ? std::vector<int>{0} : n); break;
        case 'n': break; // the probe's question
        default: error(std::string("unknown CSI ") + final);
        }
    }

    // Parameters apply in order, so 0;37;40 resets before it colours. Bold, underline and
    // truecolour end up as errors: only 16-colour output can be replayed.
    void sgr(const std::vector<int>& n) {
        for (const int p : n) {
            if (p == 0) {
                fg = bg = -1;
            } else if (p >= 30 && p <= 37) {
                fg = p - 30;
            } else if (p >= 90 && p <= 97) {
                fg = p - 90 + 8;
            } else if (p >= 40 && p <= 47) {
                bg = p - 40;
            } else if (p >= 100 && p <= 107) {
                bg = p - 100 + 8;
            } else {
                error("SGR " + std::to_string(p));
            }
        }
    }
};

// Whether the model shows the frame exactly, in 16 colours: every glyph, every background,
// every foreground but a blank's. The first difference, or empty.
inline std::string model_difference(const terminal_model& model, const term_frame& frame, const term_options& options) {
    // PC colours have blue in the lowest bit, ANSI has red there. Attribute 0x1E has background 1,
    // which becomes 4 (SGR 44), and foreground 14, which becomes 3 | 8 = 11 (SGR 93).
    static constexpr int ansi_of_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    const auto ansi = [](int pc) { return ansi_of_pc[pc & 7] | (pc & 8); };
    for (int r = 0; r < frame.rows; ++r) {
        for (int c = 0; c < frame.columns; ++c) {
            const term_cell want = frame.cells[static_cast<std::size_t>(r * frame.columns + c)];
            // The lookup has no bounds check, so the frame must not be larger than the model.
            const model_cell got = model.at(r, c);
            const std::string glyph(term_glyph(want.ch, options.utf8));
            const bool is_blank = glyph == " ";
            if (got.glyph != glyph || got.bg != ansi(want.attr >> 4) ||
                (!is_blank && got.fg != ansi(want.attr & 0x0F))) {
                return "cell " + std::to_string(r) + "," + std::to_string(c) + ": '" + got.glyph + "' " +
                       std::to_string(got.fg) + "/" + std::to_string(got.bg) + ", want '" + glyph + "' attr " +
                       std::to_string(want.attr);
            }
        }
    }
    // Errors are never cleared, so one bad sequence also fails each later comparison with this
    // model.
    return model.errors.empty() ? "" : model.errors.front();
}
