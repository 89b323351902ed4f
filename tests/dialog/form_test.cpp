// Forms built in code: where the builder puts each question, the hot keys it derives, runs
// with scripted keys giving the answers, db_freeall giving back every block of a dialog, and
// a failing allocation at each step of a whole session leaving nothing behind.

#include "dialog/form.h"
#include "input/input.h"
#include "platform/fake.h"
#include "records/keys.h"
#include "screen/screen.h"
#include "support/reset.h"
#include "window/window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const sizes[] = {"Small", "Medium", "Large", nullptr};

class form_test : public ::testing::Test {
protected:
    std::uint16_t ring[256] = {};
    std::uint8_t head = 0;
    std::uint8_t tail = 0;
    std::int16_t start_count = 0;

    void SetUp() override {
        reset_library_globals();
        fake_reset();
        ASSERT_EQ(wn_init(), 0);
        db_switchqueue(&head, &tail, ring);
        start_count = live_blocks();
    }
    void TearDown() override {
        for (std::uint16_t h = 0; h < NO_WINDOW; ++h) {
            if (wdw[h] != nullptr) {
                wn_delw(h);
            }
        }
        reset_library_globals();
    }
    // Blocks in use, not counting the buffers field output keeps between calls.
    static std::int16_t live_blocks() {
        vs_freefieldbuffers();
        vs_freetextbuffer();
        return alloc_count;
    }
    static void press(std::initializer_list<std::uint16_t> keys) {
        for (std::uint16_t k : keys) {
            fake_push_key(k);
        }
    }
    // The screen column where `text` starts on row r, 0 when it is not there.
    static int column_of(int r, const std::string& text) {
        const std::size_t at = fake_row_text(r).find(text);
        return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
    }
};

struct answers {
    char* name = nullptr;
    std::uint8_t cheese = 0;
    std::int16_t size = 0;
};

// The form of the example: a field, a check box, a pull-down, OK and Cancel.
form* order_form(answers* a) {
    form* f = form_new(" Order ");
    form_field(f, "~Name:", 12, "Ada", &a->name);
    form_check(f, "~Extra cheese", 0, &a->cheese);
    form_choice(f, "Si~ze:", sizes, 1, &a->size);
    form_okcancel(f);
    return f;
}

TEST(form_hotkey, TheLetterAfterTheFirstTilde) {
    const struct {
        const char* label;
        std::uint16_t key;
    } cases[] = {
        {"~Name:", KEY_ALT_N},  {"Si~ze:", KEY_ALT_Z}, {"~x", KEY_ALT_X},    {"Page ~2", KEY_ALT_2},
        {"\\~a ~b", KEY_ALT_B}, {"|~~c", KEY_ALT_C},   {"~a ~b", KEY_ALT_A}, {"~!", 0},
        {"plain", 0},           {"end~", 0},           {nullptr, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(db_hotkeyof(c.label), c.key) << (c.label != nullptr ? c.label : "null");
    }
}

// Labels in one column, the fields after the longest, each row below the last field's
// frame, the buttons centred under it all, the window just big enough and centred.
TEST_F(form_test, PlacesLabelsFieldsAndButtons) {
    answers a;
    form* f = order_form(&a);
    const dialog_box* db = form_dialog(f);
    ASSERT_NE(db, nullptr);
    const auto* name = static_cast<fill_in*>(db->questions[0]);
    const auto* cheese = static_cast<radio*>(db->questions[1]);
    const auto* size = static_cast<multi_choice*>(db->questions[2]);
    const auto* ok = static_cast<button*>(db->questions[3]);
    const auto* cancel = static_cast<button*>(db->questions[4]);
    EXPECT_EQ(db->questions[5], nullptr);
    struct place {
        std::int16_t label_x, label_y, x, y;
        std::uint16_t hot;
    };
    const place expected[] = {{2, 3, 9, 3, KEY_ALT_N},
                              {8, 5, 0, 0, KEY_ALT_E},
                              {2, 7, 9, 7, KEY_ALT_Z},
                              {3, 10, 0, 0, KEY_ALT_O},
                              {15, 10, 0, 0, KEY_ESC}};
    const place got[] = {{name->head.label_x, name->head.label_y, name->x, name->y, name->head.hot_key},
                         {cheese->head.label_x, cheese->head.label_y, 0, 0, cheese->head.hot_key},
                         {size->head.label_x, size->head.label_y, size->responsex, size->responsey, size->head.hot_key},
                         {ok->head.label_x, ok->head.label_y, 0, 0, ok->head.hot_key},
                         {cancel->head.label_x, cancel->head.label_y, 0, 0, cancel->head.hot_key}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].label_x, expected[i].label_x);
        EXPECT_EQ(got[i].label_y, expected[i].label_y);
        EXPECT_EQ(got[i].x, expected[i].x);
        EXPECT_EQ(got[i].y, expected[i].y);
        EXPECT_EQ(got[i].hot, expected[i].hot);
    }
    EXPECT_EQ(name->width, 12);
    EXPECT_EQ(size->response_width, 7) << "the longest choice and a blank";
    EXPECT_EQ(cheese->group, 0) << "a check box";
    EXPECT_EQ(ok->press_key, KEY_ENTER);
    EXPECT_EQ(cancel->press_key, KEY_ESC);
    // The check box's label ends at column 24; the buttons take 10 + 2 + 10 columns and a
    // margin of two on each side.
    EXPECT_EQ(db->columns, 26);
    EXPECT_EQ(db->rows, 13);
    EXPECT_EQ(db->physical_x, (80 - 26) / 2);
    EXPECT_EQ(db->physical_y, (25 - 13) / 2);

    // On the screen: the frame's top-left at (physical_x, physical_y), then each label and
    // field where its record says, one cell in from the frame.
    press({KEY_ESC});
    EXPECT_EQ(form_run(f), FORM_CANCEL);
    const int x0 = db->physical_x, y0 = db->physical_y;
    EXPECT_EQ(column_of(y0 + 3, "Name:"), x0 + 2);
    EXPECT_EQ(column_of(y0 + 3, "Ada"), x0 + 9);
    EXPECT_EQ(column_of(y0 + 5, "[ ] Extra cheese"), x0 + 8);
    EXPECT_EQ(column_of(y0 + 7, "Size:"), x0 + 2);
    EXPECT_EQ(column_of(y0 + 7, "Medium"), x0 + 9);
    EXPECT_EQ(column_of(y0 + 11, "OK"), x0 + 7);
    EXPECT_EQ(column_of(y0 + 11, "Cancel"), x0 + 17);
    EXPECT_NE(fake_row_text(y0).find("Order"), std::string::npos);
    form_free(f);
    EXPECT_EQ(a.name, nullptr) << "the answer went with the form";
    EXPECT_EQ(live_blocks(), start_count);
}

