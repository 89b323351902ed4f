/*
 * Runs dialogs on a fake keyboard, mouse and clock and checks what each kind of question does with
 * an operation, a key or a click. Some tests call db_qaction directly and look at the question and
 * at the words left in the queue. Others schedule input first and let db_run consume it until the
 * dialog ends with a result. The queue and the counters are shared by the whole program, so cases
 * reset the counters and drain the queue as they go.
 */
#include "dialog_fixture.h"
#include "support/reset.h"

namespace {

// The low byte holds the typed character, such as 0x61 for KEY_a, and is 0 for keys that type
// none, such as KEY_LEFT.
enum : std::uint16_t {
    KEY_LEFT = 0x4B00,
    KEY_HOME = 0x4700,
    KEY_BACKSPACE = 0x0E08,
    KEY_KP_PLUS = 0x4E2B,
    KEY_ALT_O = 0x1800,
    KEY_P = 0x1950,
    KEY_a = 0x1E61,
    KEY_b = 0x3062,
    KEY_X = 0x2D58,
    KEY_y = 0x1579,
};

// Global because on_change is a plain function that cannot carry a test's own counter. Tests zero
// it right before the action they measure, so calls made while the dialog is set up do not count.
int changes = 0;
void count_change(dialog_box*) { ++changes; }

// Wraps the dialog fixture so that no test inherits state: the change counter starts at 0, and the
// library's globals are reset once the base fixture has finished its own teardown.
class actions : public dialog_fixture {
protected:
    void SetUp() override {
        dialog_fixture::SetUp();
        changes = 0;
    }
    void TearDown() override {
        dialog_fixture::TearDown();
        reset_library_globals();
    }

    // Empties the queue while reading it, front word first. A second call therefore returns
    // nothing, and the next case starts with a clean queue.
    static std::vector<std::uint16_t> queued() {
        std::vector<std::uint16_t> words;
        while (!db_queueempty()) {
            words.push_back(db_pop());
        }
        return words;
    }

