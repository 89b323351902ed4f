#include "list/list_fixture.h"

namespace {

// A dialog at (1, 1) holding a list question whose frame lies on the dialog's cell (3, 2),
// so on screen cell (4, 3), with its items from (5, 4) on; and a button after it.
class listq : public dialog_fixture {
protected:
    const char* const fruit[5] = {"~Apple", "~Banana", "~Cherry", "~Date", nullptr};
    std::uint8_t item_available[4] = {1, 1, 1, 1};
    std::uint8_t marks[4] = {};
    std::uint8_t* target = nullptr;
    list_question q{.head = {.type = LIST_QUESTION, .label = "~Fruit", .label_x = 2, .label_y = 1},
                    .list_type = SELECT_ONE,
                    .virtual_rows = 4,
                    .virtual_columns = 10,
                    .x = 3,
                    .y = 2,
                    .rows = 4,
                    .columns = 10,
                    .shading = 5,
                    .options = fruit,
                    .available = item_available,
                    .selections = marks,
                    .on = "*",
                    .off = " ",
                    .target = &target,
                    .first_display = 1,
                    .maxcols = 1};
    button ok{.head = {.type = BUTTON, .label = "OK", .label_x = 20, .label_y = 8, .hot_key = 0x1800},
              .press_key = KEY_ENTER,
              .value = 7};
    void* questions[3] = {&q, &ok, nullptr};
    std::uint8_t available[2] = {1, 1};

    // Screen text of the list's rows 4 to 7, columns 5 to 12, blanks for cells of 0.
    static std::string items_shown(int row) {
        std::string out;
        for (int c = 5; c <= 12; ++c) {
            const std::uint8_t ch = fake_cell_char(c, row);
            out += ch == 0 ? ' ' : static_cast<char>(ch);
        }
        return out;
    }

    std::int16_t run_list(test_dialog& d) { return db_listq(&d.db, 0, &q.selected, 0); }
};

// The first display lays the list out in its own hidden window and paints that window
// into the dialog, no item highlighted, the label with its hot letter.
TEST_F(listq, ShownInTheDialog) {
    test_dialog d(questions, available);
    d.db.id_select = 1;
    ASSERT_EQ(db_display(&d.db), 0);
    ASSERT_NE(q.list_ptr, nullptr);
    const window_rec* lw = wn_window(q.list_handle);
    ASSERT_NE(lw, nullptr);
    EXPECT_NE(lw->hidden, 0) << "the list's window is never on the screen of its own";
    EXPECT_FALSE(wn_listed(q.list_handle));
    EXPECT_EQ(fake_cell_char(4, 3), box_sets[0][BOX_TOP_LEFT]);
    const char* rows[] = {" Apple  ", " Banana ", " Cherry ", " Date   "};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items_shown(4 + i), rows[i]);
        EXPECT_EQ(attrs(4 + i, 5, 6), "3C") << "row " << 4 + i << ": none highlighted";
    }
    EXPECT_EQ(fake_row_text(2).substr(2, 5), "Fruit");
    EXPECT_EQ(attrs(2, 3, 7), "C2222");
    const std::uint16_t keys[] = {'A', 'B', 'C', 'D'};
    EXPECT_TRUE(std::equal(std::begin(keys), std::end(keys), q.list_ptr->keybind));
}

// Current, with nothing pending, the cursor goes onto the list's first interior cell.
TEST_F(listq, TheCursorOnTheCurrentList) {
    test_dialog d(questions, available);
    ASSERT_EQ(db_display(&d.db), 0);
    EXPECT_EQ(cursor(), (std::pair<int, int>{5, 4}));
}

struct run_case {
    const char* name;
    std::vector<std::uint16_t> keys;
    std::int16_t result;
    std::vector<std::uint16_t> queued; // left for the dialog
    std::int16_t selected;
    std::uint8_t marked;       // index of the one mark, 4 for none
    std::uint8_t auto_descend; // afterwards
};

