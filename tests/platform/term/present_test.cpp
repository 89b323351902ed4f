#include "platform/term/term.h"
#include "terminal_model.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const term_options colours16{.truecolor = false, .utf8 = true};

term_frame small_frame(std::uint8_t ch = ' ', std::uint8_t attr = 0x07) {
    term_frame frame;
    frame.columns = 4;
    frame.rows = 2;
    frame.cells.assign(8, {ch, attr});
    return frame;
}

std::string present(term_display* display, const term_frame& frame, const term_options& options = colours16) {
    std::string out;
    term_present(display, frame, options, &out);
    return out;
}

std::string printable(const std::string& bytes) {
    std::string out;
    for (const char c : bytes) {
        out += c == '\x1b' ? std::string("\\e") : std::string(1, c);
    }
    return out;
}

TEST(Presenter, FirstFramePaintsEverythingThenNothingChanges) {
    term_display display;
    term_frame frame = small_frame('a', 0x1E);
    EXPECT_EQ(printable(present(&display, frame)),
              "\\e[?2026h\\e[0m\\e[2J\\e[H\\e[93;44maaaa\\e[2Haaaa\\e[?25l\\e[?2026l");
    EXPECT_EQ(present(&display, frame), "");
}

// The first frame clears the screen once, in the colour of its commonest blank, and sends
// only what differs from that: a blank of another background is sent, one that differs
// only in its foreground (which a blank does not show) is not.
TEST(Presenter, FirstFrameSendsWhatDiffersFromTheClearedScreen) {
    term_display display;
    term_frame frame = small_frame(' ', 0x07);
    frame.cells[1] = {'a', 0x07};
    frame.cells[5] = {' ', 0x17};
    frame.cells[6] = {' ', 0x0F};
    frame.cells[7] = {0x00, 0x07}; // shown as a blank too
    EXPECT_EQ(printable(present(&display, frame)),
              "\\e[?2026h\\e[0;37;40m\\e[2J\\e[1;2Ha\n\b\\e[44m \\e[?25l\\e[?2026l");
    EXPECT_EQ(present(&display, frame), "");
    frame.cells[6] = {' ', 0x70};
    EXPECT_EQ(printable(present(&display, frame)), "\\e[?2026h\\e[30;47m \\e[?2026l") << "later frames alike";
}

// Where erasing leaves the terminal's own colours, which are no PC colours, every cell is sent.
TEST(Presenter, WithoutEraseInColourTheFirstFrameSendsEveryCell) {
    term_display display;
    const term_options plain_erase{.erase_in_colour = false};
    EXPECT_EQ(printable(present(&display, small_frame(' ', 0x07), plain_erase)),
              "\\e[?2026h\\e[0m\\e[2J\\e[H\\e[37;40m    \\e[2H    \\e[?25l\\e[?2026l");
}

// With the terminal's repeat, a run of one glyph is sent once and repeated where that is
// shorter: an ASCII glyph wherever the terminal announces the repeat, a glyph in UTF-8 only
// where it has shown it repeats one (tmux repeats nothing after one).
TEST(Presenter, RunsOfOneGlyphAreRepeatedWhereTheTerminalCan) {
    term_frame frame;
    frame.columns = 40;
    frame.rows = 1;
    frame.cells.assign(40, {' ', 0x07});
    const auto fill = [&](int from, int to, term_cell cell) {
        for (int c = from; c < to; ++c) {
            frame.cells[static_cast<std::size_t>(c)] = cell;
        }
    };
    fill(0, 10, {'=', 0x07});
    fill(10, 14, {'a', 0x07});
    fill(14, 24, {0xC4, 0x07});
    fill(24, 30, {' ', 0x17});
    const std::string line = "\xE2\x94\x80";
    const struct {
        const char* name;
        term_options options;
        std::string bytes;
    } rows[] = {
        {"ASCII repeated, box lines whole",
         {.repeat = true},
         "=\\e[9baaaa" + std::string() +
             [&] {
                 std::string ten;
                 for (int i = 0; i < 10; ++i) {
                     ten += line;
                 }
                 return ten;
             }() +
             "\\e[44m \\e[5b"},
        {"box lines repeated too",
         {.repeat = true, .repeat_utf8 = true},
         "=\\e[9baaaa" + line + "\\e[9b\\e[44m \\e[5b"},
        {"no repeat at all", {}, ""},
    };
    for (const auto& row : rows) {
        term_display display;
        const std::string out = present(&display, frame, row.options);
        if (!row.bytes.empty()) {
            EXPECT_NE(printable(out).find(row.bytes), std::string::npos) << row.name << ": " << printable(out);
        } else {
            EXPECT_EQ(out.find("b"), std::string::npos) << row.name << ": " << printable(out);
        }
        terminal_model tmux(40, 1, false);
        tmux.feed(out);
        EXPECT_EQ(model_difference(tmux, frame, row.options).empty(), !row.options.repeat_utf8)
            << row.name << ": a terminal that repeats no UTF-8 glyph shows it whole, unless told it can";
        terminal_model xterm(40, 1, true);
        xterm.feed(out);
        EXPECT_EQ(model_difference(xterm, frame, row.options), "") << row.name;
    }
}

