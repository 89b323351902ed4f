/*
 * Drives the keyboard, clock and DOS console calls of the platform layer against a simulated
 * machine, so timing is checked exactly and no real time passes. A test schedules keys or raw
 * bytes on the fake clock, calls the pc_ functions a program would use, then checks the keys, the
 * clock, the screen cells or the cursor. The fake's state is shared by the whole process, so each
 * test calls fake_reset before it sets anything up. Blocking calls move the clock forward, and a
 * program exit arrives as an exception.
 */
#include "platform/common/pc.h"
#include "platform/fake.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FakeKeyboard, KeysComeOutInOrderAndWaitingDoesNotRemoveThem) {
    fake_reset();
    // A key word holds the scan code in its high byte and the character in its low byte: 0x1E61 is
    // scan 0x1E with 'a', while 0x4800 is an arrow key with no character.
    fake_push_key(0x1E61);
    fake_push_key(0x4800);
    EXPECT_TRUE(pc_dos_keywaiting());
    EXPECT_TRUE(pc_dos_keywaiting());
    EXPECT_EQ(pc_kb_read(), 0x1E61);
    EXPECT_EQ(pc_kb_read(), 0x4800);
    EXPECT_EQ(fake_now_ms(), 0u);
}

// A loop of polls alone sleeps: every few polls one waits a slice, until the key is due.
TEST(FakeKeyboard, IdleTestsMoveTheClockBySlicesUntilAKeyIsDue) {
    fake_reset();
    fake_push_key(0x011B, 95);
    const unsigned waits = fake_waits();
    int polls = 0;
    while (!pc_dos_keywaiting()) {
        ++polls;
    }
    EXPECT_EQ(fake_now_ms(), 95u) << "the clock stops at the key's time";
    // Nine or ten waits for 95 ms put a slice at about 10 ms, with the last one cut short by the
    // key.
    EXPECT_GE(fake_waits() - waits, 9u);
    EXPECT_LE(fake_waits() - waits, 10u);
    EXPECT_LE(polls, 10 * (PC_POLLS_BEFORE_SLICE + 1));
    EXPECT_EQ(pc_kb_read(), 0x011B);
}

// The polls a loop makes between its own waits never sleep a slice as well.
TEST(FakeKeyboard, PollsBetweenWaitsGoStraightThrough) {
    fake_reset();
    fake_push_key(0x011B, 5000);
    for (int pass = 0; pass < 20; ++pass) {
        const unsigned waits = fake_waits();
        const std::uint32_t now = fake_now_ms();
        for (int poll = 0; poll < PC_POLLS_BEFORE_SLICE; ++poll) {
            ASSERT_FALSE(pc_dos_keywaiting());
        }
        EXPECT_EQ(fake_waits(), waits) << "pass " << pass;
        EXPECT_EQ(fake_now_ms(), now) << "pass " << pass;
        // This wait starts the poll count afresh; without it the next pass would reach the limit
        // and sleep a slice. Twenty passes of one tick each take about 1100 ms, well short of the
        // key at 5000.
        pc_wait_until_tick(pc_bios_ticks());
    }
}

struct tick_wait_row {
    const char* name;
    std::uint32_t ahead;    // the deadline, in ticks after the current one
    std::int32_t key_at_ms; // a key scheduled then; -1 none, 0 already waiting
    std::uint32_t end_ms;   // when the wait is over
    unsigned waits;
};

// One wait, to the first millisecond after the deadline's tick or to the input.
TEST(FakeKeyboard, WaitUntilATickSleepsOnceToTheDeadlineOrTheInput) {
    // A tick lasts about 54.925 ms and the wait runs to the end of the deadline's tick. Three
    // ticks on from tick 0 is tick 3, which ends at 4 x 54.925 = 219.7, so the first millisecond
    // after it is 220. One tick on gives 109.85, so 110.
    const tick_wait_row rows[] = {
        {"current tick", 0, -1, 55, 1}, {"three ticks on", 3, -1, 220, 1}, {"a key before", 3, 100, 100, 1},
        {"a key waiting", 3, 0, 1, 0},  {"a key after", 1, 500, 110, 1},
    };
    for (const tick_wait_row& row : rows) {
        fake_reset();
        fake_advance_ms(1); // tick 0 runs from 0 to 54 ms
        if (row.key_at_ms >= 0) {
            fake_push_key(0x1E61, static_cast<std::uint32_t>(row.key_at_ms));
        }
        const unsigned waits = fake_waits();
        pc_wait_until_tick(pc_bios_ticks() + row.ahead);
        EXPECT_EQ(fake_now_ms(), row.end_ms) << row.name;
        EXPECT_EQ(fake_waits() - waits, row.waits) << row.name;
    }
    fake_reset();
    // At 200 ms the current tick is 3, so the deadline one tick back is a real past tick and not a
    // value below zero.
    fake_advance_ms(200);
    const unsigned waits = fake_waits();
    pc_wait_until_tick(pc_bios_ticks() - 1);
    EXPECT_EQ(fake_waits(), waits) << "a deadline gone by";
    EXPECT_EQ(fake_now_ms(), 200u);
}