// Running the list from the dialog: the result, what the dialog finds queued, the
// question's answer, and whether the question is entered at once from then on.
TEST_F(listq, RunFromTheDialog) {
    const run_case cases[] = {
        {"enter", {KEY_DOWN, KEY_ENTER}, EXIT_CONFIRM, {CONFIRM}, 1, 1, 1},
        {"esc gives the answer back", {KEY_DOWN, KEY_SPACE, KEY_ESC}, EXIT_ABORT, {ABORT}, 0, 4, 0},
        {"keypad plus descends", {KEY_DOWN, KEY_DOWN, 0x4E2B}, EXIT_DESCEND, {DESCEND}, 2, 4, 1},
        {"tab moves on in the dialog", {KEY_DOWN, KEY_TAB}, EXIT_ASCEND, {NEXT}, 1, 4, 1},
        {"another question's shortcut", {0x1800}, EXIT_ASCEND, {0x1800}, 0, 4, 1},
    };
    for (const run_case& c : cases) {
        SCOPED_TRACE(c.name);
        test_dialog d(questions, available);
        q.first_display = 1;
        q.selected = 0;
        q.auto_descend = 0;
        std::fill(std::begin(marks), std::end(marks), 0);
        ASSERT_EQ(db_display(&d.db), 0);
        for (std::uint16_t k : c.keys) {
            fake_push_key(k);
        }
        EXPECT_EQ(run_list(d), c.result);
        std::vector<std::uint16_t> queued;
        while (!db_queueempty()) {
            queued.push_back(db_pop());
        }
        EXPECT_EQ(queued, c.queued);
        EXPECT_EQ(q.selected, c.selected);
        for (std::uint8_t i = 0; i < 4; ++i) {
            EXPECT_EQ(marks[i], i == c.marked ? 1 : 0) << "item " << int{i};
        }
        EXPECT_EQ(q.auto_descend, c.auto_descend);
        EXPECT_EQ(q.list_ptr->insurance, nullptr);
    }
}

// An unavailable list question is shown but not run.
TEST_F(listq, AnUnavailableQuestionIsNotRun) {
    available[0] = 0;
    test_dialog d(questions, available);
    ASSERT_EQ(db_display(&d.db), 0);
    EXPECT_EQ(items_shown(4), " Apple  ");
    fake_push_key(KEY_ENTER);
    EXPECT_EQ(run_list(d), 0);
    EXPECT_TRUE(db_queueempty());
    EXPECT_NE(wdw[q.list_handle]->hidden, 0) << "its window was never opened";
    EXPECT_EQ(marks[0], 0);
    EXPECT_EQ(q.auto_descend, 0);
}

// While input is pending the current list is not repainted into the dialog, unless
// db_fullredraw asks for every display; a list that is not current always is.
TEST_F(listq, PendingInputHoldsBackTheCurrentList) {
    test_dialog d(questions, available);
    ASSERT_EQ(db_display(&d.db), 0);
    lst_toggle(q.list_ptr, 2);
    db_push(DO_NOTHING);
    db_displayq(&d.db, 0);
    EXPECT_EQ(items_shown(6), " Cherry ") << "pending: held back";
    db_fullredraw = 1;
    db_displayq(&d.db, 0);
    db_fullredraw = 0;
    EXPECT_EQ(items_shown(6), "*Cherry ") << "a full redraw shows it";
    lst_toggle(q.list_ptr, 3);
    d.db.id_select = 1;
    db_displayq(&d.db, 0);
    EXPECT_EQ(items_shown(7), "*Date   ") << "not current: shown";
    EXPECT_EQ(items_shown(6), " Cherry ");
    db_flushqueue();
}

