#include "input/mouse_fixture.h"
#include "list_fixture.h"

namespace {

// Ten items of eight cells in a framed window at (10, 5), a tile four rows high with the
// vertical bar: rows 6 to 9 show items, the right frame column 19 holds the bar.
class list_mouse : public list_fixture {
protected:
    const std::vector<const char*> items = {"Item 0", "Item 1", "Item 2", "Item 3", "Item 4",
                                            "Item 5", "Item 6", "Item 7", "Item 8", "Item 9"};

    void SetUp() override {
        list_fixture::SetUp();
        mouse_installed = 1;
        mouse_x_range = 640;
        mouse_y_range = 200;
        mouse_sensitivity = 15;
        prev_click = 0;
    }

    void TearDown() override {
        mouse_sensitivity = 15;
        list_fixture::TearDown();
    }

    void show_items(std::uint8_t type = SELECT_ONE) {
        shown({.options = items, .list_type = type, .auto_vert = 0, .rows = 4});
    }

    static std::vector<std::uint16_t> queued_words() {
        std::vector<std::uint16_t> out;
        while (!db_queueempty()) {
            out.push_back(db_pop());
        }
        return out;
    }

    // One action at a screen cell straight to lst_interpmouse, as the run loop hands it on.
    std::vector<std::uint16_t> interp(std::int16_t click, int column, int row) {
        db_flushqueue();
        prev_x = driver_x(column);
        prev_y = driver_y(row);
        std::uint16_t x = prev_x;
        std::uint16_t y = prev_y;
        std::int16_t timeout = 99;
        lst_interpmouse(&list, click, &x, &y, &timeout, mouse_sensitivity, -1);
        EXPECT_EQ(timeout, click == HOLDING ? -1 : mouse_sensitivity);
        return queued_words();
    }

    // The button goes down on a cell and the click reader takes the press, as the caller
    // that handed the press on would have.
    static void press_at(int column, int row) {
        fake_mouse_press(0, column, row);
        std::uint16_t x = 0;
        std::uint16_t y = 0;
        ASSERT_EQ(ms_click(1, mouse_sensitivity, &x, &y), PRESS);
    }

