/*
 * Checks how a dialog's answers are copied aside, put back, thrown away and written to the
 * caller's targets. db_storeanswers builds a linked list of nodes at d.db.storage, and either
 * db_restoreanswers or db_freestorage uses that list up and leaves the pointer null. Where a test
 * changes the questions between those calls, an old value that comes back must have come from the
 * list. The fields get their answer strings from db_display, so it runs before a test reads or
 * replaces them.
 */
#include "dialog_fixture.h"

namespace {

// A field, a multiple choice, a radio group of two, a title and a button, displayed so
// that the field holds its answer.
struct answers {
    // The null entry ends the list, so the offsets that name a response are 0 to 2.
    const char* const sizes[4] = {"S", "M", "L", nullptr};
    char* name_target = nullptr;
    // Starts at -1, and red_target at 9, because the update later writes 1 to both: a target that
    // was never written cannot pass.
    std::int16_t size_target = -1;
    std::uint8_t red_target = 9;
    fill_in name{
        .head = {.type = FILL_IN}, .default_answer = "old", .x = 2, .y = 2, .width = 8, .target = &name_target};
    multi_choice size{.head = {.type = MULTI_CHOICE},
                      .response_list = sizes,
                      .response_offset = 1,
                      .responsex = 2,
                      .responsey = 4,
                      .response_width = 3,
                      .target = &size_target};
    radio red{.head = {.type = RADIO, .label_x = 2, .label_y = 6}, .group = 1, .state = 1, .target = &red_target};
    radio blue{.head = {.type = RADIO, .label_x = 12, .label_y = 6}, .group = 1};
    title heading{.text = "T", .x = 1, .y = 1};
    button ok{.head = {.type = BUTTON, .label = "OK", .label_x = 20, .label_y = 8}};
    // The null pointer ends the question list, so it needs one slot more than available, which
    // goes by the same index and has no end mark: 7 against 6.
    void* questions[7] = {&name, &size, &red, &blue, &heading, &ok, nullptr};
    std::uint8_t available[6] = {1, 1, 1, 1, 1, 1};