struct change_row {
    const char* name;
    int index; // cell changed in the 4 x 2 frame
    term_cell cell;
    const char* bytes; // what goes out, ESC shown as \e
};

TEST(Presenter, OnlyChangedCellsWithMovesAndColoursWhereNeeded) {
    const change_row rows[] = {
        {"same colours", 2, {'b', 0x1E}, "\\e[?2026h\\e[1;3Hb\\e[?2026l"},
        {"foreground only", 5, {'c', 0x1F}, "\\e[?2026h\\e[2;2H\\e[97mc\\e[?2026l"},
        {"background only", 0, {'d', 0x2E}, "\\e[?2026h\\e[H\\e[42md\\e[?2026l"},
        {"both", 7, {'e', 0x70}, "\\e[?2026h\\e[2;4H\\e[30;47me\\e[?2026l"},
        {"blink bit is a bright background", 1, {'f', 0x9E}, "\\e[?2026h\\e[1;2H\\e[104mf\\e[?2026l"},
        {"NUL shows as a space", 3, {0x00, 0x1E}, "\\e[?2026h\\e[1;4H \\e[?2026l"},
        {"box drawing glyph", 0, {0xC9, 0x1E}, "\\e[?2026h\\e[H\xE2\x95\x94\\e[?2026l"},
        {"control picture", 0, {0x10, 0x1E}, "\\e[?2026h\\e[H\xE2\x96\xBA\\e[?2026l"},
    };
    for (const change_row& row : rows) {
        term_display display;
        term_frame frame = small_frame('a', 0x1E);
        present(&display, frame);
        frame.cells[static_cast<std::size_t>(row.index)] = row.cell;
        EXPECT_EQ(printable(present(&display, frame)), row.bytes) << row.name;
    }
}

TEST(Presenter, ShortGapsAreResentLongOnesJumpedOnTheSameRow) {
    term_display display;
    term_frame frame;
    frame.columns = 12;
    frame.rows = 1;
    frame.cells.assign(12, {'.', 0x07});
    present(&display, frame);
    frame.cells[0].ch = 'A';
    frame.cells[3].ch = 'B';  // gap of two: resent
    frame.cells[10].ch = 'C'; // gap of six: a move along the row
    EXPECT_EQ(printable(present(&display, frame)), "\\e[?2026h\\e[HA..B\\e[6CC\\e[?2026l");
}

TEST(Presenter, AfterTheLastColumnThePositionIsNotTrusted) {
    term_display display;
    term_frame frame = small_frame();
    present(&display, frame);
    frame.cells[3].ch = 'x'; // last column of row 1
    frame.cells[4].ch = 'y'; // first of row 2
    EXPECT_EQ(printable(present(&display, frame)), "\\e[?2026h\\e[1;4Hx\\e[2Hy\\e[?2026l");
}

