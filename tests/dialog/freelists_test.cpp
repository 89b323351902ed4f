/*
 * Drives one dialog with a scripted run of keys so that three kinds of list allocate their records
 * and windows, then compares alloc_count with start_count. The keys are queued first, db_run
 * consumes them, and the answers are checked while the dialog still exists. After that
 * free_answers releases what the questions hold, and the end of the inner scope destroys the
 * dialog before the final count.
 */
#include "dialog_fixture.h"

namespace {

enum : std::uint16_t { KEY_DOWN = 0x5000, KEY_KP_PLUS = 0x4E2B, KEY_k = 0x256B };

using freelists = dialog_fixture;

// A pull-down, a pick list and a list question, each run once from the dialog: when the
// application has freed the answers and the lists and deleted the dialog's window, every
// block is back.
TEST_F(freelists, EveryBlockOfEveryListComesBack) {
    const char* const sizes[] = {"Small", "Medium", "Large", nullptr};
    const char* const fruit[] = {"Kiwi", "kumquat", "Lime", nullptr};
    const char* const items[] = {"Apple", "Banana", nullptr};
    std::uint8_t marks[2] = {};
    multi_choice size{.head = {.type = MULTI_CHOICE},
                      .response_list = sizes,
                      .responsex = 10,
                      .responsey = 1,
                      .response_width = 8,
                      .shading = 5};
    fill_in_list field{.head = {.type = FILL_IN_LIST},
                       .choices = fruit,
                       .default_answer = "",
                       .x = 10,
                       .y = 4,
                       .width = 10,
                       .list_shading = 5,
                       .first_display = 1};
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
    button ok{.head = {.type = BUTTON, .label = "OK", .label_x = 2, .label_y = 8}, .press_key = KEY_ENTER, .value = 7};
    void* questions[] = {&size, &field, &list, &ok, nullptr};
    std::uint8_t available[] = {1, 1, 1, 1};
    {
        test_dialog d(questions, available);
        ASSERT_EQ(db_display(&d.db), 0);
        // Down opens the size's pull-down, Down again moves from Small to Medium, and Enter takes
        // offset 1. After Tab, k and Enter offer Kiwi and kumquat, and the next Enter takes the
        // first, Kiwi. The last Tab reaches OK, whose value 7 becomes the result of db_run.
        press({KEY_DOWN, KEY_DOWN, KEY_ENTER, KEY_TAB, KEY_k, KEY_ENTER, KEY_ENTER, KEY_TAB, KEY_KP_PLUS, KEY_DOWN,
               KEY_TAB, KEY_ENTER});
        EXPECT_EQ(db_run(&d.db, 0), 7);
        db_flushqueue();
        EXPECT_EQ(size.response_offset, 1);
        EXPECT_STREQ(field.answer, "Kiwi");
        EXPECT_EQ(list.selected, 1);
        EXPECT_NE(size.list_ptr, nullptr) << "the pull-down keeps its list";
        EXPECT_EQ(field.list_ptr, nullptr) << "the pick list goes when it closes";
        EXPECT_NE(wn_window(field.list_handle), nullptr) << "its window stays with the field";
        // This has to come while d is alive, since it finds the questions through d.db. It must
        // also reset the pointers and handles in them, not only free what they refer to.
        free_answers(&d.db);
        EXPECT_EQ(size.list_ptr, nullptr);
        EXPECT_EQ(list.list_ptr, nullptr);
        for (std::uint16_t h : {size.aux_handle, field.list_handle, list.list_handle}) {
            EXPECT_EQ(h, NO_WINDOW);
        }
    }
    // Compared only here, after the closing brace has destroyed d; inside the scope the dialog's
    // own blocks would still be counted.
    EXPECT_EQ(alloc_count, start_count);
}

} // namespace