    // Gives all four answers a new value. The dialog must have been displayed, since the field's
    // old string is freed here; the new one comes from db_strdup so that it can be freed the same
    // way.
    void change() {
        wn_free(name.answer);
        name.answer = db_strdup("new");
        size.response_offset = 2;
        red.state = 0;
        blue.state = 1;
    }
};

using storage = dialog_fixture;

TEST_F(storage, RestoreGivesBackTheAnswersOfTheStore) {
    answers a;
    test_dialog d(a.questions, a.available);
    ASSERT_EQ(db_display(&d.db), 0);
    ASSERT_EQ(db_storeanswers(&d.db, &d.db.storage), 0);
    // One node per question that has an answer, the last question first.
    std::string order;
    for (const answer_node* n = d.db.storage; n != nullptr; n = n->next) {
        order += std::to_string(n->question);
    }
    // blue is question 3, red 2, size 1 and name 0; the heading (4) and the button (5) get no
    // node.
    EXPECT_EQ(order, "3210");
    a.change();
    // By now the answers are "new", 2, 0 and 1. As storage is not null, the call succeeds without
    // taking them, and the restore still yields "old", 1, 1 and 0.
    ASSERT_EQ(db_storeanswers(&d.db, &d.db.storage), 0) << "a second store keeps the first copy";
    ASSERT_EQ(db_restoreanswers(&d.db, &d.db.storage), 0);
    EXPECT_EQ(d.db.storage, nullptr);
    EXPECT_STREQ(a.name.answer, "old");
    EXPECT_EQ(a.size.response_offset, 1);
    EXPECT_EQ(a.red.state, 1);
    EXPECT_EQ(a.blue.state, 0);
    ASSERT_EQ(db_updatetargets(&d.db), 0);
    // Compares addresses, not text: the target is good only until the question's string is freed
    // or replaced.
    EXPECT_EQ(a.name_target, a.name.answer) << "the target shares the question's string";
    EXPECT_EQ(a.size_target, 1);
    EXPECT_EQ(a.red_target, 1);
}

TEST_F(storage, FreedStorageRestoresNothing) {
    answers a;
    test_dialog d(a.questions, a.available);
    ASSERT_EQ(db_display(&d.db), 0);
    ASSERT_EQ(db_storeanswers(&d.db, &d.db.storage), 0);
    a.change();
    ASSERT_EQ(db_freestorage(&d.db, &d.db.storage), 0);
    EXPECT_EQ(d.db.storage, nullptr);
    // An empty list is no error: the call returns 0 and the changed answers stay.
    ASSERT_EQ(db_restoreanswers(&d.db, &d.db.storage), 0);
    EXPECT_STREQ(a.name.answer, "new");
    EXPECT_EQ(a.size.response_offset, 2);
    EXPECT_EQ(a.blue.state, 1);
}

TEST_F(storage, TitlesAndButtonsStoreNothing) {
    title heading{.text = "T", .x = 1, .y = 1};
    button ok{.head = {.type = BUTTON, .label = "OK", .label_x = 2, .label_y = 2}};
    window_question embedded{.head = {.type = WINDOW_QUESTION}};
    void* questions[] = {&heading, &ok, &embedded, nullptr};
    std::uint8_t available[] = {1, 1, 1};
    test_dialog d(questions, available);
    // Needs no db_display, as these questions have no answer to copy. A null list after a store is
    // thus no sign of failure; only the result tells.
    ASSERT_EQ(db_storeanswers(&d.db, &d.db.storage), 0);
    EXPECT_EQ(d.db.storage, nullptr);
}

// A question replaced by one of another type between the store and the restore takes
// nothing from the node, which is freed all the same.
TEST_F(storage, RestoreSkipsAQuestionThatChangedItsType) {
    answers a;
    test_dialog d(a.questions, a.available);
    ASSERT_EQ(db_display(&d.db), 0);
    ASSERT_EQ(db_storeanswers(&d.db, &d.db.storage), 0);
    title in_place{.text = "now a title"};
    // Swapped after its node was made: the node for question 0 still holds a field's text, while
    // the slot now leads to a title.
    a.questions[0] = &in_place;
    ASSERT_EQ(db_restoreanswers(&d.db, &d.db.storage), 0);
    EXPECT_EQ(a.size.response_offset, 1);
    // in_place is declared after d and so destroyed before it; slot 0 must lead to the field again
    // by then.
    a.questions[0] = &a.name;
}

// Whichever allocation of a store fails, the store gives back every block it took and
// leaves nothing stored; a later store then stores everything.
TEST_F(storage, EachFailedAllocationOfAStoreLeavesNoBlock) {
    answers a;
    fill_in_list fruit{.head = {.type = FILL_IN_LIST}, .default_answer = "kiwi", .x = 20, .y = 2, .width = 6};
    void* questions[] = {&a.name, &a.size, &fruit, &a.red, &a.blue, &a.heading, &a.ok, nullptr};
    std::uint8_t available[] = {1, 1, 1, 1, 1, 1, 1};
    test_dialog d(questions, available);
    ASSERT_EQ(db_display(&d.db), 0);
    fake_push_console("k"); // the key that the out-of-memory message waits for
    unsigned n = 1;
    // Fails one allocation later in each round. A full store makes seven, so rounds 1 to 7 fail,
    // and in round 8 the failure is still pending afterwards, which ends the loop. The limit of 20
    // stops a count that never gets there.
    for (; n < 20; ++n) {
        SCOPED_TRACE(n);
        const std::int16_t before = alloc_count;
        wn_malloc_fail_nth(n);
        const std::int16_t result = db_storeanswers(&d.db, &d.db.storage);
        if (wn_malloc_fail_pending()) {
            // Disarms the failure that did not fire, or it would hit a later allocation.
            wn_malloc_fail_nth(0);
            EXPECT_EQ(result, 0);
            ASSERT_EQ(db_freestorage(&d.db, &d.db.storage), 0);
            EXPECT_EQ(alloc_count, before);
            break;
        }
        EXPECT_EQ(result, DB_OUT_OF_MEMORY);
        EXPECT_EQ(d.db.storage, nullptr);
        EXPECT_EQ(alloc_count, before + 1) << "only the failed call is counted";
        // The failed call raised the counter without giving a block; this makes it match the
        // blocks held again.
        --alloc_count;
        EXPECT_EQ(fake_console_output(), "Out of memory");
        fake_clear_console_output();
        fake_push_console("k");
    }
    EXPECT_EQ(n, 8u) << "a node for each of five questions and a text for each of the two fields";
    ASSERT_EQ(db_storeanswers(&d.db, &d.db.storage), 0);
    a.change();
    ASSERT_EQ(db_restoreanswers(&d.db, &d.db.storage), 0);
    EXPECT_STREQ(a.name.answer, "old");
    EXPECT_STREQ(fruit.answer, "kiwi");
}

TEST_F(storage, NullDialogIsReportedUnderEachName) {
    // Lambdas without captures convert to plain function pointers, which lets the three functions
    // with two parameters share a table with db_updatetargets.
    struct row {
        std::int16_t (*operation)(dialog_box*);
        const char* name;
    };
    const row rows[] = {
        {[](dialog_box* db) { return db_storeanswers(db, nullptr); }, "db_storeanswers"},
        {[](dialog_box* db) { return db_restoreanswers(db, nullptr); }, "db_restoreanswers"},
        {[](dialog_box* db) { return db_freestorage(db, nullptr); }, "db_freestorage"},
        {db_updatetargets, "db_updatetargets"},
    };
    for (const row& r : rows) {
        fake_push_console("\r");
        EXPECT_EQ(r.operation(nullptr), DB_NULL_POINTER) << r.name;
        // Compares the whole output, so the null storage pointer that three of the rows also pass
        // must not add a second message.
        EXPECT_EQ(fake_console_output(),
                  std::string("Passed NULL pointer to ") + r.name + "\r\nPress Ctrl-C to exit, Enter to continue?");
        fake_clear_console_output();
    }
}

TEST_F(storage, TargetsOfEveryTypeThatHasOne) {
    char* ffl_target = nullptr;
    std::uint8_t* list_target = nullptr;
    std::uint8_t marks[2] = {1, 0};
    fill_in_list fruit{
        .head = {.type = FILL_IN_LIST}, .default_answer = "kiwi", .x = 2, .y = 2, .width = 6, .target = &ffl_target};
    list_question items{.head = {.type = LIST_QUESTION}, .selections = marks, .target = &list_target};
    // Has no target, so the update must pass over it and still return 0.
    fill_in untargeted{.head = {.type = FILL_IN}, .x = 2, .y = 4, .width = 6};
    void* questions[] = {&fruit, &items, &untargeted, nullptr};
    std::uint8_t available[] = {1, 1, 1};
    test_dialog d(questions, available);
    ASSERT_EQ(db_display(&d.db), 0);
    ASSERT_EQ(db_updatetargets(&d.db), 0);
    EXPECT_EQ(ffl_target, fruit.answer);
    EXPECT_STREQ(ffl_target, "kiwi");
    // The target receives the address of the selections array itself, so the caller sees later
    // changes to the marks.
    EXPECT_EQ(list_target, marks);
    EXPECT_STREQ(untargeted.answer, "") << "no default answer gives an empty one";
}

} // namespace
