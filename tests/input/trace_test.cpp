/*
 * Reads the trace back from the character cells of a tile and compares it with the lines that the
 * queue calls should write. Setup creates the window, points the trace globals at it and turns
 * tracing on last; traced calls then add lines, which lines() collects as strings. A queue line
 * holds a label, the word in hexadecimal and, for a pop, a name. The fake PC supplies the keys and
 * the clock for the delay tests.
 */
#include "input/input.h"
#include "own_queue.h"
#include "platform/fake.h"
#include "screen/screen.h"
#include "support/reset.h"
#include "window/window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A trace window whose tile is wide enough for the longest line, and a queue of our own.
struct TraceTest : ::testing::Test, OwnQueue {
    std::uint16_t window = NO_WINDOW;
    std::int16_t allocations = 0;

    void SetUp() override {
        fake_reset();
        reset_library_globals();
        wn_init();
        // Taken after wn_init, whose buffers stay, and before the window is made, which teardown
        // must give back.
        allocations = alloc_count;
        install();
        window = static_cast<std::uint16_t>(wn_createw(20, 80, 1, 1, 1, 1, 20, 78, 0, 5, nullptr, nullptr));
        trace_window = window;
        trace_fg = 14;
        trace_bg = 1;
        trace_on = 1;
    }
    void TearDown() override {
        // Tracing stops before the window goes, since trace_window still names it.
        trace_on = 0;
        wn_delw(window);
        EXPECT_EQ(alloc_count, allocations);
        // wn_init keeps two screen buffers, which the reset gives back; the next test's
        // wn_init makes new ones.
        reset_library_globals();
    }

    const tile_rec& tile() const { return *wdw[window]->tile[0]; }
    // Column and row count from 1, and a cell is two bytes: character, then attribute. In a tile
    // 80 columns wide, column 3 of row 2 starts at byte (80 + 2) * 2 = 164.
    std::uint8_t cell(int column, int row, int byte) const {
        return tile().vs[((row - 1) * tile().virtual_columns + column - 1) * 2 + byte];
    }
    // The rows of the tile that hold text, cut after their last written character.
    std::vector<std::string> lines() const {
        std::vector<std::string> rows;
        for (int r = 1; r <= tile().virtual_rows; ++r) {
            std::string text;
            for (int c = 1; c <= tile().virtual_columns; ++c)
                text += static_cast<char>(cell(c, r, 0));
            // In a row of zeros find_last_not_of gives npos, npos + 1 wraps to 0 and the whole
            // string goes. Blanks are kept, so a row of spaces does not end the scan.
            text.erase(text.find_last_not_of('\0') + 1);
            if (text.empty())
                break;
            rows.push_back(text);
        }
        return rows;
    }
    std::uint8_t line_attr(int row) const {
        // Labels are right-aligned, so leading blanks are skipped to reach the colour of real
        // text. The row must hold something other than blanks for the loop to stop within it.
        int c = 1;
        while (cell(c, row, 0) == ' ')
            ++c;
        return cell(c, row, 1);
    }
};

using Lines = std::vector<std::string>;

TEST_F(TraceTest, QueueOperationsWriteTheirLines) {
    db_push(0x1C0D);
    db_pop();
    db_priority(POSITION);
    db_push(3);
    db_pop();
    db_pop();
    db_pushw(0xF0000005);
    db_popw();
    db_priorityw(0x00010002);
    db_pop();
    db_pop();
    // 57 has a name, PREVIOUS; 58 has none and prints as alpha?, like the key word 1C0D.
    db_push(58);
    db_pop();
    db_push(57);
    db_pop();
    // Two pops from the empty queue leave no line: the flush line directly follows PREVIOUS.
    db_pop();
    db_popw();
    db_flushqueue();
    EXPECT_EQ(lines(), (Lines{
                           "           push word       1C0D",
                           "            pop word       1C0D               alpha?",
                           "       priority word         1B",
                           "           push word          3",
                           "            pop word         1B             POSITION",
                           "            pop word          3                value",
                           "          push dword   F0000005",
                           "           pop dword   F0000005                value",
                           "      priority dword      10002",
                           "            pop word          1         PRESS_BUTTON",
                           "            pop word          2              CONFIRM",
                           "           push word         3A",
                           "            pop word         3A               alpha?",
                           "           push word         39",
                           "            pop word         39             PREVIOUS",
                           "flushed queue",
                       }));
    EXPECT_EQ(tile().cursor_y, 17);
    EXPECT_EQ(tile().cursor_x, 1);
}