TEST(FakeKeyboard, ReadWaitsForTheNextScheduledKey) {
    fake_reset();
    fake_push_key(0x1C0D, 5000);
    EXPECT_EQ(pc_kb_read(), 0x1C0D);
    EXPECT_EQ(fake_now_ms(), 5000u);
    // With nothing left in the schedule a blocking read could never end, so the fake throws
    // instead of hanging the test.
    EXPECT_THROW(pc_kb_read(), fake_starved);
}

TEST(FakeKeyboard, RawBytesGoThroughTheDecoder) {
    fake_reset();
    fake_push_bytes("\x1b[1;5Da\x1b");
    EXPECT_EQ(pc_kb_read(), 0x7300);
    EXPECT_EQ(pc_kb_read(), 0x1E61);
    EXPECT_EQ(fake_now_ms(), 0u);
    // Esc may begin a sequence, so the decoder holds it until the default 25 ms have gone by with
    // no further byte.
    EXPECT_EQ(pc_kb_read(), 0x011B) << "a lone Esc, once its deadline has passed";
    EXPECT_EQ(fake_now_ms(), 25u);
}

TEST(FakeKeyboard, EscDelayIsTheGlobal) {
    fake_reset();
    pc_esc_delay_ms = 200;
    fake_push_bytes("\x1b");
    fake_push_bytes("x", 150);
    EXPECT_EQ(pc_kb_read(), 0x2D00) << "x came within 200 ms: Alt-x";
    fake_reset();
    // The reset also restores the delay, so a changed value can't leak into later tests. Now x at
    // 150 ms comes too late to join the Esc, and the two are read as separate keys.
    EXPECT_EQ(pc_esc_delay_ms, 25u);
    fake_push_bytes("\x1b");
    fake_push_bytes("x", 150);
    EXPECT_EQ(pc_kb_read(), 0x011B);
    EXPECT_EQ(pc_kb_read(), 0x2D78);
}

struct burst_row {
    const char* name;
    std::string unit;                // bytes typed again and again
    // May be shorter than the bytes of the unit: CR LF gives a single Enter, and a whole escape
    // sequence gives one key.
    std::vector<std::uint16_t> keys; // the keys one unit gives
    int repeats;
    bool bracketed; // inside bracketed-paste markers
};

// A paste of several times what the key buffer holds, in one burst: every key arrives, in
// order, wherever a read cuts the bytes.
TEST(FakeKeyboard, BurstLargerThanTheBufferArrivesWhole) {
    const std::vector<std::uint16_t> digits = {0x0B30, 0x0231, 0x0332, 0x0433, 0x0534,
                                               0x0635, 0x0736, 0x0837, 0x0938, 0x0A39};
    const std::vector<burst_row> rows = {
        {"digits", "0123456789", digits, 2000, false},
        {"digits in bracketed paste", "0123456789", digits, 2000, true},
        {"two-byte characters", "\xc3\xa9", {0x5682}, 6000, false},
        {"CR LF pairs in bracketed paste", "ab\r\n", {0x1E61, 0x3062, 0x1C0D}, 3000, true},
        {"arrow sequences", "\x1b[A", {0x4800}, 5000, false},
        {"kitty keys", "\x1b[97;5u", {0x1E01}, 5000, false},
    };
    for (const burst_row& row : rows) {
        fake_reset();
        std::string bytes = row.bracketed ? "\x1b[200~" : "";
        for (int i = 0; i < row.repeats; ++i) {
            bytes += row.unit;
        }
        bytes += row.bracketed ? "\x1b[201~" : "";
        fake_push_bytes(bytes);
        for (int i = 0; i < row.repeats; ++i) {
            for (const std::uint16_t key : row.keys) {
                ASSERT_EQ(pc_kb_read(), key) << row.name << ": unit " << i;
            }
        }
        // Nothing may be left over, so the closing paste marker must not turn into a key.
        EXPECT_FALSE(pc_dos_keywaiting()) << row.name;
    }
}

