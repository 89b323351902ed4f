/*
 * Exercises the simulated mouse driver through interrupt 33h, with the function number in ax and
 * the results read from the returned registers. Tests inject moves, presses and releases in screen
 * cells counted from 1, and the driver reports them in its own units counted from 0. Most tests
 * call function 0 first, which resets the driver, before they inject anything. Button counts and
 * motion are cleared by reading them, so the order of the calls matters.
 */
#include "platform/fake.h"

#include <gtest/gtest.h>

namespace {

pc_mouse_regs call(std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0, std::uint16_t dx = 0) {
    // pc_int33 changes the registers in place. Returning the whole set lets a test check several
    // results of one call, which matters where reading clears a count.
    pc_mouse_regs regs{.ax = ax, .bx = bx, .cx = cx, .dx = dx};
    pc_int33(&regs);
    return regs;
}

TEST(FakeMouse, DetectionFollowsTheSetUp) {
    fake_reset();
    EXPECT_TRUE(pc_dos_mousevector());
    EXPECT_EQ(call(0).ax, 0xFFFF);
    fake_reset({.mouse_vector = false, .mouse_reset = 0});
    EXPECT_FALSE(pc_dos_mousevector());
    EXPECT_EQ(call(0).ax, 0);
    // One and not two: fake_reset cleared the count from the earlier detection.
    EXPECT_EQ(fake_mouse_calls(0), 1u);
    EXPECT_EQ(fake_mouse_calls(3), 0u);
}

TEST(FakeMouse, PressAndReleaseCountersPerButtonWithPositions) {
    fake_reset();
    call(0);
    fake_mouse_press(0, 10, 5);
    fake_mouse_release(0, 12, 6);
    fake_mouse_press(0, 12, 6);
    fake_mouse_press(1, 80, 25); // releases the left button: its release was lost
    // Function 5 reports the count since the last query and the place of the latest press: column
    // 12 gives 11 * 8 = 88 and row 6 gives 5 * 8 = 40.
    pc_mouse_regs left = call(5, 0);
    EXPECT_EQ(left.ax, 0x02) << "status: the right button is down";
    EXPECT_EQ(left.bx, 2u);
    EXPECT_EQ(left.cx, 11 * 8);
    EXPECT_EQ(left.dx, 5 * 8);
    EXPECT_EQ(call(5, 0).bx, 0u) << "the count is reset by reading it";
    pc_mouse_regs released = call(6, 0);
    EXPECT_EQ(released.bx, 2u);
    EXPECT_EQ(released.cx, 79 * 8) << "the second release was counted at the right press";
    EXPECT_EQ(released.dx, 24 * 8);
    pc_mouse_regs right = call(5, 1);
    EXPECT_EQ(right.bx, 1u);
    EXPECT_EQ(right.cx, 632);
    EXPECT_EQ(right.dx, 192);
    EXPECT_EQ(call(5, 7).bx, 0u) << "no such button";
}

TEST(FakeMouse, ReleaseWithoutPressIsNotCounted) {
    fake_reset();
    call(0);
    fake_mouse_release(2, 3, 3);
    // The button was never down, so this release leaves no count behind.
    EXPECT_EQ(call(6, 2).bx, 0u);
    fake_mouse_press(2, 3, 3);
    EXPECT_EQ(call(3).bx, 0x04) << "middle button is bit 2";
}

TEST(FakeMouse, PositionAndRangesInDriverUnits) {
    fake_reset();
    call(0);
    fake_mouse_move(80, 25);
    pc_mouse_regs status = call(3);
    EXPECT_EQ(status.cx, 632);
    EXPECT_EQ(status.dx, 192);
    fake_mouse_move(200, -4); // off the screen: clamped
    status = call(3);
    EXPECT_EQ(status.cx, 632);
    EXPECT_EQ(status.dx, 0);
    // Ranges of 80 to 400 across and 16 to 40 down take effect at once: the pointer at 632, 0 is
    // pulled to 400, 16 without a move.
    call(7, 0, 400, 80); // given in either order
    call(8, 0, 16, 40);
    EXPECT_EQ(call(3).cx, 400);
    EXPECT_EQ(call(3).dx, 16);
    // 87 lies in the range and is rounded down to its cell at 80; 3 lies below the lower limit and
    // becomes 16.
    call(4, 0, 87, 3);
    EXPECT_EQ(call(3).cx, 80) << "to the cell it falls in";
    EXPECT_EQ(call(3).dx, 16);
    call(0);
    fake_mouse_move(1, 1);
    EXPECT_EQ(call(3).cx, 0) << "a reset restores the full range";
}

TEST(FakeMouse, FortyColumnCellsAreSixteenUnitsWide) {
    fake_reset({.mode = 1});
    call(0);
    fake_mouse_move(40, 25);
    EXPECT_EQ(call(3).cx, 39 * 16);
    // 100 falls in the seventh cell, which starts at 6 * 16 = 96.
    call(4, 0, 100, 100);
    EXPECT_EQ(call(3).cx, 96);
}

TEST(FakeMouse, SgrReportsThroughTheDecoderAreClamped) {
    fake_reset();
    call(0);
    // A final M is a press and a final m a release. Column 300 and row -2 are brought to 80 and 1
    // before conversion, hence 632 and 0.
    fake_push_bytes("\x1b[<0;300;-2M\x1b[<0;300;-2m");
    pc_mouse_regs pressed = call(5, 0);
    EXPECT_EQ(pressed.bx, 1u);
    EXPECT_EQ(pressed.cx, 632);
    EXPECT_EQ(pressed.dx, 0);
    EXPECT_EQ(call(6, 0).bx, 1u);
}

TEST(FakeMouse, ShowHideCounterAndTextCursor) {
    fake_reset();
    call(0);
    EXPECT_FALSE(fake_mouse_cursor_shown());
    call(1);
    EXPECT_TRUE(fake_mouse_cursor_shown());
    // If this second show counted, the single hide below would leave the cursor visible.
    call(1); // never above shown
    call(2);
    EXPECT_FALSE(fake_mouse_cursor_shown());
    // The cursor is now hidden twice, so the next show cancels one hide and the one after it makes
    // the cursor visible.
    call(2);
    call(1);
    EXPECT_FALSE(fake_mouse_cursor_shown()) << "two hides need two shows";
    call(1);
    EXPECT_TRUE(fake_mouse_cursor_shown());
    call(0);
    EXPECT_FALSE(fake_mouse_cursor_shown());
}

TEST(FakeMouse, MotionCountersInMickeys) {
    fake_reset();
    call(0);
    fake_mouse_move(1, 1);
    // Reads and discards the motion so far, so the next result covers just the move from 1, 1 to
    // 3, 2.
    call(11);
    fake_mouse_move(3, 2);
    pc_mouse_regs motion = call(11);
    EXPECT_EQ(motion.cx, 16) << "8 mickeys per 8 units across";
    EXPECT_EQ(motion.dx, 16) << "16 mickeys per 8 units down";
    EXPECT_EQ(call(11).cx, 0);
    fake_mouse_move(1, 1);
    // Motion to the left is negative but travels in an unsigned register: -16 comes back as
    // 0xFFF0.
    EXPECT_EQ(static_cast<std::int16_t>(call(11).cx), -16);
    // Function 15 sets the mickeys per 8 units, across and down. One cell each way now gives 16
    // and 8.
    call(15, 0, 16, 8);
    fake_mouse_move(2, 2);
    motion = call(11);
    EXPECT_EQ(motion.cx, 16);
    EXPECT_EQ(motion.dx, 8);
}

TEST(FakeMouse, IdlePollsWaitASliceAndScheduledActionsArrive) {
    fake_reset();
    call(0);
    fake_mouse_press(0, 5, 5, 100);
    std::uint16_t presses = 0;
    // The loop ends only because fruitless polls move the clock. The last wait stops exactly at
    // the press, at 100 ms.
    while (presses == 0) {
        presses = call(5, 0).bx;
    }
    EXPECT_EQ(fake_now_ms(), 100u);
    EXPECT_GT(fake_mouse_calls(5), 5u);
}

} // namespace
