/*
 * Checks the ms_ calls against the fake mouse driver, along with the conversion of driver
 * coordinates to screen cells and the BIOS tick count. The fake_mouse_ calls act as the hand on
 * the mouse, the ms_ calls ask the driver, and the tests compare its answers or the number of
 * calls a driver function got. The fake takes places as 1-based cells, while the driver answers in
 * units of 8 per cell on the 80 x 25 screen.
 */
#include "mouse_fixture.h"

#include "platform/common/pc.h"

#include <string>
#include <vector>

namespace {

using mouse_driver = mouse_fixture;

TEST_F(mouse_driver, DetectionNeedsAVectorAndAnAnsweringReset) {
    struct detect_case {
        const char* name;
        bool vector;
        std::uint16_t reset;
        std::int16_t found;
        unsigned reset_calls;
    };
    // 0xFFFE shows that a nonzero answer is not enough for a driver to count as found.
    const detect_case cases[] = {
        {"driver present", true, 0xFFFF, 1, 1},
        {"0000:0000 vector: no reset call", false, 0xFFFF, 0, 0},
        {"reset answers 0", true, 0x0000, 0, 1},
        {"reset answers 0xFFFE", true, 0xFFFE, 0, 1},
    };
    for (const auto& c : cases) {
        fake_reset({.mouse_vector = c.vector, .mouse_reset = c.reset});
        EXPECT_EQ(ms_detect(), c.found) << c.name;
        EXPECT_EQ(fake_mouse_calls(0), c.reset_calls) << c.name;
    }
}

TEST_F(mouse_driver, StatusPositionAndCountsComeFromTheDriver) {
    ms_setpos(driver_x(30), driver_y(12));
    std::uint16_t buttons = 9;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    ms_status(&buttons, &x, &y);
    EXPECT_EQ(buttons, 0);
    EXPECT_EQ(x, driver_x(30));
    EXPECT_EQ(y, driver_y(12));

    fake_mouse_press(0, 5, 6);
    fake_mouse_release(0, 7, 8);
    fake_mouse_press(1, 9, 10);
    std::uint16_t status = 0;
    // Goes in as the button number, 0 left and 1 right, and comes back as the number of presses or
    // releases, so it must be set again before each call.
    std::uint16_t count = 0; // the left button
    ms_pressinfo(&status, &count, &x, &y);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(x, driver_x(5));
    EXPECT_EQ(y, driver_y(6));
    // Bit 1 is the right button; bit 0 is clear because the left one was released.
    EXPECT_EQ(status, 2) << "the right button is down";
    count = 0;
    ms_releaseinfo(&status, &count, &x, &y);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(x, driver_x(7));
    count = 0;
    ms_pressinfo(&status, &count, &x, &y);
    EXPECT_EQ(count, 0) << "reading the count clears it";
    count = 1;
    ms_pressinfo(&status, &count, &x, &y);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(x, driver_x(9));
}

TEST_F(mouse_driver, EveryOperationCallsItsDriverFunction) {
    std::uint16_t a = 0;
    std::uint16_t b = 0;
    std::uint16_t c = 0;
    std::int16_t dx = 0;
    std::int16_t dy = 0;
    struct call_case {
        unsigned function;
        void (*call)(std::uint16_t*, std::uint16_t*, std::uint16_t*, std::int16_t*, std::int16_t*);
    };
    const call_case cases[] = {
        {0, [](auto*, auto*, auto*, auto*, auto*) { ms_reset(); }},
        {1, [](auto*, auto*, auto*, auto*, auto*) { ms_show(); }},
        {2, [](auto*, auto*, auto*, auto*, auto*) { ms_hide(); }},
        {3, [](auto* p, auto* q, auto* r, auto*, auto*) { ms_status(p, q, r); }},
        {4, [](auto*, auto*, auto*, auto*, auto*) { ms_setpos(8, 8); }},
        {5, [](auto* p, auto* q, auto* r, auto*, auto*) { ms_pressinfo(p, q, r, p); }},
        {6, [](auto* p, auto* q, auto* r, auto*, auto*) { ms_releaseinfo(p, q, r, p); }},
        {7, [](auto*, auto*, auto*, auto*, auto*) { ms_xrange(0, 639); }},
        {8, [](auto*, auto*, auto*, auto*, auto*) { ms_yrange(0, 199); }},
        {9, [](auto* p, auto* q, auto* r, auto*, auto*) { ms_graphcursor(p, q, r); }},
        {10, [](auto*, auto*, auto*, auto*, auto*) { ms_textcursor(0, 0x77FF, 0x7700); }},
        {11, [](auto*, auto*, auto*, auto* x, auto* y) { ms_motion(x, y); }},
        {15, [](auto*, auto*, auto*, auto*, auto*) { ms_ratio(8, 16); }},
        {19, [](auto*, auto*, auto*, auto*, auto*) { ms_speed(64); }},
    };
    for (const auto& k : cases) {
        unsigned before = fake_mouse_calls(static_cast<std::uint16_t>(k.function));
        // The second pointer carries the button number into functions 5 and 6, and earlier calls
        // have written through it.
        a = b = c = 0;
        k.call(&a, &b, &c, &dx, &dy);
        EXPECT_EQ(fake_mouse_calls(static_cast<std::uint16_t>(k.function)), before + 1) << "function " << k.function;
    }
}

// What each call hands the driver shows in what the driver does next: ranges clamp the
// position, the masks shape the text cursor, the ratio scales the motion counters.
TEST_F(mouse_driver, ArgumentsReachTheDriverInTheirRegisters) {
    std::uint16_t buttons = 0;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    ms_xrange(80, 400);
    ms_yrange(16, 40);
    // Column 1 is x 0 and row 25 is y 192, both outside the ranges, so they come back as 80 and
    // 40.
    fake_mouse_move(1, 25);
    ms_status(&buttons, &x, &y);
    EXPECT_EQ(x, 80);
    EXPECT_EQ(y, 40);
    ms_xrange(0, 639);
    ms_yrange(0, 199);

    ms_textcursor(0, 0x1234, 0x5678);
    pc_pointer pointer = pc_mouse_pointer();
    EXPECT_EQ(pointer.screen_mask, 0x1234);
    EXPECT_EQ(pointer.cursor_mask, 0x5678);

    std::int16_t dx = 0;
    std::int16_t dy = 0;
    fake_mouse_move(1, 1);
    // Reading clears the counters, so this drops the motion up to cell 1,1.
    ms_motion(&dx, &dy);
    fake_mouse_move(3, 2);
    ms_motion(&dx, &dy);
    // Two columns are 16 units and one row is 8. The starting ratio gives 8 counts per 8 units
    // across and 16 per 8 down, hence 16 and 16. After ms_ratio(16, 8) the way back gives -16 * 16
    // / 8 = -32 and -8 * 8 / 8 = -8.
    EXPECT_EQ(dx, 16);
    EXPECT_EQ(dy, 16);
    ms_ratio(16, 8);
    fake_mouse_move(1, 1);
    ms_motion(&dx, &dy);
    EXPECT_EQ(dx, -32);
    EXPECT_EQ(dy, -8);
}

TEST_F(mouse_driver, ShowAndHideBalance) {
    ms_show();
    EXPECT_TRUE(fake_mouse_cursor_shown());
    ms_hide();
    EXPECT_FALSE(fake_mouse_cursor_shown());
}

TEST_F(mouse_driver, ConvertsDriverUnitsToCells) {
    struct convert_case {
        std::uint16_t columns, rows, x_range, x, y;
        std::uint16_t column, row;
    };
    // The expected column is x * columns / x_range, rounded down, plus 1: 639 * 40 / 640 is 39, so
    // column 40. With a range of 0 there is nothing to divide by, and x 5 gives column 6. The row
    // is y / 8 + 1, so 15 gives 2 and 16 gives 3.
    const convert_case cases[] = {
        {80, 25, 640, 639, 199, 80, 25}, {80, 25, 640, 0, 0, 1, 1},    {80, 25, 640, 8, 15, 2, 2},
        {80, 25, 640, 7, 16, 1, 3},      {40, 25, 640, 639, 8, 40, 2}, {40, 25, 640, 16, 0, 2, 1},
        {80, 25, 0, 5, 0, 6, 1},
    };
    for (const auto& c : cases) {
        physical_columns = c.columns;
        physical_rows = c.rows;
        mouse_x_range = c.x_range;
        std::uint16_t x = c.x;
        std::uint16_t y = c.y;
        kb_convertcoords(&x, &y);
        EXPECT_EQ(x, c.column) << "(" << c.x << ", " << c.y << ") on " << c.columns << " columns";
        EXPECT_EQ(y, c.row) << "(" << c.x << ", " << c.y << ") on " << c.columns << " columns";
    }
}

TEST_F(mouse_driver, TicksAreTheBiosCount) {
    std::uint32_t start = bios_ticks();
    fake_advance_ms(1000);
    EXPECT_EQ(bios_ticks() - start, pc_bios_ticks() - start);
    // The BIOS counts about 18.2 ticks a second, so 1000 ms spans 18 or 19 depending on where in a
    // tick it starts.
    EXPECT_GE(bios_ticks() - start, 18u);
    EXPECT_LE(bios_ticks() - start, 19u);
}

} // namespace

namespace {

TEST_F(mouse_driver, ThePointerShowsOnlyOnceTheMouseHasBeenUsed) {
    ms_show();
    EXPECT_FALSE(pc_mouse_pointer().shown) << "no mouse report yet: no pointer in mid-screen";
    fake_mouse_move(10, 5);
    pc_pointer pointer = pc_mouse_pointer();
    EXPECT_TRUE(pointer.shown);
    // pc_pointer counts cells from 0, so cell 10,5 is 9,4.
    EXPECT_EQ(pointer.column, 9);
    EXPECT_EQ(pointer.row, 4);
    ms_reset();
    ms_show();
    EXPECT_TRUE(pc_mouse_pointer().shown) << "a driver reset keeps what the terminal has shown";
    ms_hide();
}

} // namespace
