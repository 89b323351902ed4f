/*
 * Checks the library's ANSI output path, where cells and cursor moves become escape sequences
 * instead of bytes in video memory. The fixture starts the library in ANSI mode, and the tests
 * compare the fake console's byte log with the exact sequences expected. Cells are passed as
 * character and attribute pairs, with lengths in bytes. While output is frozen, the same call
 * writes to the caller's buffer and sends nothing.
 */
#include "video_fixture.h"

namespace {

std::string esc(const std::string& rest) { return "\x1b[" + rest; }

class ansi_output : public video_fixture {
protected:
    void SetUp() override {
        video_fixture::SetUp();
        start({}, ANSI);
    }
};

TEST_F(ansi_output, InitSendsGreyOnBlackAndKeepsABlankBackground) {
    // SetUp has already started the library, so the fake and the globals are put back first and
    // the log holds just what this wn_init sends.
    fake_reset();
    reset_library_globals();
    update_method = ANSI;
    ASSERT_EQ(wn_init(), 0);
    EXPECT_EQ(fake_console_output(), esc("0;37;40m"));
    for (int i = 0; i < 80 * 25; ++i) {
        ASSERT_EQ(startup_screen[2 * i], 0) << "cell " << i;
        ASSERT_EQ(startup_screen[2 * i + 1], 15) << "cell " << i;
    }
}

TEST_F(ansi_output, SendsTheBytesOfARunExactly) {
    struct row_case {
        const char* name;
        std::int16_t column, row;
        std::vector<std::uint8_t> cells;
        std::string expected;
    };
    // A run starts as if 0x11 were the current colour, whatever the run before it ended with. That
    // is why 'a' and 'k' are sent without a colour sequence, while a change to another attribute
    // sends one.
    const row_case cases[] = {
        {"first cell blue on blue sends no colour",
         5,
         3,
         {'a', 0x11, 'b', 0x07},
         esc("3;5H") + "a" + esc("0;37;40m") + "b"},
        {"colour sent only when the pair changes",
         1,
         1,
         {'x', 0x4E, 'y', 0x4E, 'z', 0x1F},
         esc("1;1H") + esc("0;1;33;41m") + "xy" + esc("0;1;37;44m") + "z"},
        {"quirky table entries used as they stand",
         10,
         2,
         {'p', 0x86, 'q', 0x60},
         esc("2;10H") + esc("0;1;36;47m") + "p" + esc("0;1;30;46m") + "q"},
        {"character 0 goes out as a space", 1, 1, {0, 0x11, 'k', 0x11}, esc("1;1H") + " k"},
        {"a run across the row end lets the terminal wrap",
         79,
         4,
         {'1', 0x11, '2', 0x11, '3', 0x11},
         esc("4;79H") + "123"},
        {"the bottom-right cell and everything after it is skipped",
         78,
         25,
         {'r', 0x11, 's', 0x11, 't', 0x11, 'u', 0x11},
         esc("25;78H") + "rs"},
        {"a run at the bottom-right cell sends only the position", 80, 25, {'v', 0x2A}, esc("25;80H")},
    };
    // The bottom-right cell is held back because writing there would scroll the terminal. From
    // column 78 of row 25, r and s are sent, and t and u are dropped.
    for (const auto& c : cases) {
        fake_clear_console_output();
        EXPECT_EQ(v_putcells(c.cells.data(), draw_target, c.column, c.row, static_cast<std::int16_t>(c.cells.size())),
                  0);
        EXPECT_EQ(fake_console_output(), c.expected) << c.name;
    }
}

TEST_F(ansi_output, WritesNothingIntoTheBufferAndReadsNothing) {
    // The filler values 0xEE and 0x55 differ from the cell data, so a stray write would show.
    std::vector<std::uint8_t> buffer(4000, 0xEE);
    auto cells = cells_of("ab", 0x11);
    v_putcells(cells.data(), buffer.data(), 1, 1, byte_count(cells));
    EXPECT_EQ(buffer[0], 0xEE);

    std::vector<std::uint8_t> read(4, 0x55);
    v_getcells(video_ram, 1, 1, read.data(), 4);
    EXPECT_EQ(read, std::vector<std::uint8_t>(4, 0x55));
}

TEST_F(ansi_output, FrozenOutputGoesIntoTheBufferGiven) {
    std::vector<std::uint8_t> buffer(4000, 0xEE);
    auto cells = cells_of("ab", 0x11);
    freeze_count = 1;
    v_putcells(cells.data(), buffer.data(), 2, 1, byte_count(cells));
    EXPECT_EQ(fake_console_output(), "");
    // Column 2 of row 1 starts at byte 2, and two cells fill bytes 2 to 5.
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin() + 2, buffer.begin() + 6), cells);
}

TEST_F(ansi_output, GotoxySendsOneBasedRowThenColumn) {
    v_gotoxy(0, 0);
    // The arguments are column then row, counted from 0, so 79, 24 goes out as 25;80.
    v_gotoxy(79, 24);
    EXPECT_EQ(fake_console_output(), esc("1;1H") + esc("25;80H"));
}

} // namespace
