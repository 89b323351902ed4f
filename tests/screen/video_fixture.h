#pragma once
// A fresh fake PC and the screen layer's globals at their start-up values for every test,
// so that wn_init can run again; the screen buffers wn_init keeps are released afterwards.

#include "input/input.h"
#include "platform/fake.h"
#include "screen/screen.h"
#include "window/window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

inline void reset_screen_globals() {
    if (freeze_buffer != nullptr) {
        wn_free(freeze_buffer);
    }
    if (startup_screen != nullptr) {
        wn_free(startup_screen);
    }
    physical_columns = 80;
    physical_rows = 25;
    update_method = DMA;
    screen_lines = 0;
    snow_check = 0;
    snow_chunk = 150;
    active_page = 0;
    cursor_start = 2;
    cursor_end = 1;
    cursor_visible = 1;
    video_ram = draw_target = freeze_buffer = startup_screen = nullptr;
    freeze_count = 0;
    default_boxchars = nullptr;
    alloc_count = 0;
    mouse_installed = 0;
    active_wdw = first_wdw = last_wdw = NO_WINDOW;
    report_errors = 1;
    prev_click = 0;
    prev_x = prev_y = 0;
    mouse_timeout = mouse_sensitivity = 15;
    idle_function = nullptr;
    mouse_x_range = 640;
    mouse_y_range = 200;
    wn_malloc_fail_nth(0);
}

class video_fixture : public ::testing::Test {
protected:
    void SetUp() override { reset_screen_globals(); }
    void TearDown() override {
        for (auto& entry : wdw) {
            entry = nullptr;
        }
        reset_screen_globals();
    }

    // A fake PC with this set-up, wn_init run under the given method.
    void start(const fake_setup& setup = {}, std::uint8_t method = DMA) {
        fake_reset(setup);
        update_method = method;
        ASSERT_EQ(wn_init(), 0);
        fake_clear_console_output();
    }
};

// Cells from (character, attribute) pairs given as a string of characters and one
// attribute for all of them.
inline std::vector<std::uint8_t> cells_of(const std::string& text, std::uint8_t attr) {
    std::vector<std::uint8_t> cells;
    for (char ch : text) {
        cells.push_back(static_cast<std::uint8_t>(ch));
        cells.push_back(attr);
    }
    return cells;
}

inline std::int16_t byte_count(const std::vector<std::uint8_t>& cells) {
    return static_cast<std::int16_t>(cells.size());
}