TEST(Presenter, UnchangedRowsArePassedOverChangedOnesFound) {
    term_display display;
    term_frame frame;
    frame.columns = 4;
    frame.rows = 4;
    frame.cells.assign(16, {'.', 0x07});
    present(&display, frame);
    frame.cells[1].ch = 'x';  // row 1
    frame.cells[11].ch = 'y'; // last cell of row 3, with row 2 as it was
    frame.cells[12].ch = 'z'; // first cell of row 4
    EXPECT_EQ(printable(present(&display, frame)), "\\e[?2026h\\e[1;2Hx\n\n\\e[Cy\\e[4Hz\\e[?2026l");
    frame.cells[15].ch = 'w'; // the last cell of the last row, along the row from z
    EXPECT_EQ(printable(present(&display, frame)), "\\e[?2026h\\e[2Cw\\e[?2026l");
}

// A cell that changes into another byte of the same glyph and look is not sent: which bytes
// share a glyph depends on whether the terminal shows UTF-8.
TEST(Presenter, ACellShownAlikeIsNotSentAgain) {
    const term_options ascii{.utf8 = false};
    struct row_case {
        const char* name;
        term_cell before, after;
        const term_options& options;
        bool sent;
    };
    const row_case cases[] = {
        {"two box lines alike in ASCII", {0xC4, 0x07}, {0xCD, 0x07}, ascii, false},
        {"the same two in UTF-8", {0xC4, 0x07}, {0xCD, 0x07}, colours16, true},
        {"a blank in another foreground", {' ', 0x07}, {0x00, 0x0F}, colours16, false},
        {"a blank in another background", {' ', 0x07}, {0x00, 0x17}, colours16, true},
        {"a no-break space as a blank in ASCII", {' ', 0x07}, {0xFF, 0x0E}, ascii, false},
        {"a letter in another foreground", {'a', 0x07}, {'a', 0x0F}, colours16, true},
        {"a letter and a box line in ASCII", {'-', 0x07}, {0xC4, 0x07}, ascii, false},
    };
    for (const row_case& c : cases) {
        term_display display;
        term_frame frame = small_frame('.', 0x07);
        frame.cells[5] = c.before;
        present(&display, frame, c.options);
        frame.cells[5] = c.after;
        EXPECT_EQ(!present(&display, frame, c.options).empty(), c.sent) << c.name;
    }
}

TEST(Presenter, CursorShapeAndVisibility) {
    term_display display;
    term_frame frame = small_frame();
    present(&display, frame);
    frame.cursor_shown = true;
    frame.cursor_row = 1;
    frame.cursor_column = 2;
    EXPECT_EQ(printable(present(&display, frame)), "\\e[2;3H\\e[3 q\\e[?25h");
    frame.cursor_block = true;
    EXPECT_EQ(printable(present(&display, frame)), "\\e[1 q");
    frame.cells[0].ch = 'z'; // the cursor goes back after painting
    EXPECT_EQ(printable(present(&display, frame)), "\\e[?2026h\\e[Hz\n\\e[C\\e[?2026l");
    frame.cursor_shown = false;
    EXPECT_EQ(printable(present(&display, frame)), "\\e[?25l");
    EXPECT_EQ(present(&display, frame), "");
}

TEST(Presenter, TruecolourUsesThePcPalette) {
    term_display display;
    term_frame frame = small_frame('a', 0x16);
    const std::string out = present(&display, frame, {.truecolor = true, .utf8 = true});
    EXPECT_NE(out.find("\x1b[38;2;170;85;0;48;2;0;0;170m"), std::string::npos) << printable(out);
}

struct look_row {
    const char* name;
    int index; // cell changed, on the display the rows before left
    term_cell cell;
    const char* bytes;
};