// The dialog's stored answers hold the list's marks and highlight, and give them back.
TEST_F(listq, StoredAnswersComeBack) {
    test_dialog d(questions, available);
    ASSERT_EQ(db_display(&d.db), 0);
    ASSERT_EQ(db_storeanswers(&d.db, &d.db.storage), 0);
    press({KEY_DOWN, KEY_DOWN, KEY_ENTER});
    ASSERT_EQ(run_list(d), EXIT_CONFIRM);
    db_pop();
    EXPECT_EQ(marks[2], 1);
    db_restoreanswers(&d.db, &d.db.storage);
    EXPECT_EQ(marks[2], 0);
    EXPECT_EQ(q.list_ptr->selected, 0);
}

TEST_F(listq, TheTargetGetsTheMarks) {
    test_dialog d(questions, available);
    ASSERT_EQ(db_display(&d.db), 0);
    db_updatetargets(&d.db);
    EXPECT_EQ(target, marks);
}

// Every block the lists made goes back when the dialog is done; a second display after
// that makes them again.
TEST_F(listq, FreeingTheListsGivesEveryBlockBack) {
    const std::int16_t before = alloc_count;
    {
        test_dialog d(questions, available);
        ASSERT_EQ(db_display(&d.db), 0);
        press({KEY_DOWN, KEY_ENTER});
        run_list(d);
        db_flushqueue();
        db_freelists(&d.db);
        EXPECT_EQ(q.list_ptr, nullptr);
        EXPECT_EQ(q.list_handle, NO_WINDOW);
        q.first_display = 1;
        ASSERT_EQ(db_display(&d.db), 0);
        EXPECT_NE(q.list_ptr, nullptr);
    }
    EXPECT_EQ(alloc_count, before);
}

// A list question without options, in columns, is shown empty and not run.
TEST_F(listq, AQuestionWithoutOptions) {
    q.options = nullptr;
    q.maxcols = 2;
    test_dialog d(questions, available);
    ASSERT_EQ(db_display(&d.db), 0);
    EXPECT_EQ(items_shown(4), "        ");
    fake_push_console("\r");
    EXPECT_EQ(run_list(d), DB_NULL_POINTER);
    EXPECT_EQ(fake_console_output(), "Passed NULL pointer to lst_runp\r\nPress Ctrl-C to exit, Enter to continue?");
    fake_clear_console_output();
}

// What a function called from inside the run sees of the list's window.
struct seen_window {
    int x, y;
    bool shown;
};
std::vector<seen_window> seen;
std::uint16_t watched = NO_WINDOW;
std::int16_t look(void*) {
    const window_rec* w = wdw[watched];
    seen.push_back({w->physical_x, w->physical_y, w->hidden == 0});
    return 1;
}

// The list's frame covers the question's cell of the dialog's tile, framed or not and
// scrolled or not; the run shows the window at that same place.
TEST_F(listq, PlacedOverTheQuestion) {
    struct place_case {
        const char* name;
        std::int16_t shading;  // the dialog's frame
        std::int16_t scrolled; // first virtual column the dialog's tile shows
        int x, y;              // the list window's frame corner on the screen
    };
    const place_case cases[] = {
        {"framed", 5, 1, 4, 3},
        {"frameless", 0, 1, 3, 2},
        {"framed, the dialog scrolled two columns", 5, 3, 2, 3},
    };
    for (const place_case& c : cases) {
        SCOPED_TRACE(c.name);
        test_dialog d(questions, available);
        d.db.shading = c.shading;
        d.db.virtual_columns = 60;
        d.db.virtual_x = c.scrolled;
        q.first_display = 1;
        ASSERT_EQ(db_display(&d.db), 0);
        const window_rec& lw = *wdw[q.list_handle];
        EXPECT_EQ(lw.physical_x, c.x);
        EXPECT_EQ(lw.physical_y, c.y);
        seen.clear();
        watched = q.list_handle;
        const std::uint32_t address = db_registerfn(4, look);
        queue_words({EXECUTE, static_cast<std::uint16_t>(address >> 16), static_cast<std::uint16_t>(address), ASCEND});
        EXPECT_EQ(run_list(d), EXIT_ASCEND);
        ASSERT_EQ(seen.size(), 1U);
        EXPECT_EQ(seen[0].x, c.x);
        EXPECT_EQ(seen[0].y, c.y);
        EXPECT_TRUE(seen[0].shown) << "on the screen while it runs";
        db_functions[4] = nullptr;
    }
}

