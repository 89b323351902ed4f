#include "dialog_fixture.h"
#include "input/mouse_fixture.h"
#include "platform/platform.h"

namespace {

enum : std::uint16_t {
    KEY_DOWN = 0x5000,
    KEY_END = 0x4F00,
    KEY_F2 = 0x3C00,
    KEY_KP_STAR = 0x372A,
    KEY_i = 0x1769,
    KEY_k = 0x256B,
    KEY_l = 0x266C,
    KEY_x = 0x2D78,
};
enum : std::uint16_t { SNAP_SLOT = 5 };

// What a function run from inside the pick list saw: the list window's frame corner, its
// interior rows and where the pointer was.
struct seen_list {
    int x = 0, y = 0;
    std::vector<std::string> rows;
    std::uint16_t mouse_x = 0, mouse_y = 0;
};
std::vector<seen_list> seen;

std::int16_t snap(void* record) {
    const auto* list = static_cast<const list_rec*>(record);
    const window_rec* w = wdw[list->handle];
    seen_list s;
    s.x = w->physical_x;
    s.y = w->physical_y;
    for (int r = 1; r <= w->rows; ++r) {
        s.rows.push_back(screen_text(w->physical_y + r, w->physical_x + 1, w->physical_x + w->columns));
    }
    std::uint16_t buttons = 0;
    ms_status(&buttons, &s.mouse_x, &s.mouse_y);
    seen.push_back(s);
    return 1;
}

// F2 in the pick list runs snap.
const std::uint16_t snap_words[] = {SNAP_SLOT, FN_SEGMENT, EXECUTE};
const macro_rec snap_macro{.trigger = KEY_F2, .count = 3, .words = snap_words};
const macro_rec* const snap_macros[] = {&snap_macro, nullptr};

// A framed dialog at (1, 1): a fill-in field with list whose first character is the
// dialog's cell (10, 3), so screen cell (11, 4), and whose pick list's frame corner goes to
// (12, 5); a check box and an OK button below it.
class picklist : public dialog_fixture {
protected:
    const char* const fruit[4] = {"Kiwi", "kumquat", "Lime", nullptr};
    std::uint8_t fruit_available[3] = {1, 1, 1};
    char* target = nullptr;
    fill_in_list field{.head = {.type = FILL_IN_LIST, .label = "Fruit", .label_x = 2, .label_y = 3},
                       .choices = fruit,
                       .choice_available = fruit_available,
                       .default_answer = "Pear",
                       .x = 10,
                       .y = 3,
                       .width = 10,
                       .list_shading = 5,
                       .target = &target,
                       .list_macros = snap_macros,
                       .first_display = 1};
    radio check{.head = {.type = RADIO, .label = "Ripe", .label_x = 30, .label_y = 5}};
    button ok{.head = {.type = BUTTON, .label = "OK", .label_x = 30, .label_y = 8}, .press_key = KEY_ENTER, .value = 7};
    void* questions[4] = {&field, &check, &ok, nullptr};
    std::uint8_t available[3] = {1, 1, 1};