// Eight colours: a bright foreground is bold, and bold is turned off again where it ends
// (the Linux console would keep it); a bright background shows as its dark colour.
TEST(Presenter, EightColoursShowBrightForegroundsBold) {
    const term_options eight{.bright = false};
    term_display display;
    term_frame frame = small_frame('a', 0x1F);
    EXPECT_EQ(printable(present(&display, frame, eight)),
              "\\e[?2026h\\e[0m\\e[2J\\e[H\\e[1;37;44maaaa\\e[2Haaaa\\e[?25l\\e[?2026l");
    const look_row rows[] = {
        {"grey after white is not bold", 1, {'b', 0x17}, "\\e[?2026h\\e[1;2H\\e[22mb\\e[?2026l"},
        {"white again is bold only", 6, {'c', 0x1F}, "\\e[?2026h\n\\e[1mc\\e[?2026l"},
        {"still bold: nothing to change", 2, {'d', 0x1F}, "\\e[?2026h\\e[1;3Hd\\e[?2026l"},
        {"yellow is bold brown", 3, {'e', 0x1E}, "\\e[?2026h\\e[33me\\e[?2026l"},
        {"bright background is dark", 0, {'f', 0xCE}, "\\e[?2026h\\e[H\\e[41mf\\e[?2026l"},
        {"brown after yellow: bold off only", 4, {'g', 0x46}, "\\e[?2026h\n\r\\e[22mg\\e[?2026l"},
    };
    for (const look_row& row : rows) {
        frame.cells[static_cast<std::size_t>(row.index)] = row.cell;
        EXPECT_EQ(printable(present(&display, frame, eight)), row.bytes) << row.name;
    }
}

// Each move the cheapest of CUP, CHA, CUF, LF (which keeps the column), CR and BS; after
// a glyph in the last column only CUP, and LF never on the last row.
TEST(Presenter, TheCheapestMoveThatIsSafe) {
    struct move_case {
        const char* name;
        std::vector<std::pair<int, int>> cells; // row, column changed to 'x', in a 20 x 3 frame
        std::string bytes;
        term_options options = colours16;
    };
    const move_case cases[] = {
        {"LF keeps the column", {{0, 1}, {1, 2}}, "\\e[1;2Hx\nx"},
        {"LF and BS", {{0, 3}, {1, 3}}, "\\e[1;4Hx\n\bx"},
        {"LF and CR", {{0, 8}, {1, 0}}, "\\e[1;9Hx\n\rx"},
        {"CUF where shorter than CHA", {{0, 10}, {0, 16}}, "\\e[1;11Hx\\e[5Cx"},
        {"CUF along the row", {{0, 0}, {0, 12}}, "\\e[Hx\\e[11Cx"},
        {"CUF without CHA", {{0, 0}, {0, 12}}, "\\e[Hx\\e[11Cx", {.column_moves = false}},
        {"LF and CHA back", {{0, 10}, {1, 2}}, "\\e[1;11Hx\n\\e[3Gx"},
        {"CUP where there is no CHA", {{0, 10}, {1, 2}}, "\\e[1;11Hx\\e[2;3Hx", {.column_moves = false}},
        {"CUP after the last column", {{0, 19}, {1, 0}}, "\\e[1;20Hx\\e[2Hx"},
        {"CUP for a long way down", {{0, 1}, {2, 17}}, "\\e[1;2Hx\\e[3;18Hx"},
        {"LF and two BS", {{1, 1}, {0, 2}}, "\\e[1;3Hx\n\b\bx"},
    };
    for (const move_case& c : cases) {
        term_frame frame;
        frame.columns = 20;
        frame.rows = 3;
        frame.cells.assign(60, {'.', 0x07});
        term_display display;
        terminal_model model(20, 3, true);
        model.feed(present(&display, frame, c.options));
        for (const auto& [row, column] : c.cells) {
            frame.cells[static_cast<std::size_t>(row * 20 + column)].ch = 'x';
        }
        const std::string out = present(&display, frame, c.options);
        EXPECT_EQ(printable(out), "\\e[?2026h" + c.bytes + "\\e[?2026l") << c.name;
        model.feed(out);
        EXPECT_EQ(model_difference(model, frame, c.options), "") << c.name;
    }
}