    // A click of the left button on a screen cell at a time from now, as the run loop
    // reads it; whatever follows is scheduled well after it.
    static void click(int column, int row, std::uint32_t after_ms = 0) {
        // The clock is read once, so the release comes exactly 20 ms after the press.
        const std::uint32_t at = fake_now_ms() + after_ms;
        fake_mouse_press(0, column, row, at);
        fake_mouse_release(0, column, row, at + 20);
    }
    static void key_later(std::uint16_t key, std::uint32_t after_ms) { fake_push_key(key, fake_now_ms() + after_ms); }
};

TEST_F(actions, PressCyclesAMultipleChoiceAndTogglesACheckBox) {
    const char* const fruit[] = {"Apple", "Banana", "Cherry", nullptr};
    const char* const none[] = {nullptr};
    struct press_case {
        const char* what;
        const char* const* responses;
        std::int16_t offset;
        std::int16_t after;
    };
    // The responses end at the null pointer. An offset outside them is not reduced by their
    // number: 7 among three responses leads to 0, where (7 + 1) % 3 would give 2.
    const press_case cases[] = {
        {"the next response", fruit, 0, 1},
        {"the last wraps to the first", fruit, 2, 0},
        {"an offset past the responses goes to the first", fruit, 7, 0},
        {"a negative one too", fruit, -3, 0},
        {"no responses", none, 0, 0},
    };
    for (const press_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, because a press writes the new offset into the question.
        multi_choice q{.head = {.type = MULTI_CHOICE, .on_change = count_change},
                       .response_list = c.responses,
                       .response_offset = c.offset,
                       .responsex = 2,
                       .responsey = 2,
                       .response_width = 8};
        void* questions[] = {&q, nullptr};
        // One byte per question, in the order of the questions array but without an entry for its
        // closing null.
        std::uint8_t available[] = {1};
        test_dialog d(questions, available);
        ASSERT_EQ(db_display(&d.db), 0);
        changes = 0;
        db_qaction(&d.db, PRESS_BUTTON, 0);
        EXPECT_EQ(q.response_offset, c.after);
        // The change is reported once even when the offset stays where it was, as it does with no
        // responses.
        EXPECT_EQ(changes, 1);
    }

    // Without a group a radio acts as a check box, which a press toggles; with group 1 it is a
    // radio button, which a press can only turn on.
    radio check{.head = {.type = RADIO, .on_change = count_change, .label = "c", .label_x = 2, .label_y = 2}};
    radio on{.head = {.type = RADIO, .label = "r", .label_x = 2, .label_y = 3}, .group = 1, .state = 1};
    void* questions[] = {&check, &on, nullptr};
    std::uint8_t available[] = {0, 1};
    test_dialog d(questions, available);
    ASSERT_EQ(db_display(&d.db), 0);
    changes = 0;
    std::vector<int> states;
    for (int i = 0; i < 3; ++i) {
        db_qaction(&d.db, PRESS_BUTTON, 0);
        states.push_back(check.state);
    }
    EXPECT_EQ(states, (std::vector<int>{1, 0, 1})) << "an unavailable check box is pressed as well";
    EXPECT_EQ(changes, 3);
    // The label position 2, 2 counts within the dialog and appears at column 3, row 3 of the
    // screen. Three presses from 0 leave the box on, hence the X.
    EXPECT_EQ(screen_text(3, 3, 6), "[X]c");
    // id_select is the position in the questions array, counted from 0, so this makes the radio
    // button current.
    d.db.id_select = 1;
    db_qaction(&d.db, PRESS_BUTTON, 0);
    db_qaction(&d.db, PRESS_BUTTON, 0);
    EXPECT_EQ(on.state, 1) << "a radio button pressed again stays on";
}

TEST_F(actions, TypingChoosesAResponseByItsFirstLetter) {
    const char* const fruit[] = {"Apple", "Banana", "Cherry", nullptr};
    const char* const breads[] = {"Bread", "butter", "~Yes", " No", nullptr};
    struct letter_case {
        const char* what;
        const char* const* responses;
        std::int16_t offset;
        char typed;
        std::int16_t after;
    };
    // The search starts after the current response, wraps round and tries the current one last,
    // ignoring case. From Bread, 'b' finds butter at 1; from butter, 'B' comes round to Bread at
    // 0. Only the first stored byte counts, so 'Y' does not find "~Yes".
    const letter_case cases[] = {
        {"b from Cherry", fruit, 2, 'b', 1},
        {"B in upper case", fruit, 2, 'B', 1},
        {"z matches nothing", fruit, 2, 'z', 2},
        {"the current response comes last", fruit, 0, 'a', 0},
        {"the next of two with one letter", breads, 0, 'b', 1},
        {"and round again", breads, 1, 'B', 0},
        {"markup is compared as stored", breads, 0, 'Y', 0},
        {"so is a leading blank", breads, 0, 'N', 0},
        {"from an offset past the responses", fruit, 9, 'c', 2},
    };
    for (const letter_case& c : cases) {
        SCOPED_TRACE(c.what);
        multi_choice q{.head = {.type = MULTI_CHOICE, .on_change = count_change},
                       .response_list = c.responses,
                       .response_offset = c.offset,
                       .responsex = 2,
                       .responsey = 2,
                       .response_width = 8};
        void* questions[] = {&q, nullptr};
        std::uint8_t available[] = {1};
        test_dialog d(questions, available);
        ASSERT_EQ(db_display(&d.db), 0);
        changes = 0;
        // With DO_NOTHING as the operation, the typed character is the only thing the question can
        // respond to.
        db_qaction(&d.db, DO_NOTHING, static_cast<std::uint8_t>(c.typed));
        EXPECT_EQ(q.response_offset, c.after);
        // Holds for 'z' as well: on_change runs although no response matched.
        EXPECT_EQ(changes, 1);
    }
}

// A title, radio buttons 1 and 3 of group 1 with a check box between them, and radio 4
// alone in group 2.
struct radios {
    // The title takes position 0, which puts thin at 1, check at 2, thick at 3 and alone at 4. The
    // move cases name their start and end by these positions.
    title top{.text = "Crust", .x = 1, .y = 1};
    radio thin{.head = {.type = RADIO, .label = "thin", .label_x = 2, .label_y = 2}, .group = 1, .state = 1};
    radio check{.head = {.type = RADIO, .label = "check", .label_x = 2, .label_y = 3}};
    radio thick{.head = {.type = RADIO, .label = "thick", .label_x = 2, .label_y = 4}, .group = 1};
    radio alone{.head = {.type = RADIO, .label = "alone", .label_x = 2, .label_y = 5}, .group = 2, .state = 1};
    // Points at the object's own members, so a copy of the struct would still refer to the
    // questions of the original. Each case makes a fresh one instead.
    void* questions[6] = {&top, &thin, &check, &thick, &alone, nullptr};
    std::uint8_t available[5] = {1, 1, 1, 1, 1};
};

TEST_F(actions, ArrowsMoveWithinARadioGroup) {
    struct move_case {
        const char* what;
        std::uint8_t start;
        std::vector<std::uint16_t> ops;
        std::uint8_t current;
    };
    // Down from 3 passes radio 4, which belongs to another group, wraps to the front, passes the
    // title at 0 and stops at 1. Group 2 has one member, so its search comes back to where it
    // began.
    const move_case cases[] = {
        {"Down passes the check box", 1, {DOWN}, 3},
        {"Right as well", 1, {RIGHT}, 3},
        {"Down from the last member wraps past the title", 3, {DOWN}, 1},
        {"Up from the first wraps to the last", 1, {UP}, 3},
        {"Left and back", 3, {LEFT, RIGHT}, 3},
        {"a group of one stays", 4, {DOWN, UP}, 4},
        {"a check box does not move", 2, {DOWN, LEFT}, 2},
    };
    for (const move_case& c : cases) {
        SCOPED_TRACE(c.what);
        radios r;
        test_dialog d(r.questions, r.available);
        d.db.id_select = c.start;
        ASSERT_EQ(db_display(&d.db), 0);
        for (std::uint16_t op : c.ops) {
            db_qaction(&d.db, op, 0);
        }
        EXPECT_EQ(d.db.id_select, c.current);
        // Moving also switches the state over, and the sum catches both a group with no member on
        // and one with two.
        EXPECT_EQ(r.thin.state + r.thick.state, 1) << "one member of the group is on";
        EXPECT_EQ(r.check.state, 0);
        // The move happens inside db_qaction itself; no word is queued for the run loop to finish
        // it.
        EXPECT_TRUE(db_queueempty());
    }
}

// Which words an operation leaves in front of the queue, by the kind of question.
TEST_F(actions, KeysThatEnterAQuestion) {
    const char* const sizes[] = {"S", "M", nullptr};
    fill_in field{.head = {.type = FILL_IN}, .x = 2, .y = 2, .width = 5};
    fill_in_list pick{.head = {.type = FILL_IN_LIST}, .x = 2, .y = 3, .width = 5};
    multi_choice size{.head = {.type = MULTI_CHOICE}, .response_list = sizes, .responsex = 2, .responsey = 4};
    list_question list{.head = {.type = LIST_QUESTION}};
    struct enter_case {
        const char* what;
        void* question;
        std::uint8_t available;
        std::uint16_t op;
        std::vector<std::uint16_t> queued;
    };
    // The order of the words matters: DESCEND is taken first and opens the question, and the key
    // behind it is then still queued for the editor. An empty list means that the operation was
    // used up without effect.
    const enter_case cases[] = {
        {"Left starts the editor, which gets the key", &field, 1, LEFT, {DESCEND, LEFT}},
        {"Right", &field, 1, RIGHT, {DESCEND, RIGHT}},
        {"Home", &field, 1, HOME, {DESCEND, HOME}},
        {"End", &pick, 1, END, {DESCEND, END}},
        {"Ctrl-Left", &pick, 1, BIG_LEFT, {DESCEND, BIG_LEFT}},
        {"Ctrl-Right", &field, 1, BIG_RIGHT, {DESCEND, BIG_RIGHT}},
        {"Backspace", &pick, 1, BACKSPACE, {DESCEND, BACKSPACE}},
        {"Up does nothing in a field", &field, 1, UP, {}},
        {"on an unavailable field the key does nothing", &field, 0, LEFT, {}},
        {"nor on an unavailable field with list", &pick, 0, BACKSPACE, {}},
        {"nor Home", &field, 0, HOME, {}},
        {"Down opens a multiple choice", &size, 1, DOWN, {DESCEND}},
        {"Left does not", &size, 1, LEFT, {}},
        {"every arrow opens a list", &list, 1, RIGHT, {DESCEND}},
    };
    for (const enter_case& c : cases) {
        SCOPED_TRACE(c.what);
        void* questions[] = {c.question, nullptr};
        std::uint8_t available[] = {c.available};
        test_dialog d(questions, available);
        // The dialog is never displayed here, since the queued words are all that is compared.
        db_qaction(&d.db, c.op, 0);
        EXPECT_EQ(queued(), c.queued);
    }
}

// Two fields and an OK button on Alt-O; the keys go through the run loop.
struct two_fields {
    char* name_target = nullptr;
    char* city_target = nullptr;
    // Of the two fields only this one reports changes, so the counter says nothing about edits to
    // the city.
    fill_in name{.head = {.type = FILL_IN, .on_change = count_change, .label = "Name", .label_x = 1, .label_y = 2},
                 .default_answer = "abc",
                 .x = 8,
                 .y = 2,
                 .width = 10,
                 .target = &name_target};
    fill_in city{.head = {.type = FILL_IN, .label = "City", .label_x = 1, .label_y = 4},
                 .default_answer = "Rome",
                 .x = 8,
                 .y = 4,
                 .width = 10,
                 .target = &city_target};
    // The value 7 is what db_run returns when this button is pressed, which sets it apart from the
    // 2 that the cases expect after Enter and the 1 after Esc.
    button ok{.head = {.type = BUTTON, .label = "OK", .label_x = 2, .label_y = 6, .hot_key = KEY_ALT_O},
              .press_key = KEY_ENTER,
              .value = 7};
    void* questions[4] = {&name, &city, &ok, nullptr};
    std::uint8_t available[3] = {1, 1, 1};
};

TEST_F(actions, EditingAFieldFromTheDialog) {
    struct typing_case {
        const char* what;
        std::vector<std::uint16_t> keys;
        std::int16_t result;
        const char* name;
        const char* city;
    };
    // Editing opens with the cursor behind "abc", so Left puts it before the c and X gives "abXc".
    // A letter typed without entering the field first replaces the whole answer. In the Esc case
    // both fields have been overtyped by then, and both get their old answers back.
    const typing_case cases[] = {
        {"a typed letter replaces the answer", {KEY_P, KEY_a, KEY_ENTER}, 2, "Pa", "Rome"},
        {"Left edits from the end, less one", {KEY_LEFT, KEY_X, KEY_ENTER}, 2, "abXc", "Rome"},
        {"Home edits from the start", {KEY_HOME, KEY_X, KEY_ENTER}, 2, "Xabc", "Rome"},
        {"Backspace edits too", {KEY_BACKSPACE, KEY_BACKSPACE, KEY_ENTER}, 2, "a", "Rome"},
        {"keypad plus descends into the field", {KEY_KP_PLUS, KEY_X, KEY_ENTER}, 2, "abcX", "Rome"},
        {"Tab leaves the edit for the next field", {KEY_P, KEY_TAB, KEY_y, KEY_ENTER}, 2, "P", "y"},
        {"a shortcut leaves the edit and presses its button", {KEY_HOME, KEY_X, KEY_ALT_O}, 7, "Xabc", "Rome"},
        {"Esc while editing gives back the answers", {KEY_TAB, KEY_b, KEY_SHIFT_TAB, KEY_X, KEY_ESC}, 1, "abc", "Rome"},
    };
    for (const typing_case& c : cases) {
        SCOPED_TRACE(c.what);
        two_fields f;
        test_dialog d(f.questions, f.available);
        ASSERT_EQ(db_display(&d.db), 0);
        // All keys are queued before the loop starts, so the last one of each case has to be one
        // that ends the dialog.
        for (std::uint16_t k : c.keys) {
            fake_push_key(k);
        }
        changes = 0;
        EXPECT_EQ(db_run(&d.db, 0), c.result);
        EXPECT_STREQ(f.name.answer, c.name);
        EXPECT_STREQ(f.city.answer, c.city);
        // Compares addresses, not text: the target must point at the field's own answer.
        EXPECT_EQ(f.name_target, f.name.answer);
        EXPECT_EQ(f.name.stored, nullptr) << "the editor's copy is gone";
        EXPECT_GE(changes, 1) << "on_change follows the edit";
        // Words left over from this run would otherwise be read by the next case.
        db_flushqueue();
    }
}

// The field is at screen columns 9 to 18 of row 3: a click on a character puts the cursor
// before it; a click on a button presses it; a click on a check box toggles it.
TEST_F(actions, ClicksOnQuestions) {
    two_fields f;
    radio check{.head = {.type = RADIO, .label = "check", .label_x = 8, .label_y = 6}};
    void* questions[] = {&f.name, &f.city, &f.ok, &check, nullptr};
    std::uint8_t available[] = {1, 1, 1, 1};
    test_dialog d(questions, available);
    ASSERT_EQ(db_display(&d.db), 0);
    // The field starts at column 9, so column 11 is its third character, the c of "abc". The
    // cursor lands before it, and the X that follows gives "abXc".
    click(11, 3);
    key_later(KEY_X, 500);
    key_later(KEY_ENTER, 600);
    EXPECT_EQ(db_run(&d.db, 0), 2);
    EXPECT_STREQ(f.name.answer, "abXc");
    db_flushqueue();

    // The check box and the OK button share row 7 and differ only in their column. The click on OK
    // comes 500 ms later because it ends the dialog, and the check box has to be toggled before
    // that.
    click(9, 7);
    click(3, 7, 500);
    EXPECT_EQ(db_run(&d.db, 0), 7) << "the click on OK pressed it";
    EXPECT_EQ(check.state, 1);
    db_flushqueue();
}

// Buttons that share their keys, as a page's standard buttons do: Enter presses them and
// a click sends Enter. A quick click, or a press held and let go, on any of them presses
// that one, not the current one; on the current one it presses it too.
TEST_F(actions, AClickPressesTheButtonClickedWhenButtonsShareTheirKeys) {
    // The three buttons answer to the same Enter, so the distinct values 21, 22 and 23 are what
    // shows which of them was pressed.
    auto shared = [](const char* label, std::int16_t x, std::uint16_t hot, std::int16_t value) {
        return button{.head = {.type = BUTTON, .label = label, .label_x = x, .label_y = 2, .hot_key = hot},
                      .frame_chars = box_sets[1],
                      .frame_kind = 5,
                      .press_key = KEY_ENTER,
                      .click_key = KEY_ENTER,
                      .value = value};
    };
    button first = shared(" One ", 2, 0x1800, 21);
    button second = shared(" Two ", 10, 0x1400, 22);
    button third = shared(" Three ", 18, 0x1300, 23);
    void* questions[] = {&first, &second, &third, nullptr};
    std::uint8_t available[] = {1, 1, 1};
    struct click_case {
        const char* what;
        int column; // the button's label on row 4 of the screen
        std::uint32_t held_ms;
        std::int16_t result;
    };
    // The first button is the current one. If the Enter sent by a click went to the current
    // button, the cases for the second and third would return 21 as well. The 600 ms case checks
    // that a long press picks its button just as a 20 ms click does.
    const click_case cases[] = {
        {"a quick click on the third", 21, 20, 23},
        {"a quick click on the second", 12, 20, 22},
        {"a quick click on the current one", 4, 20, 21},
        {"the third held, then let go", 21, 600, 23},
    };
    for (const click_case& c : cases) {
        SCOPED_TRACE(c.what);
        test_dialog d(questions, available);
        ASSERT_EQ(db_display(&d.db), 0);
        // Press and release are both timed from this one reading, so the button is held for
        // exactly held_ms.
        const std::uint32_t at = fake_now_ms();
        fake_mouse_press(0, c.column, 4, at);
        fake_mouse_release(0, c.column, 4, at + c.held_ms);
        EXPECT_EQ(db_run(&d.db, 0), c.result);
        db_flushqueue();
    }
}

int window_calls = 0;
// Starts at a value the test does not expect, so finding 0 later shows that the callback ran and
// was given it.
std::int16_t window_argument = -1;

// Takes no notice of the mouse action; after a few calls it gives up on the dialog, so
// that a loop shows as a count rather than a hang.
std::int16_t passive_window(dialog_box*, std::int16_t arg) {
    window_argument = arg;
    if (++window_calls == 5) {
        // The flush has to come first, or it would throw away the ABORT that ends the loop.
        db_flushqueue();
        db_priority(ABORT);
    }
    return 0;
}

// Handles the mouse action itself and leaves a new one for the dialog.
std::int16_t active_window(dialog_box*, std::int16_t) {
    ++window_calls;
    // The mouse action must be at the front of the queue when the callback is entered. Taking it
    // and adding another lets the test tell a word of the callback's own from one that was merely
    // left alone.
    EXPECT_EQ(db_pop(), MOUSE_EVENT);
    db_priority(MOUSE_EVENT);
    return 0;
}

TEST_F(actions, AWindowQuestionsCallback) {
    const std::int16_t h = wn_createw(2, 6, 1, 1, 1, 1, 2, 6, 0, 5, nullptr, nullptr);
    // Checked while still signed: cast to unsigned, a negative result would look like a large
    // window handle.
    ASSERT_GE(h, 0);
    window_question q{.head = {.type = WINDOW_QUESTION},
                      .callback = passive_window,
                      .x = 10,
                      .y = 3,
                      .window = static_cast<std::uint16_t>(h)};
    void* questions[] = {&q, nullptr};
    std::uint8_t available[] = {1};
    test_dialog d(questions, available);
    ASSERT_EQ(db_display(&d.db), 0);
    window_calls = 0;
    // Entered directly, without a mouse action, the callback runs once and nothing may remain in
    // the queue.
    db_qaction(&d.db, DESCEND, 0);
    EXPECT_EQ(window_calls, 1);
    EXPECT_EQ(window_argument, 0);
    EXPECT_TRUE(db_queueempty());

    window_calls = 0;
    click(13, 5);
    key_later(KEY_ENTER, 500);
    EXPECT_EQ(db_run(&d.db, 0), 2);
    // If the untouched mouse action led back into the question, the count would climb to 5 and the
    // callback's ABORT would end the run, instead of the Enter that gives 2.
    EXPECT_EQ(window_calls, 1) << "a mouse action the callback left alone does not enter it again";
    db_flushqueue();

    window_calls = 0;
    // The callback can be exchanged after db_display, because the question is consulted again when
    // the action arrives.
    q.callback = active_window;
    db_qaction(&d.db, MOUSE_DESCEND, 0);
    EXPECT_EQ(window_calls, 1);
    // Exactly one word is expected: the callback removed the first MOUSE_EVENT, and the dialog
    // must neither drop the new one nor add to it.
    EXPECT_EQ(queued(), std::vector<std::uint16_t>{MOUSE_EVENT}) << "the callback's own word stays";
    wn_delw(static_cast<std::uint16_t>(h));
}

} // namespace