    void SetUp() override {
        dialog_fixture::SetUp();
        mouse_installed = 1;
        mouse_x_range = 640;
        mouse_y_range = 200;
        mouse_sensitivity = 15;
        prev_click = 0;
        seen.clear();
        db_registerfn(SNAP_SLOT, snap);
    }
    void TearDown() override {
        db_functions[SNAP_SLOT] = nullptr;
        mouse_installed = 0;
        dialog_fixture::TearDown();
    }
};

TEST_F(picklist, FilterKeepsTheChoicesThatBeginWithTheText) {
    const char* const choices[] = {"Kiwi", "kumquat", "Lime", "", nullptr};
    std::uint8_t bytes[] = {1, 0, 2, 1};
    struct filter_case {
        const char* text;
        std::vector<std::string> kept;
        std::vector<int> avail;
    };
    const filter_case cases[] = {
        {"k", {"Kiwi", "kumquat"}, {1, 0}},
        {"KUM", {"kumquat"}, {0}},
        {"li", {"Lime"}, {2}},
        {"Kiwis", {}, {}},
        {"x", {}, {}},
        {"", {"Kiwi", "kumquat", "Lime", ""}, {1, 0, 2, 1}},
    };
    for (const filter_case& c : cases) {
        SCOPED_TRACE(c.text);
        std::uint8_t* avail = bytes;
        const char** kept = db_fflfilter(choices, &avail, c.text);
        ASSERT_NE(kept, nullptr);
        std::vector<std::string> texts;
        for (int i = 0; kept[i] != nullptr; ++i) {
            texts.emplace_back(kept[i]);
        }
        EXPECT_EQ(texts, c.kept);
        ASSERT_NE(avail, bytes) << "a new availability array";
        EXPECT_EQ(std::vector<int>(avail, avail + c.avail.size()), c.avail);
        wn_free(kept);
        wn_free(avail);
    }
    std::uint8_t* none = nullptr;
    const char** kept = db_fflfilter(choices, &none, "k");
    EXPECT_EQ(none, nullptr) << "choices without availability bytes get none";
    EXPECT_STREQ(kept[1], "kumquat");
    wn_free(kept);
}

struct typing_case {
    const char* what;
    std::vector<std::uint16_t> keys;
    std::int16_t result;
    const char* answer;
    std::vector<std::string> offered; // the pick list's rows when F2 was pressed in it
};

// Typing into the field and Enter completes the answer from the choices; the keys go
// through the dialog's run loop.
TEST_F(picklist, TypingCompletesTheAnswer) {
    const typing_case cases[] = {
        {"k offers Kiwi and kumquat; kumquat is chosen",
         {KEY_k, KEY_ENTER, KEY_F2, KEY_DOWN, KEY_ENTER, KEY_ENTER},
         EXIT_CONFIRM,
         "kumquat",
         {" Kiwi    ", " kumquat "}},
        {"li makes the answer Lime at once", {KEY_l, KEY_i, KEY_ENTER, KEY_ENTER}, EXIT_CONFIRM, "Lime", {}},
        {"Esc in the pick list gives back the answer from before the typing",
         {KEY_k, KEY_ENTER, KEY_DOWN, KEY_ESC, KEY_ENTER},
         EXIT_CONFIRM,
         "Pear",
         {}},
        {"a letter in the pick list moves to the next choice with it",
         {KEY_k, KEY_ENTER, KEY_k, KEY_ENTER, KEY_ENTER},
         EXIT_CONFIRM,
         "kumquat",
         {}},
        {"no match offers every choice",
         {KEY_x, KEY_ENTER, KEY_F2, KEY_END, KEY_ENTER, KEY_ENTER},
         EXIT_CONFIRM,
         "Lime",
         {" Kiwi    ", " kumquat ", " Lime    "}},
        {"Tab in the pick list takes the highlighted choice and goes on",
         {KEY_k, KEY_ENTER, KEY_DOWN, KEY_TAB, KEY_TAB, KEY_ENTER},
         7,
         "kumquat",
         {}},
        {"Esc while typing gives the answer back and ends the dialog", {KEY_k, KEY_ESC}, EXIT_ABORT, "Pear", {}},
    };
    for (const typing_case& c : cases) {
        SCOPED_TRACE(c.what);
        seen.clear();
        field.first_display = 1;
        test_dialog d(questions, available);
        ASSERT_EQ(db_display(&d.db), 0);
        const std::string under = screen_block(1, 5, 26, 10);
        for (std::uint16_t k : c.keys) {
            fake_push_key(k);
        }
        EXPECT_EQ(db_run(&d.db, 0), c.result);
        db_flushqueue();
        EXPECT_STREQ(field.answer, c.answer);
        EXPECT_EQ(target, field.answer);
        if (c.offered.empty()) {
            EXPECT_TRUE(seen.empty()) << "no pick list";
        } else {
            ASSERT_EQ(seen.size(), 1U);
            EXPECT_EQ(seen[0].rows, c.offered);
            EXPECT_EQ(seen[0].x, 12);
            EXPECT_EQ(seen[0].y, 5);
            EXPECT_EQ(seen[0].mouse_x, 11 * 8) << "the pointer on the frame's corner";
            EXPECT_EQ(seen[0].mouse_y, 4 * 8);
        }
        EXPECT_EQ(screen_block(1, 5, 26, 10), under) << "the dialog as it was under the pick list";
        EXPECT_EQ(field.list_ptr, nullptr) << "the pick list is gone";
        EXPECT_EQ(field.stored, nullptr);
        if (wn_window(field.list_handle) != nullptr) {
            EXPECT_NE(wdw[field.list_handle]->hidden, 0);
            EXPECT_FALSE(wn_listed(field.list_handle));
        }
        EXPECT_EQ(active_wdw, d.db.handle);
    }
}

// Keypad star offers every choice. A choice made there goes on into the field's editor,
// unless a button follows the field.
TEST_F(picklist, KeypadStarOffersEveryChoice) {
    struct expand_case {
        const char* what;
        bool button_next;
        std::vector<std::uint16_t> keys;
        const char* answer;
    };
    const expand_case cases[] = {
        {"the editor takes the choice on",
         false,
         {KEY_KP_STAR, KEY_F2, KEY_DOWN, KEY_DOWN, KEY_ENTER, KEY_ENTER, KEY_ENTER},
         "Lime"},
        {"not before a button", true, {KEY_KP_STAR, KEY_F2, KEY_DOWN, KEY_ENTER, KEY_ENTER}, "kumquat"},
        {"Esc keeps the answer", false, {KEY_KP_STAR, KEY_DOWN, KEY_ESC, KEY_ENTER}, "Pear"},
    };
    for (const expand_case& c : cases) {
        SCOPED_TRACE(c.what);
        seen.clear();
        field.first_display = 1;
        void* field_then_ok[] = {&field, &ok, nullptr};
        test_dialog d(c.button_next ? field_then_ok : questions, available);
        ASSERT_EQ(db_display(&d.db), 0);
        for (std::uint16_t k : c.keys) {
            fake_push_key(k);
        }
        EXPECT_EQ(db_run(&d.db, 0), EXIT_CONFIRM);
        db_flushqueue();
        EXPECT_STREQ(field.answer, c.answer);
        if (c.keys[1] == KEY_F2) {
            ASSERT_EQ(seen.size(), 1U);
            EXPECT_EQ(seen[0].rows.size(), 3U) << "every choice";
        }
    }
}

// A click outside the open pick list closes it and goes to the dialog once: the check box
// clicked is toggled, not toggled twice.
TEST_F(picklist, AClickOutsideThePickListGoesToTheDialogOnce) {
    test_dialog d(questions, available);
    ASSERT_EQ(db_display(&d.db), 0);
    fake_push_key(KEY_KP_STAR);
    const std::uint32_t at = fake_now_ms() + 500;
    fake_mouse_press(0, 31, 6, at);
    fake_mouse_release(0, 31, 6, at + 20);
    fake_push_key(KEY_ENTER, at + 1000);
    EXPECT_EQ(db_run(&d.db, 0), EXIT_CONFIRM);
    db_flushqueue();
    EXPECT_EQ(check.state, 1);
    EXPECT_EQ(d.db.id_select, 1);
    EXPECT_STREQ(field.answer, "Pear");
    EXPECT_NE(wdw[field.list_handle]->hidden, 0);
}

// A field without choices keeps what was typed: there is no list to offer.
TEST_F(picklist, AFieldWithoutChoicesKeepsTheTyping) {
    const char* const none[] = {nullptr};
    for (const char* const* choices : {static_cast<const char* const*>(nullptr), none}) {
        field.choices = choices;
        field.first_display = 1;
        test_dialog d(questions, available);
        ASSERT_EQ(db_display(&d.db), 0);
        press({KEY_x, KEY_ENTER, KEY_ENTER});
        EXPECT_EQ(db_run(&d.db, 0), EXIT_CONFIRM);
        db_flushqueue();
        EXPECT_STREQ(field.answer, "x");
        EXPECT_EQ(wn_window(field.list_handle), nullptr) << "no pick list window was made";
    }
}

// Whichever allocation of a completion fails (the editor's, the filter's, the pick list's
// record, arrays, screen or answer), the failure is reported and nothing is left behind.
TEST_F(picklist, EveryFailedAllocationLeavesNothingBehind) {
    test_dialog d(questions, available);
    ASSERT_EQ(db_display(&d.db), 0);
    auto complete_k = [&] {
        press({KEY_ENTER, KEY_DOWN, KEY_ENTER});
        db_ffledit(&d.db, 0, 'k');
        while (pc_dos_keywaiting()) {
            kb_getkey(); // what a failed list did not read
        }
        db_flushqueue();
    };
    complete_k(); // the pick list's window is made once and kept
    ASSERT_STREQ(field.answer, "kumquat");
    unsigned n = 1;
    for (; n < 100; ++n) {
        SCOPED_TRACE(n);
        fake_push_console(std::string(20, '\r'));
        const std::int16_t before = alloc_count;
        wn_malloc_fail_nth(n);
        complete_k();
        if (wn_malloc_fail_pending()) {
            wn_malloc_fail_nth(0);
            break; // every allocation of a completion has failed once
        }
        if (field.stored != nullptr) { // the editor keeps its copy when it loses the edit
            db_free(field.stored);
            field.stored = nullptr;
        }
        EXPECT_EQ(alloc_count, before + 1) << "only the failed call is counted";
        --alloc_count;
        EXPECT_NE(fake_console_output().find("Out of memory"), std::string::npos);
        EXPECT_NE(field.answer, nullptr);
        EXPECT_EQ(field.list_ptr, nullptr);
        fake_clear_console_output();
        while (pc_dos_keywaiting()) {
            kb_getkey();
        }
    }
    EXPECT_GT(n, 5U) << n;
    fake_clear_console_output();
}

} // namespace
