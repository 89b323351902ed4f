#pragma once
// The viewer on a fresh 80 x 25 fake PC, over help files a test writes. A session is a
// script: each time the viewer waits for input, the next step runs (it may look at the
// screen and type a key), so every step sees the page its key acts on.

#include "dialog/dialog.h"
#include "platform/fake.h"
#include "screen/screen.h"
#include "support/reset.h"
#include "support/tempdir.h"
#include "viewer/viewer.h"
#include "window/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

// A help text file and the index mkindex would write for it: every line that starts with
// ^ and a number is a node header.
inline std::string index_of(const std::string& text) {
    std::string index;
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t end = text.find('\n', position);
        end = end == std::string::npos ? text.size() : end + 1;
        if (text[position] == '^' && position + 1 < text.size() &&
            std::isdigit(static_cast<unsigned char>(text[position + 1]))) {
            index += std::to_string(std::stoul(text.substr(position + 1))) + "," + std::to_string(position) + "\n";
        }
        position = end;
    }
    return index + "end of index\n";
}

class viewer_fixture : public ::testing::Test {
protected:
    temp_dir dir;
    std::string text_name;
    std::string index_name;
    std::vector<std::function<void()>> steps;
    std::size_t next_step = 0;
    std::int16_t start_count = 0;
    bool start_in_setup = true; // false: the test starts the viewer itself

    void SetUp() override {
        reset_library_globals();
        fake_reset();
        help_count = 0;
        help_depth = 0;
        text_name = dir.path("help.txt");
        index_name = dir.path("help.idx");
        if (start_in_setup) {
            help_setcolors();
            help_start(text_name.c_str(), index_name.c_str());
        }
        current = this;
        idle_function = [](void*) { current->step(); };
        start_count = live_blocks();
    }

    void TearDown() override {
        for (std::uint16_t h = 0; h < NO_WINDOW; ++h) {
            if (wdw[h] != nullptr) {
                wn_delw(h);
            }
        }
        current = nullptr;
        help_textfile = help_indexfile = nullptr;
        reset_library_globals();
    }

    void write_help(const std::string& text) {
        dir.write("help.txt", text);
        dir.write("help.idx", index_of(text));
    }

    // Steps run one per wait; a step that types nothing lets the next wait run the next.
    void then(std::function<void()> step) { steps.push_back(std::move(step)); }
    void type(std::uint16_t key) {
        then([key] { fake_push_key(key); });
    }
    void click(int column, int row) {
        then([column, row] {
            fake_mouse_press(0, column, row);
            fake_mouse_release(0, column, row, fake_now_ms() + 20);
        });
    }
    // Blocks in use, not counting the output buffers the library keeps between calls.
    static std::int16_t live_blocks() {
        vs_freefieldbuffers();
        vs_freetextbuffer();
        return alloc_count;
    }
    bool script_done() const { return next_step == steps.size(); }

    // The text of a screen row, and of the active window's name.
    static std::string row(int r) { return fake_row_text(r); }
    static std::string window_name() {
        const window_rec* w = wn_window(active_wdw);
        return w != nullptr && w->name != nullptr ? w->name : "";
    }
    // The screen column where `text` starts on row r, 0 when it is not there.
    static int column_of(int r, const std::string& text) {
        std::size_t at = row(r).find(text);
        return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
    }

private:
    static inline viewer_fixture* current = nullptr;
    void step() {
        if (next_step < steps.size()) {
            steps[next_step++]();
        }
    }
};

// The cells of the help window's interior shown as the current question (black on grey),
// in screen order: the caption of the current button.
inline std::string current_text() {
    std::string out;
    for (int r = 1; r <= 25; ++r) {
        for (int c = 1; c <= 80; ++c) {
            std::uint8_t ch = fake_cell_char(c, r);
            bool frame = ch >= 0xB3 && ch <= 0xDA;
            if (fake_cell_attr(c, r) == 0x70 && !frame) {
                out += static_cast<char>(fake_cell_char(c, r));
            }
        }
    }
    return out;
}
