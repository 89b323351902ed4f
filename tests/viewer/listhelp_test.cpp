/*
 * Drives whole dialogs with scripted keys and checks that F1 help opened over a running pull-down
 * or list gives control back to it unchanged. The steps are queued before db_run, which consumes
 * them and returns only when the dialog ends; script_done then tells whether every step was
 * reached. Each test ends by freeing the dialog and comparing the count of live blocks with the
 * one at the start.
 */
#include "list/list.h"
#include "viewer_fixture.h"

namespace {

// Page 9999 is what F1 shows when nothing is registered for the object. Pages 801 and 802 are a
// base of 800 plus the item's index from 0, so Banana is 801 and Cherry 802.
const std::string list_help =
    "^9999\nThe topics page\n#\n"
    "^11000\nAbout the viewer\n#\n"
    "^801\nThe page of Banana\n#\n"
    "^802\nThe page of Cherry\n#\n";

using listhelp = viewer_fixture;

// Foregrounds of a row's cells from..to, one hex digit each.
std::string foregrounds(int r, int from, int to) {
    std::string out;
    for (int c = from; c <= to; ++c) {
        // The low four bits of an attribute are the foreground: 0x4F gives "F". fake_cell_attr
        // takes the column first, then the row.
        out += "0123456789ABCDEF"[fake_cell_attr(c, r) & 0x0F];
    }
    return out;
}

// F1 in a pull-down opens the help over it; when the help has gone the pull-down runs on as
// it was, its highlight moving on the screen, and closing it gives the dialog back.
TEST_F(listhelp, F1InAPullDownAndBack) {
    write_help(list_help);
    const char* const sizes[] = {"Small", "Medium", "Large", nullptr};
    multi_choice size{.head = {.type = MULTI_CHOICE},
                      .response_list = sizes,
                      .responsex = 10,
                      .responsey = 2,
                      .response_width = 8,
                      .shading = 5};
    void* questions[] = {&size, nullptr};
    std::uint8_t available[] = {1};
    dialog_box db{.questions = questions, .available = available};
    db_setdefaults(&db);
    db.virtual_rows = db.rows = 6;
    db.virtual_columns = db.columns = 30;
    db.physical_x = db.physical_y = 1;
    db.shading = 5;
    ASSERT_EQ(db_display(&db), 0);
    // Taken before the pull-down opens, over the rows that it and the help cover, to compare once
    // both are gone.
    const std::string before = row(3) + row(4) + row(5) + row(6) + row(7);
    type(KEY_DOWN);
    type(0x3B00);
    then([] { EXPECT_NE(row(4).find("The topics page"), std::string::npos); });
    type(KEY_ALT_C);
    then([] { fake_push_key(KEY_DOWN); });
    then([&] {
        EXPECT_EQ(fake_row_text(6).substr(12, 7), " Medium");
        // The text starts at index 12, which is column 13, and the highlight spans response_width,
        // 8 cells: columns 13 to 20. All must have the same foreground, so a highlight drawn only
        // in part fails.
        EXPECT_EQ(foregrounds(6, 13, 20), std::string(8, "0123456789ABCDEF"[db.colors[11] & 0x0F]))
            << "the highlight on Medium";
        // This Esc closes the pull-down only; the one typed next ends the dialog.
        fake_push_key(KEY_ESC);
    });
    type(KEY_ESC);
    EXPECT_EQ(db_run(&db, 0), 1);
    db_flushqueue();
    EXPECT_TRUE(script_done());
    EXPECT_EQ(row(3) + row(4) + row(5) + row(6) + row(7), before);
    EXPECT_EQ(active_wdw, db.handle);
    db_freelists(&db);
    db_freestorage(&db, &db.storage);
    wn_delw(db.handle);
    EXPECT_EQ(live_blocks(), start_count);
}

// A list question's record registered by item: F1 in the running list opens the page of
// the current item, and the list runs on where it was.
TEST_F(listhelp, F1InAListQuestionOpensTheItemsPage) {
    write_help(list_help);
    const char* const fruit[] = {"~Apple", "~Banana", "~Cherry", nullptr};
    std::uint8_t marks[3] = {};
    list_question q{.head = {.type = LIST_QUESTION},
                    .list_type = SELECT_MANY,
                    .virtual_rows = 3,
                    .virtual_columns = 10,
                    .x = 3,
                    .y = 2,
                    .rows = 3,
                    .columns = 10,
                    .shading = 5,
                    .options = fruit,
                    .selections = marks,
                    .on = "*",
                    .off = " ",
                    .first_display = 1,
                    .maxcols = 1};
    button ok{.head = {.type = BUTTON, .label = "OK", .label_x = 20, .label_y = 6}, .press_key = KEY_ENTER, .value = 7};
    void* questions[] = {&q, &ok, nullptr};
    std::uint8_t available[] = {1, 1};
    dialog_box db{.questions = questions, .available = available};
    db_setdefaults(&db);
    db.virtual_rows = db.rows = 8;
    db.virtual_columns = db.columns = 30;
    db.physical_x = db.physical_y = 1;
    db.shading = 5;
    ASSERT_EQ(db_display(&db), 0);
    ASSERT_NE(q.list_ptr, nullptr);
    // Registered only after db_display, because the list pointer comes from displaying the dialog
    // and the registry refuses a null object for this kind.
    const std::int16_t entry = help_register(q.list_ptr, HELP_BY_ITEM, 800);
    type(KEY_PAD_PLUS);
    then([] { fake_push_key(KEY_DOWN); });
    type(0x3B00);
    then([] { EXPECT_NE(row(4).find("The page of Banana"), std::string::npos); });
    type(KEY_ALT_C);
    // One step down must land on Cherry, which it does only if the list still stands on Banana
    // after the help closes.
    then([] { fake_push_key(KEY_DOWN); });
    type(KEY_SPACE);
    type(0x3B00);
    then([] { EXPECT_NE(row(4).find("The page of Cherry"), std::string::npos); });
    type(KEY_ALT_C);
    // Tab leaves the list for the button, whose Enter ends the run with its value, 7.
    type(KEY_TAB);
    type(KEY_ENTER);
    EXPECT_EQ(db_run(&db, 0), 7);
    db_flushqueue();
    EXPECT_TRUE(script_done());
    // The registry outlives the dialog, and an entry is taken back only when it is the newest and
    // is given with its own object.
    help_unregister(entry, q.list_ptr);
    EXPECT_EQ(marks[2], 1);
    // The "*" is the list's mark for a chosen item; the "~" in the option's text is not shown.
    EXPECT_EQ(fake_row_text(6).substr(4, 7), "*Cherry");
    EXPECT_NE(wdw[q.list_handle]->hidden, 0);
    EXPECT_EQ(active_wdw, db.handle);
    db_freelists(&db);
    db_freestorage(&db, &db.storage);
    wn_delw(db.handle);
    EXPECT_EQ(live_blocks(), start_count);
}

} // namespace