// A side of a window is drawn down its column: glyph, BS, LF, each row, which spares the
// colour changes and the jumps a row would make to reach it.
TEST(Presenter, AWindowSideIsDrawnAsAColumn) {
    term_frame frame;
    frame.columns = 8;
    frame.rows = 5;
    frame.cells.assign(40, {' ', 0x07});
    for (int row = 0; row < 5; ++row) {
        frame.cells[static_cast<std::size_t>(row * 8 + 1)] = {0xB3, 0x0F};
        frame.cells[static_cast<std::size_t>(row * 8 + 6)] = {0xB3, 0x0F};
        frame.cells[static_cast<std::size_t>(row * 8 + 3)] = {'t', 0x07};
    }
    term_display display;
    const std::string out = present(&display, frame);
    const std::string side = "\xE2\x94\x82";
    const std::string down = side + "\b\n" + side + "\b\n" + side + "\b\n" + side + "\b\n" + side;
    EXPECT_EQ(printable(out), "\\e[?2026h\\e[0;37;40m\\e[2J\\e[1;2H\\e[97m" + down + "\\e[1;7H" + down +
                                  "\\e[1;4H\\e[37mt\n\bt\n\bt\n\bt\n\bt\\e[?25l\\e[?2026l");
    terminal_model model(8, 5, true);
    model.feed(out);
    EXPECT_EQ(model_difference(model, frame, colours16), "");
}

// Frames of box lines, sides, text and blanks in a few looks, changed at random, replayed
// into the terminal model under each set of options: every frame must come out exactly.
TEST(Presenter, RandomFramesComeOutExactly) {
    const term_options option_sets[] = {
        colours16,
        {.repeat = true},
        {.repeat = true, .repeat_utf8 = true},
        {.column_moves = false, .repeat = true},
        {.erase_in_colour = false},
    };
    const std::uint8_t glyphs[] = {' ', 'a', 'b', 0xC4, 0xB3, 0x00};
    const std::uint8_t attrs[] = {0x07, 0x0F, 0x17, 0x1F, 0x70};
    std::uint32_t seed = 12345;
    const auto next = [&](std::uint32_t n) {
        seed = seed * 1103515245 + 12345;
        return (seed >> 16) % n;
    };
    for (const term_options& options : option_sets) {
        term_frame frame;
        frame.columns = 12;
        frame.rows = 6;
        frame.cells.assign(72, {' ', 0x07});
        term_display display;
        terminal_model model(12, 6, options.repeat_utf8);
        for (int step = 0; step < 200; ++step) {
            for (std::uint32_t k = next(4); k > 0; --k) { // runs along a row or down a column
                const term_cell cell{glyphs[next(6)], attrs[next(5)]};
                const bool down = next(2) == 0;
                int row = static_cast<int>(next(6));
                int column = static_cast<int>(next(12));
                for (std::uint32_t n = next(8); n > 0 && row < 6 && column < 12; --n) {
                    frame.cells[static_cast<std::size_t>(row * 12 + column)] = cell;
                    (down ? row : column) += 1;
                }
            }
            frame.cursor_shown = next(2) == 0;
            frame.cursor_row = static_cast<int>(next(6));
            frame.cursor_column = static_cast<int>(next(12));
            if (next(20) == 0) {
                display.valid = false; // a repaint
            }
            model.feed(present(&display, frame, options));
            const std::string difference = model_difference(model, frame, options);
            ASSERT_EQ(difference, "") << "step " << step;
            if (frame.cursor_shown) {
                ASSERT_EQ(model.row * 12 + model.column, frame.cursor_row * 12 + frame.cursor_column) << step;
            }
        }
    }
}

TEST(Presenter, MonochromeAttributes) {
    const struct {
        std::uint8_t attr;
        const char* sgr;
    } rows[] = {
        {0x07, "\x1b[37;40m"}, {0x0F, "\x1b[97;40m"}, {0x01, "\x1b[37;40;4m"},
        {0x70, "\x1b[30;47m"}, {0x00, "\x1b[30;40m"},
    };
    for (const auto& row : rows) {
        term_display display;
        term_frame frame = small_frame('m', row.attr);
        frame.monochrome = true;
        const std::string out = present(&display, frame);
        EXPECT_NE(out.find(row.sgr), std::string::npos) << std::hex << int(row.attr) << ": " << printable(out);
    }
}

