#pragma once
// A fresh 80 x 25 fake PC with the window system started, a queue of the test's own and
// no scroll bars on new windows. A test declares its questions, then a `test_dialog` over
// them; teardown deletes every window and checks that every block is back and that nothing
// was reported.

#include "dialog/dbparts.h"
#include "dialog/dialog.h"
#include "input/own_queue.h"
#include "list/list.h"
#include "platform/fake.h"
#include "screen/screen.h"
#include "support/windows_screen.h"
#include "window/window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Every pair its own foreground on black, so that an attribute names the pair: title 1,
// label 2, idle 3, idle unavailable 4, current unavailable 5, current 6, hot C, editing E.
inline constexpr std::uint8_t pair_colors[16] = {0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 12, 0, 14};
// The viewer's colours: labels and idle buttons white on black, the current question black
// on grey, hot letters red on black.
inline constexpr std::uint8_t viewer_colors[16] = {7, 0, 0, 15, 0, 15, 7, 0, 7, 0, 7, 0, 0, 4, 7, 0};

// Keys as the BIOS gives them.
enum : std::uint16_t {
    KEY_ENTER = 0x1C0D,
    KEY_ESC = 0x011B,
    KEY_TAB = 0x0F09,
    KEY_SHIFT_TAB = 0x0F00,
    KEY_SPACE = 0x3920,
    KEY_PAD_MINUS = 0x4A2D,
    KEY_CTRL_HOME = 0x7700,
    KEY_CTRL_END = 0x7500,
};

// The answers a dialog's questions hold belong to the application, which frees them when
// it is done with the dialog, with the lists the library made for them; this does it when the test's dialog goes out of
// scope (which must be before its questions do).
inline void free_answers(dialog_box* db) {
    for (int i = 0; db->questions != nullptr && db->questions[i] != nullptr; ++i) {
        void* q = db->questions[i];
        char** answer = db_qtype(q) == FILL_IN        ? &static_cast<fill_in*>(q)->answer
                        : db_qtype(q) == FILL_IN_LIST ? &static_cast<fill_in_list*>(q)->answer
                                                      : nullptr;
        if (answer != nullptr && *answer != nullptr) {
            wn_free(*answer);
            *answer = nullptr;
        }
    }
    db_freestorage(db, &db->storage);
    db_freelists(db);
}

// A framed dialog whose frame's top-left corner is at (x, y) and whose interior and
// virtual screen are rows x columns; the questions are the caller's, ended by null.
struct test_dialog {
    dialog_box db;

    test_dialog(void** questions, std::uint8_t* available, std::int16_t x = 1, std::int16_t y = 1,
                std::int16_t rows = 10, std::int16_t columns = 40, const std::uint8_t* colors = pair_colors) {
        db_setdefaults(&db);
        db.handle = NO_WINDOW;
        db.questions = questions;
        db.available = available;
        db.colors = colors;
        db.virtual_rows = rows;
        db.virtual_columns = columns;
        db.physical_x = x;
        db.physical_y = y;
        db.rows = rows;
        db.columns = columns;
        db.shading = 5;
        db.clear_fg = 7;
        db.clear_bg = 0;
    }
    ~test_dialog() {
        free_answers(&db);
        if (wn_window(db.handle) != nullptr) {
            wn_delw(db.handle);
        }
    }
    test_dialog(const test_dialog&) = delete;
    test_dialog& operator=(const test_dialog&) = delete;
};

class dialog_fixture : public ::testing::Test {
protected:
    OwnQueue own_queue;
    std::int16_t start_count = 0;

    void SetUp() override {
        fake_reset({.screen_char = '.'});
        std::fill(std::begin(wdw), std::end(wdw), nullptr);
        active_wdw = first_wdw = last_wdw = NO_WINDOW;
        zoomed = 0;
        freeze_count = 0;
        update_method = DMA;
        active_save = nullptr;
        report_errors = 1;
        button_value = 0;
        ASSERT_EQ(wn_init(), 0);
        default_scroll = 0;
        own_queue.install();
        take_kept_buffers();
        fake_clear_console_output();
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
        EXPECT_EQ(fake_console_output(), "") << "something was reported";
        default_scroll = 3;
        wn_free(freeze_buffer);
        wn_free(startup_screen);
        freeze_buffer = startup_screen = nullptr;
    }

    // Attributes of columns from..to of a row: one hex digit per cell for its foreground
    // when the background is black, else '?'.
    static std::string attrs(int row, int from, int to) {
        std::string out;
        for (int c = from; c <= to; ++c) {
            std::uint8_t a = fake_cell_attr(c, row);
            out += a >> 4 != 0 ? '?' : "0123456789ABCDEF"[a & 0x0F];
        }
        return out;
    }

    // The hardware cursor, 1-based.
    static std::pair<int, int> cursor() {
        std::uint8_t row0 = 0, column0 = 0, start = 0, end = 0;
        fake_cursor(&row0, &column0, &start, &end);
        return {column0 + 1, row0 + 1};
    }

    static void queue_words(std::initializer_list<std::uint16_t> words) {
        for (std::uint16_t w : words) {
            db_push(w);
        }
    }

    static void press(std::initializer_list<std::uint16_t> keys) {
        for (std::uint16_t k : keys) {
            fake_push_key(k);
        }
    }

private:
    static void take_kept_buffers() {
        std::int16_t h = wn_createw(3, 6, 1, 1, 1, 1, 1, 4, 0, 5, nullptr, nullptr);
        vs_puts(static_cast<std::uint16_t>(h), 0, 1, 1, 1, 7, 0, "");
        vs_putsmarkup(static_cast<std::uint16_t>(h), 0, 1, 1, 1, 7, 0, 15, 0, "");
        wn_delw(static_cast<std::uint16_t>(h));
    }
};