// Keys give the answers: typing replaces the field, Space toggles the check box, Alt and
// the hot letter drops the pull-down, OK ends the run; Cancel after changes gives back the
// answers the run began with. A second run starts from the first run's answers.
TEST_F(form_test, ScriptedRunsGiveTheAnswers) {
    answers a;
    form* f = order_form(&a);
    press({KEY_SHIFT_B, KEY_O, KEY_B, KEY_TAB, KEY_SPACE, KEY_ALT_Z, KEY_DOWN, KEY_ENTER, KEY_ALT_O});
    EXPECT_EQ(form_run(f), FORM_OK);
    EXPECT_STREQ(a.name, "Bob");
    EXPECT_EQ(a.cheese, 1);
    EXPECT_EQ(a.size, 2);

    press({KEY_ALT_N, KEY_Z, KEY_TAB, KEY_SPACE, KEY_ESC});
    EXPECT_EQ(form_run(f), FORM_CANCEL);
    EXPECT_STREQ(a.name, "Bob");
    EXPECT_EQ(a.cheese, 1);
    EXPECT_EQ(a.size, 2);

    press({KEY_ALT_E, KEY_ENTER});
    EXPECT_EQ(form_run(f), FORM_OK) << "Enter on any question is OK";
    EXPECT_EQ(a.cheese, 0);
    form_free(f);
    EXPECT_EQ(live_blocks(), start_count);
}

TEST_F(form_test, ButtonsOfTheirOwnAndRefusals) {
    std::uint8_t on = 0;
    form* f = form_new(nullptr);
    EXPECT_EQ(form_title(f, "Really?"), 0);
    EXPECT_EQ(form_radio(f, "~Yes", 1, 1, &on), 1);
    EXPECT_EQ(form_button(f, " ~Later ", 7), 2);
    const struct {
        std::int16_t got;
        const char* what;
    } refused[] = {
        {form_button(f, "~Now", 2), "a button value taken for OK"},
        {form_field(f, "~Name", 0, nullptr, nullptr), "a field of no width"},
        {form_field(f, nullptr, 5, nullptr, nullptr), "no label"},
        {form_choice(f, "~Size", nullptr, 0, nullptr), "no choices"},
        {form_radio(f, "~No", 0, 0, nullptr), "a radio button of no group"},
    };
    for (const auto& r : refused) {
        EXPECT_EQ(r.got, DB_BAD_PARAMETERS) << r.what;
    }
    EXPECT_EQ(form_field(nullptr, "~Name", 5, nullptr, nullptr), DB_NULL_POINTER);
    EXPECT_EQ(form_run(nullptr), DB_NULL_POINTER);
    EXPECT_EQ(form_dialog(nullptr), nullptr);
    form_free(nullptr);

    press({KEY_ALT_L});
    EXPECT_EQ(form_run(f), 7);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(form_title(f, "late"), DB_BAD_PARAMETERS) << "a form once shown takes no more questions";
    const dialog_box* db = form_dialog(f);
    EXPECT_EQ(column_of(db->physical_y + 2, "Really?"), db->physical_x + 1 + (db->columns - 7) / 2);
    form_free(f);
    EXPECT_EQ(live_blocks(), start_count);
}