    static void moves_then_release(const std::vector<std::pair<int, int>>& path) {
        std::uint32_t at = fake_now_ms();
        for (const auto& [column, row] : path) {
            fake_mouse_move(column, row, at += 100);
        }
        fake_mouse_release(0, path.back().first, path.back().second, at + 100);
    }
};

struct interp_case {
    const char* name;
    std::uint8_t type;
    std::int16_t click;
    int column, row;
    std::vector<std::uint16_t> words; // in the order the run loop reads them
};

// What each class of action means on each part of the list and around it.
TEST_F(list_mouse, WhatEachActionQueues) {
    const interp_case cases[] = {
        {"click on an item", SELECT_ONE, CLICK, 12, 7, {POSITION, 1, PRESS_BUTTON}},
        {"double click on an item", SELECT_ONE, DOUBLE_CLICK, 12, 7, {POSITION, 1, DESCEND}},
        {"release on an item", SELECT_ONE, RELEASE, 12, 8, {POSITION, 2, DESCEND}},
        {"press on an item", SELECT_ONE, PRESS, 18, 9, {POSITION, 3}},
        {"hold on an item", SELECT_ONE, HOLDING, 11, 6, {POSITION, 0}},
        {"many: click", SELECT_MANY, CLICK, 12, 7, {POSITION, 1, PRESS_BUTTON}},
        {"many: double click", SELECT_MANY, DOUBLE_CLICK, 12, 7, {DESCEND}},
        {"many: hold", SELECT_MANY, HOLDING, 12, 7, {POSITION, 1}},
        {"other types: click", 0, CLICK, 12, 7, {}},
        {"up arrow", SELECT_ONE, CLICK, 19, 6, {SCROLL_UP}},
        {"down arrow held", SELECT_ONE, HOLDING, 19, 9, {SCROLL_DN}},
        {"arrow release", SELECT_ONE, RELEASE, 19, 9, {}},
        {"click elsewhere", SELECT_ONE, CLICK, 40, 20, {MOUSE_CONFIRM}},
        {"press elsewhere", SELECT_ONE, PRESS, 40, 20, {MOUSE_CONFIRM}},
        {"release below", SELECT_ONE, RELEASE, 12, 20, {}},
        {"release above", SELECT_ONE, RELEASE, 12, 2, {MOUSE_CONFIRM}},
        {"hold above", SELECT_ONE, HOLDING, 12, 3, {MOUSE_CONFIRM}},
        {"hold beside the top row", SELECT_ONE, HOLDING, 40, 5, {SCROLL_UP}},
        {"hold beside the items", SELECT_ONE, HOLDING, 40, 8, {}},
        {"hold below", SELECT_ONE, HOLDING, 12, 14, {SCROLL_DN}},
        {"no class", SELECT_ONE, 0, 40, 20, {}},
    };
    for (const interp_case& c : cases) {
        SCOPED_TRACE(c.name);
        show_items(c.type);
        EXPECT_EQ(interp(c.click, c.column, c.row), c.words);
        wn_delw(list.handle);
    }
}

// A click on the second column's rows past its last item positions on the last item.
TEST_F(list_mouse, AClickBelowTheLastItem) {
    shown({.options = {"a", "b", "c", "d", "e", "f", "g"}, .maxcols = 3, .auto_vert = 0, .rows = 5});
    fake_mouse_press(0, 15, 9);
    fake_mouse_release(0, 15, 9, 20);
    fake_push_key(KEY_PAD_MINUS, 500);
    EXPECT_EQ(lst_run(&list, 0), EXIT_ASCEND);
    EXPECT_EQ(list.selected, 6);
    EXPECT_EQ(selections[6], 1);
}

// A click outside ends the run with MOUSED and leaves the click for the caller; the
// stored copy is the caller's to keep or free.
TEST_F(list_mouse, AClickOutsideEndsTheRun) {
    show_items();
    fake_mouse_press(0, 50, 20);
    fake_mouse_release(0, 50, 20, 20);
    EXPECT_EQ(lst_run(&list, 0), MOUSED);
    EXPECT_EQ(db_pop(), MOUSE_EVENT);
    EXPECT_TRUE(db_queueempty());
    EXPECT_NE(list.insurance, nullptr);
    EXPECT_EQ(list.selected, 0);
}

// A double click descends from the item it was on, which it does not mark: the caller
// reads the highlight.
TEST_F(list_mouse, ADoubleClickOnAnItemDescends) {
    show_items();
    fake_mouse_press(0, 12, 8);
    fake_mouse_release(0, 12, 8, 20);
    fake_mouse_press(0, 12, 8, 40);
    fake_mouse_release(0, 12, 8, 60);
    EXPECT_EQ(lst_run(&list, 0), EXIT_DESCEND);
    EXPECT_EQ(list.selected, 2);
    EXPECT_EQ(selections[2], 0);
    EXPECT_EQ(list.insurance, nullptr);
}

// A list entered with the button already down (as a pull-down is) scrolls while the
// button is held below it, and the highlight stays; letting go there does nothing.
TEST_F(list_mouse, HoldingBelowTheListScrollsIt) {
    show_items();
    press_at(12, 14);
    fake_mouse_release(0, 12, 14, fake_now_ms() + 2000);
    fake_push_key(KEY_PAD_MINUS, fake_now_ms() + 3000);
    EXPECT_EQ(lst_run(&list, 0), EXIT_ASCEND);
    EXPECT_EQ(tile().virtual_y, 7) << "scrolled to the end";
    EXPECT_EQ(list.selected, 0);
}

// The top-left corner drags the window where move_ok allows it, the frame in the drag set
// meanwhile and plain again after.
TEST_F(list_mouse, DraggingTheFrame) {
    show_items();
    const std::uint8_t* plain = window().boxchars;
    press_at(10, 5);
    moves_then_release({{14, 6}, {20, 9}});
    interp(PRESS, 10, 5);
    EXPECT_EQ(window().physical_x, 20);
    EXPECT_EQ(window().physical_y, 9);
    EXPECT_EQ(window().boxchars, plain);

    list.move_ok = 0;
    press_at(20, 9);
    moves_then_release({{30, 12}});
    interp(PRESS, 20, 9);
    fake_advance_ms(1000);
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    ms_click(1, mouse_sensitivity, &x, &y);
    EXPECT_EQ(window().physical_x, 20) << "move_ok is off";
    EXPECT_EQ(window().boxchars, plain);
}

// The bottom-right corner sizes the window; the bars follow: a tile tall enough for
// every item loses its vertical bar, a window narrower than the items gains one below.
TEST_F(list_mouse, SizingTheFrame) {
    show_items();
    press_at(19, 10);
    moves_then_release({{22, 13}, {16, 16}});
    interp(PRESS, 19, 10);
    EXPECT_EQ(window().columns, 5);
    EXPECT_EQ(tile().rows, 10);
    EXPECT_EQ(tile().scroll_bars, 1);
    EXPECT_EQ(tile().thumbs, 1);
}

// The vertical thumb follows the pointer down its track, and the view with it.
TEST_F(list_mouse, DraggingTheThumb) {
    shown({.options = items, .auto_vert = 0, .rows = 6});
    ASSERT_EQ(tile().scroll_bars, 2);
    press_at(19, 7);
    moves_then_release({{19, 8}, {19, 10}});
    interp(PRESS, 19, 7);
    EXPECT_EQ(tile().virtual_y, 5);
}

// A click on the vertical track puts the thumb there and the view with it.
TEST_F(list_mouse, AClickOnTheTrack) {
    shown({.options = items, .auto_vert = 0, .rows = 6});
    EXPECT_TRUE(interp(CLICK, 19, 10).empty());
    EXPECT_EQ(tile().virtual_y, 5) << "the track's last cell: the view at its end";
    interp(CLICK, 19, 7);
    EXPECT_EQ(tile().virtual_y, 1);
}

} // namespace
