#pragma once
// A fresh fake PC with the mouse driver present and the polling globals at their start-up
// values; the screen is 80 x 25 without wn_init.

#include "input/input.h"
#include "platform/fake.h"
#include "screen/screen.h"

#include <gtest/gtest.h>

class mouse_fixture : public ::testing::Test {
protected:
    void SetUp() override {
        fake_reset();
        physical_columns = 80;
        physical_rows = 25;
        mouse_installed = 1;
        mouse_timeout = mouse_sensitivity = 15;
        idle_function = nullptr;
        prev_click = 0;
        prev_x = prev_y = 0;
        mouse_x_range = 640;
        mouse_y_range = 200;
    }
    void TearDown() override {
        mouse_installed = 0;
        idle_function = nullptr;
        physical_columns = 80;
        physical_rows = 25;
    }
};

// Driver coordinates of a 1-based cell on an 80 x 25 screen.
inline std::uint16_t driver_x(int column) { return static_cast<std::uint16_t>((column - 1) * 8); }
inline std::uint16_t driver_y(int row) { return static_cast<std::uint16_t>((row - 1) * 8); }