// db_freeall on records of the program's own: a field, a pick-list field, a pull-down and a
// list question, each used once, leave no block once the dialog's window is deleted, and
// the targets that pointed at the freed answers are null.
TEST_F(form_test, FreeAllGivesBackEveryBlock) {
    const char* const fruit[] = {"Kiwi", "Lime", nullptr};
    const char* const items[] = {"Apple", "Banana", nullptr};
    std::uint8_t marks[2] = {};
    char* name = nullptr;
    char* picked = nullptr;
    fill_in field{.head = {.type = FILL_IN}, .default_answer = "x", .x = 10, .y = 2, .width = 8, .target = &name};
    fill_in_list pick{.head = {.type = FILL_IN_LIST},
                      .choices = fruit,
                      .default_answer = "",
                      .x = 10,
                      .y = 5,
                      .width = 8,
                      .list_shading = 5,
                      .target = &picked,
                      .first_display = 1};
    multi_choice size{.head = {.type = MULTI_CHOICE},
                      .response_list = sizes,
                      .responsex = 10,
                      .responsey = 8,
                      .response_width = 8,
                      .shading = 5};
    list_question list{.head = {.type = LIST_QUESTION},
                       .list_type = SELECT_ONE,
                       .virtual_rows = 2,
                       .virtual_columns = 8,
                       .x = 25,
                       .y = 1,
                       .rows = 2,
                       .columns = 8,
                       .shading = 5,
                       .options = items,
                       .selections = marks,
                       .on = "*",
                       .off = " ",
                       .first_display = 1,
                       .maxcols = 1};
    void* questions[] = {&field, &pick, &size, &list, nullptr};
    std::uint8_t available[] = {1, 1, 1, 1};
    dialog_box db{.questions = questions, .available = available};
    db_setdefaults(&db);
    db.virtual_rows = db.rows = 10;
    db.virtual_columns = db.columns = 40;
    db.physical_x = db.physical_y = 2;
    db.shading = 5;
    ASSERT_EQ(db_display(&db), 0);
    // An edit, a pick from the list, the pull-down, the list, then confirm.
    press({KEY_Q, KEY_TAB, KEY_PAD_STAR, KEY_ENTER, KEY_TAB, KEY_DOWN, KEY_DOWN, KEY_ENTER, KEY_TAB, KEY_PAD_PLUS,
           KEY_DOWN, KEY_SPACE, KEY_ENTER, KEY_ENTER});
    EXPECT_EQ(db_run(&db, 0), EXIT_CONFIRM);
    db_flushqueue();
    EXPECT_STREQ(name, "q");
    EXPECT_STREQ(picked, "Kiwi");
    EXPECT_NE(size.list_ptr, nullptr);
    EXPECT_NE(list.list_ptr, nullptr);
    db_freeall(&db);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(picked, nullptr);
    EXPECT_EQ(field.answer, nullptr);
    EXPECT_EQ(db.storage, nullptr);
    EXPECT_EQ(size.list_ptr, nullptr);
    EXPECT_EQ(list.list_ptr, nullptr);
    wn_delw(db.handle);
    EXPECT_EQ(live_blocks(), start_count);
    db_freeall(nullptr);
}

// A whole session (build, run with keys, free) once per allocation, the nth failing: no
// crash, the failure counted once and no other block left; a form whose building failed
// refuses to run.
TEST_F(form_test, EachAllocationFailingLeavesNothingBehind) {
    unsigned n = 1;
    for (; n < 200; ++n) {
        SCOPED_TRACE(n);
        if (n > 1) {
            reset_library_globals();
            fake_reset();
            ASSERT_EQ(wn_init(), 0);
            db_switchqueue(&head, &tail, ring);
        }
        fake_push_console(std::string(20, '\r')); // answers to "Out of memory" and reports
        press({KEY_SHIFT_B, KEY_TAB, KEY_SPACE, KEY_ALT_Z, KEY_DOWN, KEY_ENTER, KEY_ALT_O, KEY_ESC, KEY_ESC, KEY_ESC});
        const std::int16_t before = live_blocks();
        wn_malloc_fail_nth(n);
        answers a;
        bool built = true;
        form* f = form_new(" Order ");
        built = f != nullptr;
        built = form_field(f, "~Name:", 12, "Ada", &a.name) >= 0 && built;
        built = form_check(f, "~Extra cheese", 0, &a.cheese) >= 0 && built;
        built = form_choice(f, "Si~ze:", sizes, 1, &a.size) >= 0 && built;
        built = form_okcancel(f) >= 0 && built;
        std::int16_t result = 0;
        try {
            result = form_run(f);
        } catch (const fake_starved&) {
            ADD_FAILURE() << "the run waited for keys that never come";
        }
        if (!built) {
            EXPECT_EQ(result, f == nullptr ? DB_NULL_POINTER : DB_OUT_OF_MEMORY);
        }
        form_free(f);
        EXPECT_EQ(a.name, nullptr);
        if (wn_malloc_fail_pending()) {
            wn_malloc_fail_nth(0);
            EXPECT_EQ(result, FORM_OK);
            break; // every allocation of the session has failed once
        }
        EXPECT_EQ(live_blocks(), before + 1) << "only the failed call is counted";
        --alloc_count;
    }
    EXPECT_GT(n, 10U);
}

} // namespace
