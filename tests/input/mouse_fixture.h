#pragma once
// A fresh fake PC with the mouse driver present and the library's globals at their
// start-up values; the screen is 80 x 25 without wn_init.

#include "input/input.h"
#include "platform/fake.h"
#include "screen/screen.h"
#include "support/reset.h"

#include <gtest/gtest.h>

class mouse_fixture : public ::testing::Test {
protected:
    void SetUp() override {
        fake_reset();
        reset_library_globals();
        mouse_installed = 1;
    }
    void TearDown() override { reset_library_globals(); }
};

// Driver coordinates of a 1-based cell on an 80 x 25 screen.
inline std::uint16_t driver_x(int column) { return static_cast<std::uint16_t>((column - 1) * 8); }
inline std::uint16_t driver_y(int row) { return static_cast<std::uint16_t>((row - 1) * 8); }