// The buffer filled in the middle of a sequence while the program was busy: the rest of it
// was not read yet, so the deadline cannot have passed for it.
TEST(FakeKeyboard, SequenceCutWhereTheBufferFilledWaitsForItsRest) {
    fake_reset();
    // The letters stop one short of PC_KEY_BUFFER_SIZE, so the Esc is the byte that reaches that
    // size and the rest of its sequence lies beyond it.
    fake_push_bytes(std::string(PC_KEY_BUFFER_SIZE - 1, 'a') + "\x1b[1;5Db");
    // Far longer than the 25 ms Esc delay. If this time counted against the Esc, the read after
    // the letters would give 0x011B and not Ctrl-Left.
    fake_advance_ms(1000);
    for (int i = 0; i < PC_KEY_BUFFER_SIZE - 1; ++i) {
        ASSERT_EQ(pc_kb_read(), 0x1E61) << i;
    }
    EXPECT_EQ(pc_kb_read(), 0x7300);
    EXPECT_EQ(pc_kb_read(), 0x3062);
    EXPECT_EQ(fake_now_ms(), 1000u);
}

TEST(FakeKeyboard, ReportedModifiersSetTheFlagWord) {
    fake_reset();
    fake_push_bytes("\x1b[1;5D");
    EXPECT_EQ(pc_kb_read(), 0x7300);
    // The sequence reports modifiers as one plus a bit mask: 5 - 1 = 4 is Ctrl, which is also 0x04
    // in the BIOS flags.
    EXPECT_EQ(pc_kb_flags() & 0x0F, 0x04);
    EXPECT_EQ(pc_kb_flags() & 0x0100, 0x0100) << "left Ctrl";
    // 195 - 1 = 194 = 2 + 64 + 128. The BIOS word has these at other bits: Alt 0x08, Caps Lock
    // 0x40 and Num Lock 0x20, together 0x68.
    fake_push_bytes("\x1b[99;195u"); // kitty: Alt, Caps Lock and Num Lock
    pc_kb_read();
    EXPECT_EQ(pc_kb_flags() & 0xFF, 0x68);
    fake_push_bytes("a");
    pc_kb_read();
    EXPECT_EQ(pc_kb_flags() & 0xFF, 0x60) << "locks stay until reported otherwise";
    fake_push_key(0x5200);
    // No read comes between, so the toggle shows while the Ins key is still queued.
    EXPECT_EQ(pc_kb_flags() & 0x80, 0x80) << "Ins toggles the insert state";
}

TEST(FakeConsole, GetchGivesExtendedKeysInTwoBytes) {
    fake_reset();
    fake_push_key(0x3B00);
    fake_push_key(0x1E61);
    // A zero character byte announces an extended key; the scan code is kept for the next call.
    EXPECT_EQ(pc_dos_getch(), 0);
    EXPECT_EQ(pc_dos_getch(), 0x3B);
    EXPECT_EQ(pc_dos_getch(), 'a');
    EXPECT_TRUE(fake_console_output().empty()) << "no echo";
}

TEST(FakeConsole, CtrlCIsTheBreak) {
    fake_reset();
    fake_push_console("\x03");
    try {
        pc_dos_getch();
        FAIL() << "no break";
    } catch (const fake_exit& end) {
        // 130 is the usual status for an interrupt, 128 + 2. Break and ordinary exit throw the
        // same type, so only the code tells them apart.
        EXPECT_EQ(end.code, 130);
    }
    fake_push_key(0x2E03);
    char line[8];
    EXPECT_THROW(pc_dos_readline(line, sizeof line), fake_exit);
    EXPECT_THROW(pc_dos_exit(3), fake_exit);
}

TEST(FakeConsole, ReadlineEchoesAndEdits) {
    fake_reset();
    // The backspace takes out the x, then c, d and e fill the five places; f, g and h are dropped,
    // and the line still ends only at the CR.
    fake_push_console("abx\bcdefgh\r");
    char line[6];
    EXPECT_EQ(pc_dos_readline(line, sizeof line), 5u);
    EXPECT_STREQ(line, "abcde") << "at most cap - 1 characters";
    EXPECT_EQ(fake_row_text(1).substr(0, 6), "abcde ");
    std::uint8_t row = 0, column = 0, start = 0, end = 0;
    fake_cursor(&row, &column, &start, &end);
    // The cursor counts rows from 0 but fake_row_text from 1, so this is the start of the line
    // below the typed text.
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 0);
    // Esc throws away what was typed so far, leaving only "yes".
    fake_push_console("zz\x1byes\r");
    EXPECT_EQ(pc_dos_readline(line, sizeof line), 3u);
    EXPECT_STREQ(line, "yes");
}

