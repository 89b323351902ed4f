#pragma once
// Shared by the window and screen suites: a fresh 80 x 25 fake PC with the window system
// started on it, screen rows read back as UTF-8 text, and a stand-in for opening a window
// on top of the stacking list.

#include "platform/fake.h"
#include "screen/screen.h"
#include "support/reset.h"
#include "window/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

// Code page 437 as the tests write it: the line-drawing, shade and arrow glyphs the frames
// use, character 0 as a space, other bytes as themselves when printable, '?' otherwise.
inline std::string cp437_to_utf8(const std::string& bytes) {
    struct glyph {
        unsigned char byte;
        const char* text;
    };
    static constexpr glyph glyphs[] = {
        {0xC9, "╔"}, {0xBB, "╗"}, {0xBC, "╝"}, {0xC8, "╚"}, {0xCD, "═"}, {0xBA, "║"}, {0xCC, "╠"}, {0xB9, "╣"},
        {0xDA, "┌"}, {0xBF, "┐"}, {0xD9, "┘"}, {0xC0, "└"}, {0xC4, "─"}, {0xB3, "│"}, {0xC3, "├"}, {0xB4, "┤"},
        {0xC7, "╟"}, {0xB6, "╢"}, {0xD6, "╓"}, {0xB7, "╖"}, {0xBD, "╜"}, {0xD3, "╙"}, {0xB0, "░"}, {0xB1, "▒"},
        {0xB2, "▓"}, {0x1E, "▲"}, {0x1F, "▼"}, {0x10, "►"}, {0x11, "◄"}, {0x00, " "},
    };
    std::string text;
    for (unsigned char c : bytes) {
        auto g = std::find_if(std::begin(glyphs), std::end(glyphs), [c](const glyph& x) { return x.byte == c; });
        if (g != std::end(glyphs)) {
            text += g->text;
        } else {
            text += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
        }
    }
    return text;
}

// Columns `first`..`last` of a screen row.
inline std::string screen_text(int row, int first = 1, int last = 80) {
    return cp437_to_utf8(
        fake_row_text(row).substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1)));
}

// Every row of a screen area, for comparing a drawing as a whole.
inline std::string screen_block(int x1, int y1, int x2, int y2) {
    std::string block;
    for (int row = y1; row <= y2; ++row) {
        block += screen_text(row, x1, x2) + "\n";
    }
    return block;
}

// Puts a shown window on top of the stacking list and makes it the active one, as opening
// it does: the old active window gets the inactive frame colour and is redrawn in its
// place, what lies under the new one is saved and the new one drawn over it.
inline void open_on_top(std::uint16_t h) {
    window_rec* w = wdw[h];
    wn_putontop(h);
    if (window_rec* old = wn_window(active_wdw)) {
        old->frame_attr = inactive_frame_attr;
        std::uint16_t previous = active_wdw;
        active_wdw = NO_WINDOW;
        wn_refresh(previous, 0, 0, 0, 0, 0, 0);
    }
    active_wdw = h;
    w->frame_attr = active_frame_attr;
    w->hidden = 0;
    wn_saveunder();
    wn_draww(h);
}

// A fake PC whose screen starts as '.' in grey on black, the window system started on it,
// and a clean table. Teardown deletes every window and checks that every block allocated
// since set-up has been given back.
class windows_screen : public ::testing::Test {
protected:
    void SetUp() override {
        fake_setup setup;
        setup.screen_char = '.';
        fake_reset(setup);
        reset_library_globals();
        fake_clear_console_output();
        ASSERT_EQ(wn_init(), 0);
        take_kept_buffers();
        start_count = alloc_count;
    }

    void TearDown() override {
        for (std::uint16_t h = 0; h < NO_WINDOW; ++h) {
            if (wdw[h] != nullptr) {
                wn_delw(h);
            }
        }
        scr_freerect(active_save);
        active_save = nullptr;
        EXPECT_EQ(alloc_count, start_count) << "blocks left behind";
        reset_library_globals();
    }

    // Windows are created with the given geometry and default everything else.
    static std::uint16_t create(int x, int y, int columns, int rows, int border = 5, const char* name = nullptr,
                                int virtual_rows = 0, int virtual_columns = 0) {
        std::int16_t h = wn_createw(static_cast<std::uint16_t>(virtual_rows ? virtual_rows : rows + 2),
                                    static_cast<std::uint16_t>(virtual_columns ? virtual_columns : columns + 2),
                                    static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), 1, 1,
                                    static_cast<std::uint16_t>(rows), static_cast<std::uint16_t>(columns), 0,
                                    static_cast<std::uint16_t>(border), name, nullptr);
        EXPECT_GE(h, 0);
        return static_cast<std::uint16_t>(h);
    }

    // A failure report waits for a line, "Out of memory" for a key: this answers them.
    static void answer_prompts(int count = 1) {
        for (int i = 0; i < count; ++i) {
            fake_push_console("k\r");
        }
    }

    std::int16_t start_count = 0;

private:
    // The field and text buffers of the output operations are taken on first use and kept
    // until the reset; using them once here keeps them out of every test's count.
    static void take_kept_buffers() {
        std::uint16_t h = create(1, 1, 4, 1, 5);
        vs_puts(h, 0, 1, 1, 1, 7, 0, "");
        vs_putsmarkup(h, 0, 1, 1, 1, 7, 0, 15, 0, "");
        vs_printf(h, 0, 7, 0, "%s", "");
        wn_delw(h);
    }
};

// New windows without scroll bars, which would sit on the frame cells a test reads.
class windows_without_bars : public windows_screen {
protected:
    void SetUp() override {
        windows_screen::SetUp();
        default_scroll = 0;
    }

    void TearDown() override {
        default_scroll = 3;
        windows_screen::TearDown();
    }
};