// A window that comes over everything and goes again while the list runs, as the help
// viewer's does on F1.
std::int16_t visit(void*) {
    const std::int16_t h = wn_createw(4, 30, 2, 2, 1, 1, 4, 30, 0, 5, nullptr, nullptr);
    if (h >= 0) {
        const auto w = static_cast<std::uint16_t>(h);
        vs_fillchar(w, 0, 1, 1, 30, 4, 'v', 7, 0);
        wn_openw(w);
        wn_delw(w);
    }
    return 1;
}
enum : std::uint16_t { VISIT_SLOT = 6, KEY_F2 = 0x3C00 };
const std::uint16_t visit_words[] = {VISIT_SLOT, FN_SEGMENT, EXECUTE};
const macro_rec visit_macro{.trigger = KEY_F2, .count = 3, .words = visit_words};
const macro_rec* const visit_macros[] = {&visit_macro, nullptr};

struct dialog_case {
    const char* name;
    std::vector<std::uint16_t> keys;
    std::int16_t result;
    std::int16_t selected;
    std::uint8_t marked; // index of the one mark, 4 for none
    std::uint8_t current;
};

// The dialog's run loop enters the list question, the list pops up over the dialog at the
// question's place, and when it is left the dialog is as it was, its window active again
// with what lies under it still saved.
TEST_F(listq, EnteredFromTheDialogsRunLoop) {
    const dialog_case cases[] = {
        {"keypad plus enters, Tab leaves for OK", {KEY_KP_PLUS, KEY_DOWN, KEY_TAB, KEY_ENTER}, 7, 1, 4, 1},
        {"Down enters as well", {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_TAB, KEY_ENTER}, 7, 2, 4, 1},
        {"once left, coming back enters at once",
         {KEY_KP_PLUS, KEY_TAB, KEY_SHIFT_TAB, KEY_DOWN, KEY_TAB, KEY_ENTER},
         7,
         1,
         4,
         1},
        {"Enter in the list confirms the dialog", {KEY_KP_PLUS, KEY_DOWN, KEY_ENTER}, 2, 1, 1, 0},
        {"Esc gives the marks back and aborts the dialog", {KEY_KP_PLUS, KEY_DOWN, KEY_SPACE, KEY_ESC}, 1, 0, 4, 0},
        {"a window that came and went while it ran", {KEY_KP_PLUS, KEY_DOWN, KEY_F2, KEY_TAB, KEY_ENTER}, 7, 1, 4, 1},
    };
    for (const dialog_case& c : cases) {
        SCOPED_TRACE(c.name);
        q.first_display = 1;
        q.selected = 0;
        q.auto_descend = 0;
        q.macros = visit_macros;
        std::fill(std::begin(marks), std::end(marks), 0);
        test_dialog d(questions, available);
        ASSERT_EQ(db_display(&d.db), 0);
        const std::string before = screen_block(1, 1, 45, 13);
        db_registerfn(VISIT_SLOT, visit);
        for (std::uint16_t k : c.keys) {
            fake_push_key(k);
        }
        EXPECT_EQ(db_run(&d.db, 0), c.result);
        db_functions[VISIT_SLOT] = nullptr;
        db_flushqueue();
        EXPECT_EQ(q.selected, c.selected);
        for (std::uint8_t i = 0; i < 4; ++i) {
            EXPECT_EQ(marks[i], i == c.marked ? 1 : 0) << "item " << int{i};
        }
        EXPECT_EQ(d.db.id_select, c.current);
        std::string expected = before;
        if (c.marked < 4) {
            const std::string item = std::string("║ ") + (fruit[c.marked] + 1);
            expected.replace(expected.find(item), item.size(), std::string("║*") + (fruit[c.marked] + 1));
        }
        EXPECT_EQ(screen_block(1, 1, 45, 13), expected) << "the dialog as it was, with the list's marks";
        EXPECT_NE(wdw[q.list_handle]->hidden, 0);
        EXPECT_FALSE(wn_listed(q.list_handle));
        EXPECT_EQ(active_wdw, d.db.handle);
        EXPECT_EQ(q.list_ptr->insurance, nullptr);
        wn_movew(d.db.handle, 30, 0);
        EXPECT_EQ(screen_text(5, 1, 30), std::string(30, '.')) << "the area under the dialog came back";
    }
}