TEST(FakeConsole, TeletypeWritesAtTheCursorAndScrolls) {
    // Ten cells remain on the bottom row. The text wraps after "(Y)e" and scrolls once, and the CR
    // LF scrolls again, so the first part ends on row 23. The tab moves from column 1 to column 8.
    fake_reset({.cursor_row0 = 24, .cursor_column0 = 70, .screen_char = '.'});
    const std::string text = "Exit? (Y)es\tor\r\nnext";
    pc_dos_write(text.data(), text.size());
    EXPECT_EQ(fake_console_output(), text);
    EXPECT_EQ(fake_row_text(23).substr(70), "Exit? (Y)e");
    EXPECT_EQ(fake_row_text(24).substr(0, 12), "s       or  ");
    EXPECT_EQ(fake_row_text(25), "next" + std::string(76, ' '));
    EXPECT_EQ(fake_row_text(1), std::string(80, '.'));
    fake_clear_console_output();
    EXPECT_TRUE(fake_console_output().empty());
}

// Column and row count from 1, as in the sequences themselves; column 0 marks the row whose
// sequence is split over two writes.
struct ansi_row {
    const char* name;
    std::string bytes;
    int column;
    int row;
    std::uint8_t ch;
    std::uint8_t attr;
};

TEST(FakeConsole, AnsiDriverInterpretsTheLibrarysSequences) {
    // ANSI numbers blue 4 and red 1, while the attribute byte has them the other way round. Thus
    // 1;34;46 becomes bright blue 9 on cyan 3, or 0x39, and blink sets the top bit, as in 0x91.
    const std::vector<ansi_row> rows = {
        {"position then text", "\x1b[3;5HX", 5, 3, 'X', 0x07},
        {"grey on black", "\x1b[0;37;40mG", 1, 1, 'G', 0x07},
        {"bold black on black", "\x1b[0;1;30;40mB", 1, 1, 'B', 0x08},
        {"bright blue on cyan", "\x1b[0;1;34;46mC", 1, 1, 'C', 0x39},
        {"blink background", "\x1b[0;34;5;44mD", 1, 1, 'D', 0x91},
        {"underline has no colour", "\x1b[0;4;30;47mU", 1, 1, 'U', 0x70},
        {"reset", "\x1b[1;31m\x1b[0mR", 1, 1, 'R', 0x07},
        {"bottom right scrolls", "\x1b[25;80HZ", 80, 24, 'Z', 0x07},
        {"clamped position", "\x1b[99;99HQ", 80, 24, 'Q', 0x07},
        {"unknown sequence ignored", "\x1b[?25lK", 1, 1, 'K', 0x07},
        {"split writes", "\x1b[2", 0, 0, 0, 0},
    };
    for (const ansi_row& r : rows) {
        fake_reset({.screen_char = '.'});
        pc_dos_write(r.bytes.data(), r.bytes.size());
        if (r.column == 0) {
            // Completes the sequence begun by the first write, so the parser must keep its state
            // between calls.
            pc_dos_write(";2HS", 4);
            EXPECT_EQ(fake_cell_char(2, 2), 'S') << r.name;
            continue;
        }
        EXPECT_EQ(fake_cell_char(r.column, r.row), r.ch) << r.name;
        EXPECT_EQ(fake_cell_attr(r.column, r.row), r.attr) << r.name;
    }
}

TEST(FakeConsole, AnsiEraseSequences) {
    fake_reset({.screen_char = '.'});
    pc_dos_write("\x1b[2;3H\x1b[K", 9);
    EXPECT_EQ(fake_row_text(2), ".." + std::string(78, ' '));
    pc_dos_write("\x1b[44m\x1b[2J", 9);
    EXPECT_EQ(fake_row_text(1), std::string(80, ' '));
    // Erased cells take the current colours: blue background with the default grey gives 0x17.
    EXPECT_EQ(fake_cell_attr(40, 20), 0x17);
    // Starting at 9 makes the check below fail unless the cursor was really read back at the top
    // left corner, where 2J puts it.
    std::uint8_t row = 9, column = 9, start = 0, end = 0;
    fake_cursor(&row, &column, &start, &end);
    EXPECT_EQ(row + column, 0);
}

TEST(FakeConsole, MonochromeUnderline) {
    fake_reset({.mode = 7});
    pc_dos_write("\x1b[0;4;30;40mu", 13);
    // In mode 7 a foreground of 1 means underline, so here parameter 4 does show in the attribute,
    // unlike in the colour table above.
    EXPECT_EQ(fake_cell_attr(1, 1), 0x01);
}

} // namespace