TEST(Presenter, NewGeometryOrLostDisplayRepaintsAll) {
    term_display display;
    term_frame frame = small_frame('a');
    present(&display, frame);
    frame.columns = 2;
    frame.rows = 4;
    EXPECT_NE(present(&display, frame).find("\x1b[2J"), std::string::npos);
    display.valid = false; // a resize: everything again
    const std::string again = present(&display, frame);
    EXPECT_NE(again.find("\x1b[2J"), std::string::npos);
    EXPECT_EQ(std::count(again.begin(), again.end(), 'a'), 8);
}

TEST(Glyphs, EveryCharacterIsAGlyphNeverAControlByte) {
    for (int ch = 0; ch < 256; ++ch) {
        for (const bool utf8 : {true, false}) {
            const std::string_view glyph = term_glyph(static_cast<std::uint8_t>(ch), utf8);
            ASSERT_FALSE(glyph.empty()) << ch;
            for (const char c : glyph) {
                const auto byte = static_cast<unsigned char>(c);
                EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << "character " << ch;
                EXPECT_TRUE(utf8 || byte < 0x80) << "ASCII stand-in for " << ch;
            }
        }
    }
    EXPECT_EQ(term_glyph(0x00, true), " ");
    EXPECT_EQ(term_glyph(0x07, true), "\xE2\x80\xA2");
    EXPECT_EQ(term_glyph(0x1E, true), "\xE2\x96\xB2");
    EXPECT_EQ(term_glyph(0xB1, true), "\xE2\x96\x92");
    EXPECT_EQ(term_glyph(0xFF, true), "\xC2\xA0");
    EXPECT_EQ(term_glyph(0xCD, false), "-");
    EXPECT_EQ(term_glyph(0xC9, false), "+");
}

TEST(TermStrings, SetUpAndTeardownOrder) {
    const std::string setup = term_setup_string({});
    EXPECT_EQ(setup.find("\x1b[2J"), std::string::npos) << "the first frame clears, once";
    const std::string teardown = term_teardown_string({});
    EXPECT_EQ(setup.find("\x1b[?1049h"), 0u) << "the alternate screen first";
    EXPECT_LT(setup.find("\x1b[?1036s"), setup.find("\x1b[?1036h"));
    EXPECT_LT(teardown.find("\x1b[<u"), teardown.find("\x1b[?1049l")) << "kitty flags popped before leaving";
    for (const char* mode : {"\x1b[?1000l", "\x1b[?1002l", "\x1b[?1006l", "\x1b[?2004l", "\x1b[?1036r", "\x1b>",
                             "\x1b[?1l", "\x1b[?25h"}) {
        EXPECT_NE(teardown.find(mode), std::string::npos) << printable(mode);
    }
    EXPECT_EQ(teardown.rfind("\x1b[?1049l"), teardown.size() - 8) << "the main screen comes back last";
}

// The terminal's own alternate-screen strings, or none: then the last screen is wiped.
TEST(TermStrings, AlternateScreenAsTheTerminalHasIt) {
    const term_options own{.enter_screen = "\x1b[?47h", .leave_screen = "\x1b[?47l"};
    EXPECT_EQ(term_setup_string(own).find("\x1b[?47h"), 0u);
    EXPECT_TRUE(term_teardown_string(own).ends_with("\x1b[?25h\x1b[?47l"));
    const term_options none{.enter_screen = "", .leave_screen = ""};
    EXPECT_EQ(term_setup_string(none).find("\x1b[?1049h"), std::string::npos);
    EXPECT_EQ(term_setup_string(none).rfind("\x1b[?25l", 0), 0u);
    EXPECT_TRUE(term_teardown_string(none).ends_with("\x1b[?25h\x1b[H\x1b[2J"))
        << printable(term_teardown_string(none));
}

} // namespace