// The word after each of the three position codes is a value, even when it equals a
// position code itself; the word after such a value, and after a double word whose low
// half is a position code, is labelled by its own name.
TEST_F(TraceTest, OnlyTheWordAfterAPositionCodeIsAValue) {
    // Filled untraced, so that the tile holds only the pops.
    trace_on = 0;
    const std::uint16_t words[] = {POSITION_TOGGLE, 5, POSITION_CONFIRM, POSITION_TOGGLE, CONFIRM, POSITION, POSITION,
                                   POSITION,        9};
    for (std::uint16_t word : words)
        db_push(word);
    // The low half is 0x1B, POSITION, but the entry as a whole is not, so UP keeps its name.
    db_pushw(0x0001001B);
    db_push(UP);
    trace_on = 1;
    for (int i = 0; i < 9; ++i)
        db_pop();
    db_popw();
    db_pop();
    EXPECT_EQ(lines(), (Lines{
                           "            pop word         1C      POSITION_TOGGLE",
                           "            pop word          5                value",
                           "            pop word         1D     POSITION_CONFIRM",
                           "            pop word         1C                value",
                           "            pop word          2              CONFIRM",
                           "            pop word         1B             POSITION",
                           "            pop word         1B                value",
                           "            pop word         1B             POSITION",
                           "            pop word          9                value",
                           "           pop dword      1001B                value",
                           "            pop word          4                   UP",
                       }));
}

TEST_F(TraceTest, FailedOperationsSayTheyFailed) {
    trace_on = 0;
    // With 254 of 255 places taken, double words fail, one word still fits, and after it single
    // words fail too.
    for (int i = 0; i < 254; ++i)
        db_push(0);
    trace_on = 1;
    db_pushw(0x00010002);
    db_priorityw(0x00010002);
    db_push(1);
    db_push(7);
    db_priority(7);
    EXPECT_EQ(lines(), (Lines{
                           "   failed push dword      10002",
                           "failed priority dword      10002",
                           "           push word          1",
                           "    failed push word          7",
                           "failed priority word          7",
                       }));
}

TEST_F(TraceTest, SwitchingNamesTheRingThenTheIndices) {
    std::uint16_t other_ring[256];
    std::uint8_t other_head = 0;
    std::uint8_t other_tail = 0;
    db_switchqueue(&other_head, &other_tail, other_ring);
    char expected[120];
    // The addresses are known only at run time, so the expected line is built here. It names the
    // ring first although the call takes it last.
    std::snprintf(expected, sizeof expected, "switched queue: q:%p, h:%p, t:%p", static_cast<void*>(other_ring),
                  static_cast<void*>(&other_head), static_cast<void*>(&other_tail));
    EXPECT_EQ(lines(), (Lines{expected}));
    // Takes the library off the local queue before those variables go out of scope.
    install();
}

TEST_F(TraceTest, MacroLinesAreWhiteOnBlackAroundTheQueueLines) {
    // The words go to the front of the queue one by one, DOWN (5) then UP (4), so UP would be
    // popped first: a macro holds its words in reverse.
    const std::uint16_t words[] = {DOWN, UP};
    const macro_rec on_f1{.trigger = 0x3B00, .count = 2, .words = words};
    const macro_rec* const list[] = {&on_f1, nullptr};
    db_expandmacro(0x3B00, list);
    EXPECT_EQ(lines(), (Lines{
                           "               expanding macro 3B00",
                           "       priority word          5",
                           "       priority word          4",
                           "      macro expansion complete",
                       }));
    EXPECT_EQ(line_attr(1), line_attr(4));
    EXPECT_NE(line_attr(1), line_attr(2)) << "queue lines use the trace colours";
    EXPECT_EQ(line_attr(2), line_attr(3));
}

TEST_F(TraceTest, NegativeDelayWaitsForOneKeyUnderATileName) {
    trace_delay = -1;
    // The length is given because the text starts with a zero byte. That zero and the semicolon
    // form one extended key, so a single wait takes both and leaves y.
    fake_push_console(std::string_view("\0;y", 3));
    db_push(1);
    EXPECT_EQ(tile().name, nullptr);
    EXPECT_EQ(pc_dos_getch(), 'y') << "an extended key is read whole";

    // With y read, the fake has no key left and throws out of the wait, so the prompt is still the
    // tile's name.
    EXPECT_THROW(db_push(2), fake_starved);
    EXPECT_STREQ(tile().name, "Press any key");
}

TEST_F(TraceTest, PositiveDelayPausesOnTheClock) {
    trace_delay = 550;
    const std::uint32_t before = fake_now_ms();
    db_push(1);
    const std::uint32_t paused = fake_now_ms() - before;
    // The pause may overshoot by less than two steps of 55 ms, so it ends below 660.
    EXPECT_GE(paused, 550u);
    EXPECT_LT(paused, 550u + 2 * 55);

    // trace_delay is still 550, so only the waiting key can bring the pause below 55 ms.
    fake_push_key(0x1E61);
    const std::uint32_t again = fake_now_ms();
    db_push(2);
    EXPECT_LT(fake_now_ms() - again, 55u) << "a waiting key cuts the pause short";
}

TEST_F(TraceTest, NoTraceNoLines) {
    trace_on = 0;
    db_push(1);
    db_pop();
    db_flushqueue();
    EXPECT_EQ(lines(), Lines{});
}

} // namespace
