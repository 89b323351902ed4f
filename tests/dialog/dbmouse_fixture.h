#pragma once
// A dialog box whose window is made and opened with the window operations on the fake PC,
// a queue of the test's own and the mouse at its start-up settings. The mouse is read as
// the dialog run loop reads it: the click reader classifies the action, db_interpmouse
// gets the class and the driver position.

#include "dialog/dbmouse.h"
#include "input/mouse_fixture.h"
#include "input/own_queue.h"
#include "window/stacking_fixture.h"

#include <string>
#include <vector>

struct cell {
    int column;
    int row;
};

// What one call left: the words in front of the queue in the order the run loop reads
// them, the cell written back and the timeout word.
struct interp_result {
    std::vector<std::uint16_t> words;
    std::uint16_t x;
    std::uint16_t y;
    std::int16_t timeout;
};

class dbmouse_fixture : public stacking_fixture {
protected:
    OwnQueue own;
    dialog_box db{};

    void SetUp() override {
        stacking_fixture::SetUp();
        own.install();
        mouse_installed = 1;
        mouse_x_range = 640;
        mouse_y_range = 200;
        mouse_sensitivity = 15;
        prev_click = 0;
        prev_x = prev_y = 0;
        db.move_ok = 1;
        db.size_ok = 1;
    }

    void TearDown() override {
        queue = nullptr;
        queue_head = queue_tail = nullptr;
        stacking_fixture::TearDown();
    }

    // The dialog's window, framed with the plain set and opened on top.
    std::uint16_t open_dialog(std::int16_t x, std::int16_t y, std::int16_t rows, std::int16_t columns,
                              std::int16_t vrows, std::int16_t vcolumns, std::int16_t border = 5) {
        const std::uint16_t h = make(x, y, rows, columns, ' ', border, vrows, vcolumns);
        wn_openw(h);
        db.handle = h;
        return h;
    }

    std::vector<std::uint16_t> queued() const {
        std::vector<std::uint16_t> out;
        for (std::uint8_t i = own.tail; i != own.head; ++i) {
            out.push_back(own.ring[i]);
        }
        return out;
    }

    void flush() { own.tail = own.head; }

    // One action at a screen cell, straight to db_interpmouse.
    interp_result interp(std::int16_t click, int column, int row) {
        flush();
        std::uint16_t x = driver_x(column);
        std::uint16_t y = driver_y(row);
        std::int16_t timeout = 99;
        db_interpmouse(&db, click, &x, &y, &timeout);
        return {queued(), x, y, timeout};
    }

    // The left button goes down on a cell and the click reader reports the press.
    static void press_at(cell at) {
        fake_mouse_press(0, at.column, at.row);
        std::uint16_t x = 0;
        std::uint16_t y = 0;
        ASSERT_EQ(ms_click(1, mouse_sensitivity, &x, &y), PRESS);
    }

    // Motion reports with the button held, 100 ms apart, and the release on the last cell.
    static void moves_then_release(const std::vector<cell>& path) {
        std::uint32_t at = fake_now_ms();
        for (const cell& c : path) {
            fake_mouse_move(c.column, c.row, at += 100);
        }
        fake_mouse_release(0, path.back().column, path.back().row, at + 100);
    }

    // Lets the scripted motion and release of a drag that nothing followed come in, and
    // takes the release, so that the next press starts afresh.
    static void finish_drag() {
        fake_advance_ms(1000);
        std::uint16_t x = 0;
        std::uint16_t y = 0;
        EXPECT_EQ(ms_click(1, mouse_sensitivity, &x, &y), RELEASE);
    }

    // A press on a cell, the path, then the press handed on as the run loop would.
    interp_result drag(cell from, const std::vector<cell>& path) {
        press_at(from);
        moves_then_release(path);
        return interp(PRESS, from.column, from.row);
    }
};

inline std::string words_text(const std::vector<std::uint16_t>& words) {
    std::string out = "[";
    for (std::uint16_t w : words) {
        out += std::to_string(w) + " ";
    }
    return out + "]";
}