// A click on an item of the list question enters the list at that item and marks it.
TEST_F(listq, AClickEntersTheListAtTheItem) {
    mouse_installed = 1;
    mouse_x_range = 640;
    mouse_y_range = 200;
    mouse_sensitivity = 15;
    prev_click = 0;
    test_dialog d(questions, available);
    d.db.id_select = 1;
    ASSERT_EQ(db_display(&d.db), 0);
    const std::uint32_t at = fake_now_ms();
    fake_mouse_press(0, 7, 6, at);
    fake_mouse_release(0, 7, 6, at + 20);
    fake_push_key(KEY_TAB, at + 500);
    fake_push_key(KEY_ENTER, at + 600);
    EXPECT_EQ(db_run(&d.db, 0), 7);
    db_flushqueue();
    mouse_installed = 0;
    EXPECT_EQ(q.selected, 2);
    EXPECT_EQ(marks[2], 1);
    EXPECT_EQ(d.db.id_select, 1);
    EXPECT_NE(wdw[q.list_handle]->hidden, 0);
    EXPECT_EQ(active_wdw, d.db.handle);
}

// A dialog of one button run from inside the list, as the help viewer's pages are: its
// button is pressed by its shortcut, which sets the button's value.
std::int16_t nested_dialog(void*) {
    button back{.head = {.type = BUTTON, .label = "Back", .label_x = 2, .label_y = 1, .hot_key = 0x3000},
                .press_key = KEY_ENTER,
                .value = 1};
    void* questions[] = {&back, nullptr};
    std::uint8_t available[] = {1};
    dialog_box inner{.questions = questions, .available = available};
    db_setdefaults(&inner);
    inner.virtual_rows = inner.rows = 2;
    inner.virtual_columns = inner.columns = 10;
    inner.physical_x = inner.physical_y = 30;
    inner.shading = 5;
    fake_push_key(0x3000);
    EXPECT_EQ(db_run(&inner, 0), 1);
    db_flushqueue();
    wn_delw(inner.handle);
    return 1;
}

// Enter in a list that the dialog entered confirms the dialog with 2 whatever key led
// there: the shortcut that entered the list, or a button pressed in a dialog run from
// inside it, pressed no button of this dialog.
TEST_F(listq, EnterInTheListConfirmsWithTwo) {
    struct confirm_case {
        const char* name;
        std::vector<std::uint16_t> keys;
    };
    const confirm_case cases[] = {
        {"entered at once by the question's shortcut", {KEY_KP_PLUS, KEY_TAB, 0x2100}},
        {"a dialog was run from inside the list", {KEY_KP_PLUS, KEY_F2}},
    };
    for (const confirm_case& c : cases) {
        SCOPED_TRACE(c.name);
        q.first_display = 1;
        q.auto_descend = 0;
        q.head.hot_key = 0x2100;
        q.macros = visit_macros;
        test_dialog d(questions, available);
        ASSERT_EQ(db_display(&d.db), 0);
        db_registerfn(VISIT_SLOT, nested_dialog);
        for (std::uint16_t k : c.keys) {
            fake_push_key(k);
        }
        fake_push_key(KEY_ENTER, fake_now_ms() + 500); // after what the nested dialog reads
        EXPECT_EQ(db_run(&d.db, 0), EXIT_CONFIRM);
        db_functions[VISIT_SLOT] = nullptr;
        db_flushqueue();
        EXPECT_EQ(q.auto_descend, 1);
    }
}

} // namespace
