#include "dialog_fixture.h"
#include "input/mouse_fixture.h"
#include "list/list.h"

namespace {

enum : std::uint16_t { KEY_DOWN = 0x5000, KEY_N = 0x316E, KEY_S = 0x1F73, KEY_X = 0x2D78 };

// A framed dialog at (1, 1) with one multiple choice whose response field is the dialog's
// cell (10, 3), so screen cell (11, 4): its pull-down's frame corner goes to (12, 5).
class pulldown : public dialog_fixture {
protected:
    const char* const answers[4] = {"~Yes", "No", "Ma~ybe", nullptr};
    std::uint8_t response_available[3] = {1, 1, 1};
    multi_choice q{.head = {.type = MULTI_CHOICE, .label = "Sure", .label_x = 2, .label_y = 3},
                   .response_list = answers,
                   .available = response_available,
                   .responsex = 10,
                   .responsey = 3,
                   .response_width = 6,
                   .shading = 5};
    void* questions[2] = {&q, nullptr};
    std::uint8_t available[1] = {1};

    void SetUp() override {
        dialog_fixture::SetUp();
        mouse_installed = 1;
        mouse_x_range = 640;
        mouse_y_range = 200;
        mouse_sensitivity = 15;
        prev_click = 0;
    }

    std::int16_t pull(test_dialog& d) { return db_mclist(&d.db, 0, &q.response_offset); }
};

// Keys from the tilde or the first letter; the window below the field; an Enter there
// chooses the highlighted response.
TEST_F(pulldown, DropsBelowTheFieldAndChoosesByKey) {
    test_dialog d(questions, available);
    ASSERT_EQ(db_display(&d.db), 0);
    press({KEY_N, KEY_ENTER});
    EXPECT_EQ(pull(d), EXIT_CONFIRM);
    EXPECT_EQ(db_pop(), CONFIRM);
    EXPECT_EQ(q.response_offset, 1);
    ASSERT_NE(q.list_ptr, nullptr);
    const std::uint16_t keys[] = {'Y', 'N', 'y'};
    EXPECT_TRUE(std::equal(std::begin(keys), std::end(keys), q.list_ptr->keybind));
    const window_rec& w = *wdw[q.aux_handle];
    EXPECT_EQ(w.physical_x, 12);
    EXPECT_EQ(w.physical_y, 5);
    EXPECT_EQ(w.columns, 7) << "as wide as the widest response with its marker and a blank";
    EXPECT_EQ(w.tile[0]->rows, 3) << "as tall as the responses";
    EXPECT_EQ(q.list_ptr->move_ok, 1);
    EXPECT_EQ(q.list_ptr->size_ok, 1);
}

// Esc leaves the response as it was.
TEST_F(pulldown, EscKeepsTheResponse) {
    test_dialog d(questions, available);
    ASSERT_EQ(db_display(&d.db), 0);
    q.response_offset = 2;
    press({KEY_DOWN, KEY_DOWN, KEY_ESC});
    EXPECT_EQ(pull(d), EXIT_ABORT);
    EXPECT_EQ(db_pop(), ABORT);
    EXPECT_EQ(q.response_offset, 2);
}

// The second use keeps the list and the window and reads the question again.
TEST_F(pulldown, ASecondUseRereadsTheQuestion) {
    test_dialog d(questions, available);
    ASSERT_EQ(db_display(&d.db), 0);
    press({KEY_ENTER});
    ASSERT_EQ(pull(d), EXIT_CONFIRM);
    db_pop();
    const list_rec* first = q.list_ptr;
    const std::uint16_t window = q.aux_handle;
    const char* const fewer[] = {"~Sometimes", "~Never", nullptr};
    q.response_list = fewer;
    q.response_offset = 1;
    press({KEY_ENTER});
    ASSERT_EQ(pull(d), EXIT_CONFIRM);
    db_pop();
    EXPECT_EQ(q.list_ptr, first);
    EXPECT_EQ(q.aux_handle, window);
    EXPECT_EQ(q.response_offset, 1);
    EXPECT_EQ(q.list_ptr->numopts, 2);
    EXPECT_EQ(wdw[window]->columns, 11);
    EXPECT_EQ(q.list_ptr->keybind[0], 'S');
}

// A menu confirms as soon as a response is chosen by its key, and cannot be moved.
TEST_F(pulldown, AMenuConfirmsByKey) {
    const char* const commands[] = {"~Open", "~Save", "E~xit", nullptr};
    q.response_list = commands;
    q.response_mask = "File";
    test_dialog d(questions, available);
    ASSERT_EQ(db_display(&d.db), 0);
    press({KEY_X});
    EXPECT_EQ(pull(d), EXIT_CONFIRM);
    EXPECT_EQ(db_pop(), CONFIRM);
    EXPECT_EQ(q.response_offset, 2);
    EXPECT_EQ(q.list_ptr->move_ok, 0);
    EXPECT_EQ(q.list_ptr->size_ok, 0);
    q.response_mask = nullptr;
    press({KEY_S, KEY_ENTER});
    EXPECT_EQ(pull(d), EXIT_CONFIRM) << "an ordinary choice only moves on the key";
    db_pop();
    EXPECT_EQ(q.response_offset, 1);
}

// The pull-down opened by a press on the field stays open while the button is held over
// the field, then follows the pointer into the list; the release there chooses.
TEST_F(pulldown, HoldingOverTheQuestionKeepsItOpen) {
    test_dialog d(questions, available);
    ASSERT_EQ(db_display(&d.db), 0);
    fake_mouse_press(0, 12, 4);
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    ASSERT_EQ(ms_click(1, mouse_sensitivity, &x, &y), PRESS);
    const std::uint32_t now = fake_now_ms();
    fake_mouse_move(14, 7, now + 300);
    fake_mouse_release(0, 14, 8, now + 600);
    EXPECT_EQ(pull(d), EXIT_DESCEND);
    EXPECT_EQ(q.response_offset, 2);
    EXPECT_TRUE(db_queueempty());
}

// A hold anywhere else ends the pull-down with MOUSED, the hold left for the dialog.
TEST_F(pulldown, HoldingElsewhereEndsIt) {
    test_dialog d(questions, available);
    ASSERT_EQ(db_display(&d.db), 0);
    fake_mouse_press(0, 30, 2);
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    ASSERT_EQ(ms_click(1, mouse_sensitivity, &x, &y), PRESS);
    fake_mouse_release(0, 30, 2, fake_now_ms() + 2000);
    EXPECT_EQ(pull(d), MOUSED);
    EXPECT_EQ(db_pop(), MOUSE_EVENT);
    EXPECT_TRUE(db_queueempty());
    EXPECT_EQ(q.list_ptr->insurance, nullptr) << "the next run stores its own entry state";
    fake_advance_ms(3000);
    ms_click(1, mouse_sensitivity, &x, &y);
}

} // namespace
