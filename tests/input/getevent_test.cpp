#include "mouse_fixture.h"

#include <vector>

namespace {

struct idle_log {
    int calls = 0;
    void* record = nullptr;
};
// Global because count_idle is a plain function with no object of its own; SetUp clears it before
// each test.
idle_log idle;

void count_idle(void* record) {
    ++idle.calls;
    idle.record = record;
}

class event_polling : public mouse_fixture {
protected:
    void SetUp() override {
        mouse_fixture::SetUp();
        idle = {};
    }
    // Only its address matters: get_event hands it to the idle function.
    int record = 0;
};

TEST_F(event_polling, WithoutAMouseOnlyKeysComeAndTheDriverIsLeftAlone) {
    mouse_installed = 0;
    idle_function = count_idle;
    // The press is queued although no mouse is installed, so a look at the driver would find it.
    fake_mouse_press(0, 3, 3, 0);
    fake_push_key(0x4800, 500);
    EXPECT_EQ(get_event(&record), 0x4800);
    EXPECT_GT(idle.calls, 1) << "idle work runs on every pass";
    EXPECT_EQ(idle.record, &record);
    for (std::uint16_t function : {1, 2, 3, 5, 6}) {
        EXPECT_EQ(fake_mouse_calls(function), 0u) << "driver function " << function;
    }
}

TEST_F(event_polling, KeysComeBackAsTheBiosGivesThem) {
    for (std::uint16_t key : {0x1C0D, 0x011B, 0x3B00, 0x4A2D, 0x00E9}) {
        fake_push_key(key);
        EXPECT_EQ(get_event(&record), key);
    }
}

TEST_F(event_polling, AMouseActionIsEventTwentyTwoWithItsClass) {
    fake_mouse_press(0, 10, 5, 0);
    fake_mouse_release(0, 12, 6, 20);
    EXPECT_EQ(get_event(&record), 22);
    EXPECT_EQ(prev_click, CLICK);
    // The place is that of the release, not the press: driver_x(12) is 88 and driver_y(6) is 40.
    EXPECT_EQ(prev_x, driver_x(12));
    EXPECT_EQ(prev_y, driver_y(6));
    EXPECT_EQ(fake_mouse_calls(1), 1u);
    EXPECT_EQ(fake_mouse_calls(2), 1u);
    EXPECT_FALSE(fake_mouse_cursor_shown()) << "the mouse cursor shows only while waiting";
}

TEST_F(event_polling, AKeyDuringTheClickWindowWins) {
    // A marker that survives only if no mouse action is recorded on the way to the key.
    prev_click = RELEASE;
    fake_mouse_press(0, 10, 5, 0);
    fake_push_key(0x1E61, 30);
    EXPECT_EQ(get_event(&record), 0x1E61);
    EXPECT_EQ(prev_click, RELEASE);
}

TEST_F(event_polling, IdleWorkRunsBetweenMousePolls) {
    idle_function = count_idle;
    fake_push_key(0x3920, 2000);
    EXPECT_EQ(get_event(&record), 0x3920);
    EXPECT_GE(idle.calls, 2);
    EXPECT_LE(static_cast<unsigned>(idle.calls), fake_mouse_calls(5))
        << "one idle call per pass, each pass at least one look at the driver";
}

// A key can come in while the click reader classifies a held button. Over a range of
// arrival times the key is never lost: either it comes first, or the mouse event comes
// first and the key with the next call; and some arrival time gives the second order.
TEST_F(event_polling, AKeyWaitingBesideAMouseActionComesNext) {
    int mouse_first = 0;
    for (std::uint32_t offset = 1; offset <= 250; ++offset) {
        fake_reset();
        prev_click = 0;
        fake_mouse_press(0, 7, 7);
        std::uint16_t x = 0;
        std::uint16_t y = 0;
        // Takes the press itself, so that the button is already down and get_event finds a hold.
        ASSERT_EQ(ms_click(1, 15, &x, &y), PRESS);
        fake_push_key(0x1E61, fake_now_ms() + offset);
        std::uint16_t first = get_event(&record);
        if (first == 22) {
            EXPECT_EQ(prev_click, HOLDING) << "key after " << offset << " ms";
            // A key still to come at this moment does not count; only offsets where it was already
            // waiting show the second order.
            if (pc_dos_keywaiting()) {
                ++mouse_first;
                EXPECT_EQ(get_event(&record), 0x1E61) << "key after " << offset << " ms";
            }
        } else {
            EXPECT_EQ(first, 0x1E61) << "key after " << offset << " ms";
        }
    }
    EXPECT_GT(mouse_first, 0);
}

} // namespace

namespace {

// A wait for the user with nothing else to do sleeps until the input comes, however long
// that takes; a held button, a click being classified or idle work keep the polling, one
// pass for each window of the click reader, which it sleeps through.
TEST_F(event_polling, WaitingForTheUserSleepsInsteadOfPolling) {
    struct wait_case {
        const char* name;
        bool mouse;
        bool idle_work;
        bool sleeps;
    };
    for (wait_case c : {wait_case{"keyboard only", false, false, true}, wait_case{"with a mouse", true, false, true},
                        wait_case{"with idle work", true, true, false}}) {
        SCOPED_TRACE(c.name);
        fake_reset();
        mouse_installed = c.mouse ? 1 : 0;
        idle_function = c.idle_work ? count_idle : nullptr;
        const unsigned before = fake_waits();
        fake_push_key(0x1C0D, 60000);
        EXPECT_EQ(get_event(&record), 0x1C0D);
        EXPECT_EQ(fake_now_ms(), 60000u);
        const unsigned waits = fake_waits() - before;
        if (c.sleeps) {
            EXPECT_LE(waits, 30u) << "a minute's wait is a few wake-ups, not a poll every slice";
        } else {
            EXPECT_GE(waits, 60000u / 220) << "a pass for each click window";
            EXPECT_LE(waits, 60000u / 165 + 1) << "one wait for each window, no slices in it";
            EXPECT_GE(static_cast<unsigned>(idle.calls), waits) << "idle work on every pass";
        }
    }
}

// After a key the wait for the next is one sleep until it comes, with or without a
// mouse: the click reader's empty window is not waited out first.
TEST_F(event_polling, AfterAKeyTheWaitForTheNextIsOneSleep) {
    for (const bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "with a mouse" : "keyboard only");
        fake_reset();
        mouse_installed = mouse ? 1 : 0;
        prev_click = 0;
        fake_push_key(0x0F09, 0);
        fake_push_key(0x1C0D, 5000);
        EXPECT_EQ(get_event(&record), 0x0F09);
        const unsigned before = fake_waits();
        EXPECT_EQ(get_event(&record), 0x1C0D);
        EXPECT_EQ(fake_now_ms(), 5000u);
        EXPECT_EQ(fake_waits() - before, 1u);
    }
}

TEST_F(event_polling, AHeldButtonKeepsReportingWhileNothingNewComes) {
    fake_mouse_press(0, 4, 4, 0);
    EXPECT_EQ(get_event(&record), MOUSE_EVENT);
    EXPECT_EQ(prev_click, PRESS);
    const std::uint32_t then = fake_now_ms();
    // Nothing was queued since the press, so this report has to come from the button still being
    // down.
    EXPECT_EQ(get_event(&record), MOUSE_EVENT) << "a hold is reported without new input";
    EXPECT_EQ(prev_click, HOLDING);
    EXPECT_LT(fake_now_ms() - then, 1000u);
}

} // namespace
