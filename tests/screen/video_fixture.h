#pragma once
// A fresh fake PC and the library's globals at their start-up values for every test, so
// that wn_init can run again; the screen buffers wn_init keeps are released afterwards.

#include "input/input.h"
#include "platform/fake.h"
#include "screen/screen.h"
#include "support/reset.h"
#include "window/window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class video_fixture : public ::testing::Test {
protected:
    void SetUp() override { reset_library_globals(); }
    void TearDown() override { reset_library_globals(); }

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
