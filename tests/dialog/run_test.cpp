/*
 * Runs whole dialogs through db_run without a user. A test builds its questions as locals, wraps
 * them in a test_dialog, shows it with db_display, and then loads the queue and the fake keyboard
 * before the run starts. All input has to be there beforehand and must close with something that
 * ends the dialog, since db_run returns only then. Outcomes are read from the return value, the
 * word left in the queue, the question fields and the fake screen. Callbacks report through
 * globals, whose counters and lists are reset before a run. The queue outlives a dialog, so loops
 * over cases flush it after each run.
 */
#include "dialog_fixture.h"

namespace {

// The high byte is the keyboard scan code and the low byte the ASCII character, so 0x186F is scan
// code 0x18 with 'o' (0x6F). F5 has no character and its low byte is 0.
enum : std::uint16_t { KEY_o = 0x186F, KEY_b = 0x3062, KEY_x = 0x2D78, KEY_F5 = 0x3F00 };

// A field, an OK button on o and a Cancel button that Esc presses.
struct small_form {
    // Declared before name, whose initializer takes its address. The struct holds pointers into
    // itself, here and in questions, so a copy would still point at the original's members.
    char* name_target = nullptr;
    fill_in name{.head = {.type = FILL_IN, .label_x = 2, .label_y = 2},
                 .default_answer = "old",
                 .x = 8,
                 .y = 2,
                 .width = 10,
                 .target = &name_target};
    // The button's value is what db_run returns when its press ends the dialog: 7 here and 9 for
    // Cancel. Both differ from the plain endings, 2 for CONFIRM and 1 for ABORT, so a result shows
    // which way the dialog ended.
    button ok{.head = {.type = BUTTON, .label = "~OK", .label_x = 2, .label_y = 5, .hot_key = KEY_o},
              .press_key = KEY_ENTER,
              .value = 7};
    button cancel{.head = {.type = BUTTON, .label = "Cancel", .label_x = 8, .label_y = 5, .hot_key = KEY_ESC},
                  .press_key = KEY_ESC,
                  .click_key = KEY_ESC,
                  .value = 9};
    // The null pointer ends the list. The available array runs parallel to it by index and has no
    // entry for the terminator.
    void* questions[4] = {&name, &ok, &cancel, nullptr};
    std::uint8_t available[3] = {1, 1, 1};
};

// EXECUTE's functions: the one in slot 1 changes the field's answer.
small_form* executing = nullptr;
// Shared by change_answer and third_time, so a test that uses either sets it back to 0 first.
int calls = 0;

// The answer is a heap string owned by the question, so the old one is freed and replaced by a
// fresh copy, never by a literal. The argument is not used; the form is found through executing,
// which must be set before the run. Returning 1 tells EXECUTE that the function is finished, where
// 0 would get it called again.
std::int16_t change_answer(void*) {
    wn_free(executing->name.answer);
    executing->name.answer = db_strdup(calls++ == 0 ? "first" : "second");
    return 1;
}

// From calls at 0 it gives 0, 0 and then 1. A count already past 3 would never give 1 again.
std::int16_t third_time(void*) { return ++calls == 3 ? 1 : 0; }

using run = dialog_fixture;

// One run: what is fed in by parameter, keyboard and queue, and what db_run must return and leave
// behind.
struct result_case {
    const char* what;
    std::uint16_t first;              // db_run's first operation
    std::vector<std::uint16_t> keys;  // pressed
    std::vector<std::uint16_t> words; // queued before the run
    std::int16_t stale_button_value;  // left by an earlier dialog
    std::int16_t result;
    std::uint16_t left_in_front; // 65535: nothing
};

// A button's value takes precedence over the result of the operation its key stands for: Esc
// returns Cancel's 9 although ABORT is left in front, while a queued ABORT without the button
// returns 1. CONFIRM without a button returns 2 even when button_value still holds 42 from before.
TEST_F(run, EndingsAndTheirResults) {
    const result_case cases[] = {
        {"first CONFIRM", CONFIRM, {}, {}, 0, 2, CONFIRM},
        {"first CONFIRM after an earlier dialog's button", CONFIRM, {}, {}, 42, 2, CONFIRM},
        {"Enter on the field", 0, {KEY_ENTER}, {}, 0, 2, CONFIRM},
        {"Esc presses Cancel", 0, {KEY_ESC}, {}, 0, 9, ABORT},
        {"o presses OK", 0, {KEY_o}, {}, 0, 7, CONFIRM},
        {"keypad minus", 0, {KEY_PAD_MINUS}, {}, 0, 3, 65535},
        {"queued ABORT", 0, {}, {ABORT}, 0, 1, ABORT},
        {"queued ASCEND", 0, {}, {ASCEND}, 0, 3, 65535},
        {"MOUSE_CONFIRM", 0, {}, {MOUSE_CONFIRM}, 0, 5, MOUSE_EVENT},
        {"its pseudo-code, converted like a key", 0, {}, {65534}, 0, 5, MOUSE_EVENT},
        {"a menu choice", 0, {}, {MENU_CHOICE}, 0, 11, 65535},
        {"unbound keys and codes go by", 0, {KEY_F5, KEY_x, KEY_ENTER}, {DO_NOTHING, 55}, 0, 2, CONFIRM},
        {"first follows what was queued already", ABORT, {}, {CONFIRM}, 0, 2, CONFIRM},
    };
    for (const result_case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new form for each case, because a run can change answers and the pointers to them.
        small_form f;
        test_dialog d(f.questions, f.available);
        ASSERT_EQ(db_display(&d.db), 0);
        // Queued before db_run adds its first operation. In the last case the queue therefore
        // holds CONFIRM and then ABORT, and the run ends on CONFIRM with 2.
        for (std::uint16_t w : c.words) {
            db_push(w);
        }
        for (std::uint16_t k : c.keys) {
            fake_push_key(k);
        }
        // Set after db_display and just before the run, so the run itself has to ignore or clear
        // it.
        button_value = c.stale_button_value;
        EXPECT_EQ(db_run(&d.db, c.first), c.result);
        // The operation that ended the run stays in front for the caller to read; 65535 is what
        // db_pop gives for an empty queue.
        EXPECT_EQ(db_pop(), c.left_in_front);
        EXPECT_EQ(d.db.storage, nullptr) << "every ending drops or gives back the stored answers";
        // Compares pointers, not text: the target refers to the very string the question holds.
        EXPECT_EQ(f.name_target, f.name.answer);
        // Drops words that the ending left unread, such as the ABORT behind CONFIRM in the last
        // case, which would otherwise end the next case's run.
        db_flushqueue();
    }
}

// Every case first changes the answer from "old" to "first", then runs its own words, then presses
// Esc. What comes back depends on which copy the storage holds at that moment.
TEST_F(run, AbortGivesBackTheAnswersOfTheRunsStart) {
    struct abort_case {
        const char* what;
        std::vector<std::uint16_t> between; // after the first change, before ABORT
        const char* answer;
    };
    // In the last case RESTORE brings back "old" and empties the storage, EXECUTE makes the answer
    // "second", and STORE copies that, so Esc gives back "second". In the second case the storage
    // is still full when STORE arrives, so "old" survives.
    const abort_case cases[] = {
        {"Esc after a change", {}, "old"},
        {"a second STORE keeps the first copy", {STORE, EXECUTE, FN_SEGMENT, 1}, "old"},
        {"FREE_STORAGE first: nothing to give back", {FREE_STORAGE}, "first"},
        {"RESTORE empties the storage: the next STORE takes the new text",
         {RESTORE, EXECUTE, FN_SEGMENT, 1, STORE},
         "second"},
    };
    db_registerfn(1, change_answer);
    for (const abort_case& c : cases) {
        SCOPED_TRACE(c.what);
        small_form f;
        executing = &f;
        calls = 0;
        test_dialog d(f.questions, f.available);
        ASSERT_EQ(db_display(&d.db), 0);
        // EXECUTE takes two more words from the queue, a segment and an offset. FN_SEGMENT makes
        // the offset a slot number of db_registerfn, here slot 1.
        queue_words({EXECUTE, FN_SEGMENT, 1});
        for (std::uint16_t w : c.between) {
            db_push(w);
        }
        // Esc is pressed on the keyboard and not queued; the queued words are worked off before
        // the key is read.
        fake_push_key(KEY_ESC);
        EXPECT_EQ(db_run(&d.db, 0), 9);
        EXPECT_STREQ(f.name.answer, c.answer);
        EXPECT_EQ(f.name_target, f.name.answer) << "the target gets the restored text";
        // The field at x 8, y 2 starts at screen column 9, row 3. Six columns are read because
        // "second" has six letters: "old" must be followed by three blanks, with nothing left of a
        // longer text.
        EXPECT_EQ(screen_text(3, 9, 14), std::string(c.answer) + std::string(6 - std::strlen(c.answer), ' '));
        db_flushqueue();
    }
    // Empties the slot so that later tests do not find a function that uses executing, which now
    // points to a form that is gone.
    db_registerfn(1, nullptr);
}

TEST_F(run, ExecuteCallsItsFunctionUntilItGivesNonZero) {
    small_form f;
    test_dialog d(f.questions, f.available);
    ASSERT_EQ(db_display(&d.db), 0);
    db_registerfn(2, third_time);
    calls = 0;
    // Three operations: slot 2, a null function given as 0, 0, and the CONFIRM that ends the run.
    // If the null entry swallowed too few or too many words, CONFIRM would not be reached as an
    // operation.
    queue_words({EXECUTE, FN_SEGMENT, 2, EXECUTE, 0, 0, CONFIRM});
    EXPECT_EQ(db_run(&d.db, 0), 2);
    EXPECT_EQ(calls, 3) << "called again at once after each 0; the null function is not called";
    db_registerfn(2, nullptr);
    db_flushqueue();
}

// Titles, a field, a radio group of three whose third member is on, and a button; every
// question records when it becomes current.
std::vector<int> entered;
// Records the index in questions, so the expected lists are positions in tour: 1 is the field, 2
// to 4 the radios, 6 the button.
void note_entry(dialog_box* db) { entered.push_back(db->id_select); }

// Indexes 0 and 5 are titles, which moves must skip, one at the start and one in the middle. The
// radios share group 1, and only c is on, so the group's stop is index 4 and not its first member.
struct tour {
    title top{.text = "Top", .x = 1, .y = 1};
    fill_in name{.head = {.type = FILL_IN, .on_entry = note_entry}, .x = 2, .y = 2, .width = 5};
    radio a{.head = {.type = RADIO, .on_entry = note_entry, .label = "a", .label_x = 2, .label_y = 4}, .group = 1};
    radio b{.head = {.type = RADIO, .on_entry = note_entry, .label = "b", .label_x = 8, .label_y = 4, .hot_key = KEY_b},
            .group = 1};
    radio c{.head = {.type = RADIO, .on_entry = note_entry, .label = "c", .label_x = 14, .label_y = 4},
            .group = 1,
            .state = 1};
    title middle{.text = "Middle", .x = 1, .y = 6};
    button ok{.head = {.type = BUTTON, .on_entry = note_entry, .label = "OK", .label_x = 2, .label_y = 8}};
    void* questions[8] = {&top, &name, &a, &b, &c, &middle, &ok, nullptr};
    std::uint8_t available[7] = {1, 1, 1, 1, 1, 1, 1};
};

// Tab from the field goes to 4, then past the title at 5 to 6, then around past the title at 0 to
// 1. Shift-Tab gives the same stops backwards.
TEST_F(run, MovesPassTitlesAndTakeARadioGroupAsOneStop) {
    struct move_case {
        const char* what;
        std::uint8_t start;
        std::vector<std::uint16_t> keys;
        std::vector<int> entered;
    };
    const move_case cases[] = {
        {"the run starts after the titles", 0, {}, {1}},
        {"Tab enters the group at its member that is on", 1, {KEY_TAB, KEY_TAB, KEY_TAB}, {4, 6, 1}},
        {"Shift-Tab wraps past the titles", 1, {KEY_SHIFT_TAB, KEY_SHIFT_TAB, KEY_SHIFT_TAB}, {6, 4, 1}},
        {"from the group's middle: past its last member and back to the one on", 3, {KEY_TAB, KEY_SHIFT_TAB}, {6, 4}},
        {"Ctrl-End, Ctrl-Home", 3, {KEY_CTRL_END, KEY_CTRL_HOME}, {6, 1}},
    };
    for (const move_case& m : cases) {
        SCOPED_TRACE(m.what);
        tour t;
        test_dialog d(t.questions, t.available);
        // Set before db_display. A start on the title at index 0 makes the run move on to 1, and
        // that counts as an entry; a start on a question that can be current adds none.
        d.db.id_select = m.start;
        ASSERT_EQ(db_display(&d.db), 0);
        // Cleared after the display, so that only entries made by the run are compared.
        entered.clear();
        for (std::uint16_t k : m.keys) {
            fake_push_key(k);
        }
        // No question in tour has Esc as a hot key, so this is a plain ABORT and db_run returns 1.
        fake_push_key(KEY_ESC);
        EXPECT_EQ(db_run(&d.db, 0), 1);
        EXPECT_EQ(entered, m.entered);
        EXPECT_EQ(t.c.state, 1) << "the member that was on stays on";
        db_flushqueue();
    }
}

int leave_calls = 0;
// Returning 0 refuses the leave; the count shows how often the run asked.
std::int16_t refuse(dialog_box*) {
    ++leave_calls;
    return 0;
}
int pressed_as = -1;
void note_press(dialog_box* db) { pressed_as = db->id_select; }

// The field refuses to be left, so each key that would move away or confirm asks on_leave once and
// is dropped. Pressing o asks twice: once for the button's selection and once for the Enter that
// its press_key puts in place of the key.
TEST_F(run, RefusedLeaveKeepsTheQuestionButTurnsTheRadioOn) {
    tour t;
    t.name.head.on_leave = refuse;
    t.ok.head.hot_key = KEY_o;
    t.ok.head.on_change = note_press;
    t.ok.press_key = KEY_ENTER;
    t.ok.value = 4;
    // F5 drops the stored answers, so that Esc at the end keeps the radio states.
    static const std::uint16_t free_words[] = {FREE_STORAGE};
    // A macro puts its words in place of its trigger key; count is the number of words. The list
    // given to the dialog ends with a null pointer.
    static const macro_rec f5{.trigger = KEY_F5, .count = 1, .words = free_words};
    static const macro_rec* const macros[] = {&f5, nullptr};
    test_dialog d(t.questions, t.available);
    d.db.id_select = 1;
    d.db.macros = macros;
    ASSERT_EQ(db_display(&d.db), 0);
    leave_calls = 0;
    // Seven keys but six refusals: F5 does not leave the question, Esc ends the dialog without
    // asking, and o counts for two.
    press({KEY_TAB, KEY_ENTER, KEY_b, KEY_o, KEY_PAD_MINUS, KEY_F5, KEY_ESC});
    EXPECT_EQ(db_run(&d.db, 0), 1) << "Enter, the button's Enter and ASCEND were refused; Esc is not";
    EXPECT_EQ(d.db.id_select, 1);
    EXPECT_EQ(leave_calls, 6) << "Tab, Enter, b, o, its Enter, keypad minus";
    EXPECT_EQ(t.b.state, 1);
    EXPECT_EQ(t.c.state, 0) << "selecting b turned c off although the move was refused";
    // Labels at x 2, 8 and 14 start at screen columns 3, 9 and 15, and y 4 is row 5. The mark
    // stands in the brackets of b alone.
    EXPECT_EQ(screen_text(5, 3, 18), "( )a  (?)b  ( )c");
    // Index 6 is current only while on_change runs; after the refusal the field, index 1, is
    // current again.
    EXPECT_EQ(pressed_as, 6) << "the button's on_change sees it as the current question";
    EXPECT_EQ(attrs(9, 3, 4), "33") << "the refused button flashed and went back to idle";
    db_flushqueue();
}

TEST_F(run, DialogsThatHaveNothingToMoveTo) {
    struct nothing_case {
        const char* what;
        bool titles_only;
        std::uint8_t available;
    };
    // In the first case the third question is the first title again, so there is nothing to stop
    // at and id_select stays 0. In the second the check box at index 2 is unavailable, yet it
    // still becomes current, as the moves find nothing better.
    const nothing_case cases[] = {
        {"only titles: no question is current", true, 1},
        {"every question unavailable: moves still go round", false, 0},
    };
    for (const nothing_case& n : cases) {
        SCOPED_TRACE(n.what);
        title one{.text = "One", .x = 1, .y = 1};
        title two{.text = "Two", .x = 1, .y = 2};
        radio check{.head = {.type = RADIO, .label = "x", .label_x = 1, .label_y = 3}};
        // The cast gives both branches the type void*; a title pointer and a radio pointer have no
        // common type of their own.
        void* questions[] = {&one, &two, n.titles_only ? static_cast<void*>(&one) : &check, nullptr};
        std::uint8_t available[] = {n.available, n.available, n.available};
        test_dialog d(questions, available);
        ASSERT_EQ(db_display(&d.db), 0);
        press({KEY_TAB, KEY_SHIFT_TAB, KEY_CTRL_END, KEY_CTRL_HOME, KEY_ENTER});
        EXPECT_EQ(db_run(&d.db, 0), 2);
        EXPECT_EQ(d.db.id_select, n.titles_only ? 0 : 2);
        db_flushqueue();
    }
    // The list holds its terminator only. The one entry of none is there because an array cannot
    // have zero elements.
    void* empty[] = {nullptr};
    std::uint8_t none[] = {0};
    test_dialog d(empty, none);
    ASSERT_EQ(db_display(&d.db), 0);
    // Tab and Space must do nothing without a current question, and Esc must still end the run.
    press({KEY_TAB, KEY_SPACE, KEY_ESC});
    EXPECT_EQ(db_run(&d.db, 0), 1) << "a dialog without questions";
    db_flushqueue();
}

TEST_F(run, TheCurrentQuestionIsShownIdleAfterTheRun) {
    title heading{.text = "T", .x = 1, .y = 1};
    fill_in only{.head = {.type = FILL_IN}, .default_answer = "abc", .x = 2, .y = 2, .width = 5};
    void* questions[] = {&heading, &only, nullptr};
    std::uint8_t available[] = {1, 1};
    test_dialog d(questions, available);
    ASSERT_EQ(db_display(&d.db), 0);
    press({KEY_TAB, KEY_ENTER});
    EXPECT_EQ(db_run(&d.db, 0), 2);
    EXPECT_EQ(d.db.id_select, 1) << "Tab on the only question leaves it current";
    // Attribute 3 is the idle colour. The three cells are the letters of "abc", from column 3 on
    // row 3.
    EXPECT_EQ(attrs(3, 3, 5), "333");
    db_flushqueue();
}

TEST_F(run, NullDialogAndMissingQueue) {
    // The error message waits for Enter, so the answer has to be on the console before the call.
    fake_push_console("\r");
    EXPECT_EQ(db_run(nullptr, 0), DB_NULL_POINTER);
    EXPECT_EQ(fake_console_output(), "Passed NULL pointer to db_run\r\nPress Ctrl-C to exit, Enter to continue?");
    // Emptied so that the next comparison sees the second message alone.
    fake_clear_console_output();
    // Without a queue every word would be lost and the dialog could never end.
    small_form f;
    test_dialog d(f.questions, f.available);
    db_switchqueue(nullptr, nullptr, nullptr);
    fake_push_console("\r");
    EXPECT_EQ(db_run(&d.db, CONFIRM), DB_BAD_PARAMETERS);
    EXPECT_EQ(fake_console_output(), "Passed bad parameters to db_run\r\nPress Ctrl-C to exit, Enter to continue?");
    fake_clear_console_output();
    // Puts the fixture's own queue back in place of the null one.
    own_queue.install();
}

// Window operations from the queue, with the callbacks seeing the window as moved or sized.
std::pair<int, int> moved_to;
// Like moved_to, it keeps the latest call's value only, so the test sees the state after the last
// move and the last sizing.
int sized_to = 0;
void note_move(dialog_box* db) { moved_to = {wdw[db->handle]->physical_x, wdw[db->handle]->physical_y}; }
void note_size(dialog_box* db) { sized_to = wdw[db->handle]->columns; }

TEST_F(run, WindowOperationsCallTheCallbacks) {
    small_form f;
    test_dialog d(f.questions, f.available, 10, 5, 8, 30);
    d.db.move_fn = note_move;
    d.db.size_fn = note_size;
    ASSERT_EQ(db_display(&d.db), 0);
    // Starting from (10, 5) and 30 columns: one right gives x 11, eight down gives y 13, and 1 and
    // 8 columns less leave 21.
    queue_words({MOVE_RT, BIG_MOVE_DN, SIZE_LT, BIG_SIZE_LT, CONFIRM});
    EXPECT_EQ(db_run(&d.db, 0), 2);
    EXPECT_EQ(moved_to, std::make_pair(11, 13));
    EXPECT_EQ(sized_to, 21);
    // The frame's top-left corner is drawn at column 11, row 13, so the screen followed the move
    // and not just the record.
    EXPECT_EQ(screen_text(13, 11, 11), "╔");
    db_flushqueue();
}

TEST_F(run, RunWindowStepsByOneOrEight) {
    struct step_case {
        std::uint16_t code;
        int x, y, columns, rows, view_x, view_y;
    };
    // Each window starts at (20, 5) with 30 columns, 8 rows and its view at (1, 1). A BIG code
    // changes one value by 8: BIG_SIZE_LT gives 30 - 8 = 22 columns, BIG_SCROLL_RT gives view x 1
    // + 8 = 9. The other values must stay as they were.
    const step_case cases[] = {
        {SIZE_LT, 20, 5, 29, 8, 1, 1},       {SIZE_RT, 20, 5, 31, 8, 1, 1},      {SIZE_UP, 20, 5, 30, 7, 1, 1},
        {SIZE_DN, 20, 5, 30, 9, 1, 1},       {BIG_SIZE_LT, 20, 5, 22, 8, 1, 1},  {BIG_SIZE_DN, 20, 5, 30, 16, 1, 1},
        {SCROLL_RT, 20, 5, 30, 8, 2, 1},     {SCROLL_DN, 20, 5, 30, 8, 1, 2},    {BIG_SCROLL_RT, 20, 5, 30, 8, 9, 1},
        {BIG_SCROLL_DN, 20, 5, 30, 8, 1, 9}, {MOVE_LT, 19, 5, 30, 8, 1, 1},      {MOVE_UP, 20, 4, 30, 8, 1, 1},
        {BIG_MOVE_RT, 28, 5, 30, 8, 1, 1},   {BIG_MOVE_DN, 20, 13, 30, 8, 1, 1},
    };
    for (const step_case& c : cases) {
        SCOPED_TRACE(op_names[c.code]);
        // The virtual screen, 40 by 60, is larger than the 8 by 30 window, which leaves room to
        // scroll by eight.
        std::int16_t h = wn_createw(40, 60, 20, 5, 1, 1, 8, 30, 0, 5, nullptr, nullptr);
        // Checked while still signed, since a negative result would turn into a large handle in
        // the cast below.
        ASSERT_GE(h, 0);
        const auto w = static_cast<std::uint16_t>(h);
        wn_openw(w);
        EXPECT_EQ(run_window(w, 0, c.code), 1);
        EXPECT_EQ(wdw[w]->physical_x, c.x);
        EXPECT_EQ(wdw[w]->physical_y, c.y);
        EXPECT_EQ(wdw[w]->columns, c.columns);
        EXPECT_EQ(wdw[w]->tile[0]->rows, c.rows);
        EXPECT_EQ(wdw[w]->tile[0]->virtual_x, c.view_x);
        EXPECT_EQ(wdw[w]->tile[0]->virtual_y, c.view_y);
        wn_delw(w);
    }
    // A result of 0 means that the code is no window operation and is left to the caller; it comes
    // back even with no window at all.
    EXPECT_EQ(run_window(NO_WINDOW, 0, POSITION_CONFIRM), 0);
    EXPECT_EQ(run_window(NO_WINDOW, 0, EXECUTE), 0);
}

// The view follows the current question into the part of the virtual screen it did not show.
TEST_F(run, MovingBringsTheQuestionIntoView) {
    fill_in top{.head = {.type = FILL_IN}, .x = 2, .y = 1, .width = 5};
    fill_in low{.head = {.type = FILL_IN}, .x = 2, .y = 15, .width = 5};
    void* questions[] = {&top, &low, nullptr};
    std::uint8_t available[] = {1, 1};
    test_dialog d(questions, available, 1, 1, 4, 30);
    // Twenty virtual rows behind four visible ones: the view starts on rows 1 to 4, so the
    // question on row 15 is out of sight.
    d.db.virtual_rows = 20;
    ASSERT_EQ(db_display(&d.db), 0);
    press({KEY_TAB, KEY_ENTER});
    EXPECT_EQ(db_run(&d.db, 0), 2);
    const tile_rec* tile = wdw[d.db.handle]->tile[0];
    // Row 15 must lie between the first and the last visible row. With four rows shown, a
    // virtual_y from 12 to 15 passes, so the test does not fix where in the view the question
    // lands.
    EXPECT_LE(tile->virtual_y, 15);
    EXPECT_GE(tile->virtual_y + tile->rows - 1, 15);
    db_flushqueue();
}

} // namespace
