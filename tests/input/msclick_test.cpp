#include "mouse_fixture.h"

#include <string>
#include <vector>

namespace {

enum class act { press, release, move, key };

struct action {
    act what;
    int column;
    int row;
    std::uint32_t after_ms; // from the start of the call
    int button = 0;
};

// One ms_click call: what happens while it runs and what it must report.
struct call {
    std::vector<action> actions;
    std::int16_t result;
    int column = 0; // expected cell of the position; 0: not checked
    int row = 0;
};

struct click_case {
    const char* name;
    std::int16_t prev_before;
    std::vector<call> calls;
    std::int16_t button = 1;
};

void schedule(const action& a) {
    std::uint32_t at = fake_now_ms() + a.after_ms;
    switch (a.what) {
    case act::press: fake_mouse_press(a.button, a.column, a.row, at); break;
    case act::release: fake_mouse_release(a.button, a.column, a.row, at); break;
    case act::move: fake_mouse_move(a.column, a.row, at); break;
    case act::key: fake_push_key(0x1E61, at); break;
    }
}

using click_reader = mouse_fixture;

TEST_F(click_reader, ClassifiesScriptedActions) {
    const click_case cases[] = {
        {"click: one press and one release, release position",
         0,
         {{{{act::press, 10, 5, 0}, {act::release, 12, 6, 20}}, CLICK, 12, 6}}},
        {"double click",
         0,
         {{{{act::press, 10, 5, 0}, {act::release, 10, 5, 20}, {act::press, 11, 5, 40}, {act::release, 11, 5, 60}},
           DOUBLE_CLICK,
           11,
           5}}},
        {"press, hold with the current position, release",
         0,
         {{{{act::press, 10, 5, 0}}, PRESS, 10, 5},
          {{{act::move, 20, 8, 0}}, HOLDING, 20, 8},
          {{}, HOLDING, 20, 8},
          {{{act::release, 21, 8, 0}}, RELEASE, 21, 8},
          {{}, 0}}},
        {"a key during the window ends it with 0", CLICK, {{{{act::press, 10, 5, 0}, {act::key, 0, 0, 20}}, 0}}},
        {"nothing at all", CLICK, {{{}, 0}}},
        {"button found up after a press", PRESS, {{{{act::move, 3, 4, 0}}, RELEASE, 3, 4}}},
        {"button found up after holding", HOLDING, {{{{act::move, 3, 4, 0}}, RELEASE, 3, 4}}},
        {"two presses and one release fit no class",
         0,
         {{{{act::press, 1, 1, 0}, {act::release, 1, 1, 20}, {act::press, 1, 1, 40}}, 0}}},
        {"the left-button reader ignores the right button",
         0,
         {{{{act::press, 9, 9, 0, 1}, {act::release, 9, 9, 20, 1}}, 0}}},
        {"a right-button reader watches the right button",
         0,
         {{{{act::press, 9, 9, 0, 1}}, PRESS, 9, 9}, {{}, HOLDING, 9, 9}},
         2},
    };
    for (const auto& c : cases) {
        fake_reset();
        prev_click = c.prev_before;
        std::int16_t expected_prev = c.prev_before;
        int step = 0;
        for (const call& k : c.calls) {
            ++step;
            for (const action& a : k.actions) {
                schedule(a);
            }
            std::uint16_t x = 0xFFFF;
            std::uint16_t y = 0xFFFF;
            std::int16_t result = ms_click(c.button, 15, &x, &y);
            std::string where = std::string(c.name) + ", call " + std::to_string(step);
            EXPECT_EQ(result, k.result) << where;
            if (k.result != 0) {
                expected_prev = k.result;
            }
            EXPECT_EQ(prev_click, expected_prev) << where;
            if (k.column != 0) {
                EXPECT_EQ(x, driver_x(k.column)) << where;
                EXPECT_EQ(y, driver_y(k.row)) << where;
                EXPECT_EQ(prev_x, x) << where;
                EXPECT_EQ(prev_y, y) << where;
            }
        }
    }
}

TEST_F(click_reader, DoubleClickIsReportedWithoutWaitingForTheWindow) {
    fake_mouse_press(0, 4, 4, 0);
    fake_mouse_release(0, 4, 4, 30);
    fake_mouse_press(0, 4, 4, 60);
    fake_mouse_release(0, 4, 4, 90);
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    EXPECT_EQ(ms_click(1, 15, &x, &y), DOUBLE_CLICK);
    EXPECT_LT(fake_now_ms(), 90u + 55u) << "well before the 3-tick window after the release";
}

TEST_F(click_reader, WindowIsAFifthOfTheTimeoutInTicks) {
    struct window_case {
        std::int16_t timeout;
        std::uint32_t ticks; // until the reader gives up: the window, then the next tick
    };
    const window_case cases[] = {{-1, 1}, {4, 1}, {5, 2}, {15, 4}, {50, 11}};
    for (const auto& c : cases) {
        fake_reset();
        fake_advance_ms(1); // off a tick boundary
        std::uint32_t start = bios_ticks();
        std::uint16_t x = 0;
        std::uint16_t y = 0;
        EXPECT_EQ(ms_click(1, c.timeout, &x, &y), 0) << "timeout " << c.timeout;
        EXPECT_EQ(bios_ticks() - start, c.ticks) << "timeout " << c.timeout;
    }
}

// The tick count turns negative as a signed number at 2^31 and wraps to 0 at 2^32; the
// window is the same few ticks across either point.
TEST_F(click_reader, WindowHoldsWhereTheTickCountTurnsOver) {
    for (std::uint64_t turn : {1ull << 31, 1ull << 32}) {
        fake_reset();
        const std::uint64_t last_tick = turn - 1;
        std::uint64_t ms = (last_tick * 10000 + 181) / 182; // first ms of that tick
        for (; ms > 0x40000000; ms -= 0x40000000) {
            fake_advance_ms(0x40000000);
        }
        fake_advance_ms(static_cast<std::uint32_t>(ms));
        const std::uint32_t start = bios_ticks();
        ASSERT_EQ(start, static_cast<std::uint32_t>(last_tick));
        fake_mouse_press(0, 4, 4);
        fake_mouse_release(0, 5, 4);
        std::uint16_t x = 0;
        std::uint16_t y = 0;
        EXPECT_EQ(ms_click(1, 15, &x, &y), CLICK) << "tick " << last_tick;
        EXPECT_EQ(static_cast<std::uint32_t>(bios_ticks() - start), 4u) << "tick " << last_tick;
    }
}

TEST_F(click_reader, EachPressOrReleaseRestartsTheWindow) {
    // A one-tick window: the press's window closes at tick 2 (about 110 ms), the release
    // at 100 ms falls in it and opens a new one.
    fake_mouse_press(0, 4, 4, 0);
    fake_mouse_release(0, 4, 4, 100);
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    EXPECT_EQ(ms_click(1, 5, &x, &y), CLICK);
}

} // namespace

// The reader polls the driver's counts, then the keyboard, then the button state; a release
// may come in during any of these waits. Whenever it comes, it is reported once, and the
// next press of the button reads as a press, not as a click made of it and that release.
TEST_F(click_reader, ReleaseAfterAHoldIsReportedOnceWheneverItComes) {
    for (std::uint32_t delay = 0; delay < 120; ++delay) {
        fake_reset();
        prev_click = 0;
        std::uint16_t x = 0;
        std::uint16_t y = 0;
        fake_mouse_press(0, 5, 5);
        ASSERT_EQ(ms_click(1, 15, &x, &y), PRESS) << "delay " << delay;
        fake_mouse_release(0, 6, 5, fake_now_ms() + delay);
        std::int16_t click = HOLDING;
        while (click == HOLDING) {
            click = ms_click(1, -1, &x, &y);
        }
        EXPECT_EQ(click, RELEASE) << "delay " << delay;
        EXPECT_EQ(x, driver_x(6)) << "delay " << delay;
        fake_mouse_press(0, 7, 5);
        EXPECT_EQ(ms_click(1, 15, &x, &y), PRESS) << "delay " << delay;
    }
}
