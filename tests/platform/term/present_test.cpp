#include "platform/term/term.h"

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
              "\\e[?2026h\\e[0m\\e[H\\e[2J\\e[93;44maaaa\\e[2Haaaa\\e[?25l\\e[?2026l");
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
              "\\e[?2026h\\e[0m\\e[37;40m\\e[H\\e[2J\\e[2Ga\\e[2;2H\\e[44m \\e[?25l\\e[?2026l");
    EXPECT_EQ(present(&display, frame), "");
    frame.cells[6] = {' ', 0x70};
    EXPECT_EQ(printable(present(&display, frame)), "\\e[?2026h\\e[30;47m \\e[?2026l") << "later frames alike";
}

// Where erasing leaves the terminal's own colours, which are no PC colours, every cell is sent.
TEST(Presenter, WithoutEraseInColourTheFirstFrameSendsEveryCell) {
    term_display display;
    const term_options plain_erase{.erase_in_colour = false};
    EXPECT_EQ(printable(present(&display, small_frame(' ', 0x07), plain_erase)),
              "\\e[?2026h\\e[0m\\e[H\\e[2J\\e[37;40m    \\e[2H    \\e[?25l\\e[?2026l");
}

// With the terminal's repeat, a run of one ASCII character is sent once and repeated, where
// that is shorter; a character sent in UTF-8 is not, as tmux repeats nothing after one.
TEST(Presenter, RunsOfOneCharacterAreRepeatedWhereTheTerminalCan) {
    term_frame frame;
    frame.columns = 16;
    frame.rows = 1;
    frame.cells.assign(16, {' ', 0x07});
    for (int c = 0; c < 10; ++c) {
        frame.cells[static_cast<std::size_t>(c)] = {'=', 0x07};
    }
    for (int c = 10; c < 14; ++c) {
        frame.cells[static_cast<std::size_t>(c)] = {'a', 0x07};
    }
    const term_options repeating{.repeat = true};
    term_display display;
    EXPECT_EQ(printable(present(&display, frame, repeating)),
              "\\e[?2026h\\e[0m\\e[37;40m\\e[H\\e[2J=\\e[9baaaa\\e[?25l\\e[?2026l")
        << "four a's are shorter than a repeat";
    term_frame box = frame;
    for (int c = 0; c < 10; ++c) {
        box.cells[static_cast<std::size_t>(c)] = {0xC4, 0x07};
    }
    std::string ten_lines;
    for (int c = 0; c < 10; ++c) {
        ten_lines += "\xE2\x94\x80";
    }
    term_display box_display;
    EXPECT_EQ(printable(present(&box_display, box, repeating)),
              "\\e[?2026h\\e[0m\\e[37;40m\\e[H\\e[2J" + ten_lines + "aaaa\\e[?25l\\e[?2026l")
        << "ten box characters go whole";
    term_display plain;
    EXPECT_EQ(printable(present(&plain, frame)),
              "\\e[?2026h\\e[0m\\e[37;40m\\e[H\\e[2J==========aaaa\\e[?25l\\e[?2026l")
        << "without the terminal's repeat, every cell goes";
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
    EXPECT_EQ(printable(present(&display, frame)), "\\e[?2026h\\e[HA..B\\e[11GC\\e[?2026l");
}

TEST(Presenter, AfterTheLastColumnThePositionIsNotTrusted) {
    term_display display;
    term_frame frame = small_frame();
    present(&display, frame);
    frame.cells[3].ch = 'x'; // last column of row 1
    frame.cells[4].ch = 'y'; // first of row 2
    EXPECT_EQ(printable(present(&display, frame)), "\\e[?2026h\\e[4Gx\\e[2Hy\\e[?2026l");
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
    EXPECT_EQ(printable(present(&display, frame)), "\\e[?2026h\\e[1;2Hx\\e[3;4Hy\\e[4Hz\\e[?2026l");
    frame.cells[15].ch = 'w'; // the last cell of the last row, along the row from z
    EXPECT_EQ(printable(present(&display, frame)), "\\e[?2026h\\e[4Gw\\e[?2026l");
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
    EXPECT_EQ(printable(present(&display, frame)), "\\e[?2026h\\e[Hz\\e[2;3H\\e[?2026l");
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
              "\\e[?2026h\\e[0m\\e[H\\e[2J\\e[1;37;44maaaa\\e[2Haaaa\\e[?25l\\e[?2026l");
    const look_row rows[] = {
        {"grey after white is not bold", 1, {'b', 0x17}, "\\e[?2026h\\e[1;2H\\e[22mb\\e[?2026l"},
        {"white again is bold only", 6, {'c', 0x1F}, "\\e[?2026h\\e[2;3H\\e[1mc\\e[?2026l"},
        {"still bold: nothing to change", 2, {'d', 0x1F}, "\\e[?2026h\\e[1;3Hd\\e[?2026l"},
        {"yellow is bold brown", 3, {'e', 0x1E}, "\\e[?2026h\\e[33me\\e[?2026l"},
        {"bright background is dark", 0, {'f', 0xCE}, "\\e[?2026h\\e[H\\e[41mf\\e[?2026l"},
        {"brown after yellow: bold off only", 4, {'g', 0x46}, "\\e[?2026h\\e[2H\\e[22mg\\e[?2026l"},
    };
    for (const look_row& row : rows) {
        frame.cells[static_cast<std::size_t>(row.index)] = row.cell;
        EXPECT_EQ(printable(present(&display, frame, eight)), row.bytes) << row.name;
    }
}

TEST(Presenter, WithoutColumnMovesEveryJumpIsAFullMove) {
    term_display display;
    term_frame frame;
    frame.columns = 12;
    frame.rows = 1;
    frame.cells.assign(12, {'.', 0x07});
    const term_options no_columns{.column_moves = false};
    present(&display, frame, no_columns);
    frame.cells[0].ch = 'A';
    frame.cells[10].ch = 'C';
    EXPECT_EQ(printable(present(&display, frame, no_columns)), "\\e[?2026h\\e[HA\\e[1;11HC\\e[?2026l");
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

TEST(TermStrings, PositionReport) {
    EXPECT_TRUE(term_has_position_report("\x1b[12;40R"));
    EXPECT_TRUE(term_has_position_report("abc\x1b[<0;1;1m\x1b[1;1R"));
    EXPECT_FALSE(term_has_position_report("\x1b[1;5"));
    EXPECT_FALSE(term_has_position_report("\x1b[R"));
    EXPECT_FALSE(term_has_position_report("R"));
}

} // namespace
