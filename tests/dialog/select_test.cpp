/*
 * Calls db_selectq and db_hotkey directly, without a run loop, and checks what a selection does at
 * once and what it leaves in the queue for later. The tests read the current index, tile states,
 * screen attributes and fake clock, and take queued words out with db_pop. One dialog serves
 * several selections in a row, so the order matters: selecting the question that is already
 * current does not enter it again.
 */
#include "dialog_fixture.h"

namespace {

// Scan code in the high byte, ASCII character in the low one: 0x1F73 is scan code 0x1F with 's'
// (0x73).
enum : std::uint16_t { KEY_s = 0x1F73, KEY_c = 0x2E63, KEY_g = 0x2267 };

using selecting = dialog_fixture;

int entries = 0;
void count_entry(dialog_box*) { ++entries; }

// Two pages of questions in tiles 0 and 1 of one window, of which one is open at a time.
TEST_F(selecting, AQuestionInAClosedTileSwapsItIn) {
    fill_in first{.head = {.type = FILL_IN, .on_entry = count_entry}, .x = 2, .y = 1, .width = 5};
    fill_in second{.head = {.type = FILL_IN, .tile_handle = 1, .on_entry = count_entry}, .x = 2, .y = 1, .width = 5};
    void* questions[] = {&first, &second, nullptr};
    std::uint8_t available[] = {1, 1};
    test_dialog d(questions, available, 1, 1, 6, 20);
    // The window is made by hand because it needs a second tile before the dialog is displayed.
    // The expected result 0 is its handle, which the dialog is then given.
    ASSERT_EQ(wn_createw(6, 20, 1, 1, 1, 1, 6, 20, 0, 5, nullptr, nullptr), 0);
    d.db.handle = 0;
    ASSERT_EQ(wn_openw(0), 0);
    // The result is the new tile's number, 1, which is the tile_handle of the second question.
    ASSERT_EQ(wn_copyt(0, 0, 0), 1) << "a closed copy of tile 0";
    ASSERT_EQ(db_display(&d.db), 0);
    // Reset after the display, so that only the selections below are counted.
    entries = 0;
    db_selectq(&d.db, 1);
    EXPECT_EQ(d.db.id_select, 1);
    EXPECT_EQ(wdw[0]->tile[1]->closed, 0);
    EXPECT_EQ(wdw[0]->tile[0]->closed, 1);
    EXPECT_EQ(entries, 1);
    db_selectq(&d.db, 1);
    EXPECT_EQ(entries, 1) << "selecting the current question again only redraws it";
    // Index 7 is past the two questions and falls back to 0, whose tile was closed by the first
    // selection and has to open again.
    db_selectq(&d.db, 7);
    EXPECT_EQ(d.db.id_select, 0) << "an index past the questions selects the first";
    EXPECT_EQ(wdw[0]->tile[0]->closed, 0);
}

TEST_F(selecting, AListQuestionThatWasRunIsEnteredAtOnce) {
    fill_in field{.head = {.type = FILL_IN}, .x = 2, .y = 1, .width = 5};
    list_question items{.head = {.type = LIST_QUESTION}, .auto_descend = 1};
    void* questions[] = {&field, &items, nullptr};
    std::uint8_t available[] = {1, 1};
    test_dialog d(questions, available);
    ASSERT_EQ(db_display(&d.db), 0);
    db_selectq(&d.db, 1);
    // The pop also empties the queue, which the last check of this test relies on.
    EXPECT_EQ(db_pop(), DESCEND);
    items.auto_descend = 0;
    // Moves away first, because only a selection that really changes the question could queue
    // DESCEND again.
    db_selectq(&d.db, 0);
    db_selectq(&d.db, 1);
    EXPECT_TRUE(db_queueempty());
}

// A shortcut selects its question; a multiple choice is then pulled down and a check box
// pressed, through the queue. The key itself is spent.
TEST_F(selecting, ShortcutsOfQuestionsThatAreNotButtons) {
    const char* const sizes[] = {"S", "M", nullptr};
    multi_choice size{.head = {.type = MULTI_CHOICE, .hot_key = KEY_s},
                      .response_list = sizes,
                      .responsex = 2,
                      .responsey = 1,
                      .response_width = 3};
    radio check{.head = {.type = RADIO, .label_x = 2, .label_y = 3, .hot_key = KEY_c}};
    // With a group this is a radio button, which its selection turns on; check has no group and is
    // a check box, which needs a PRESS_BUTTON from the queue.
    radio group{.head = {.type = RADIO, .label_x = 2, .label_y = 5, .hot_key = KEY_g}, .group = 1};
    void* questions[] = {&size, &check, &group, nullptr};
    std::uint8_t available[] = {1, 1, 1};
    test_dialog d(questions, available);
    ASSERT_EQ(db_display(&d.db), 0);
    struct shortcut_case {
        std::uint16_t key;
        std::uint8_t selects;
        std::uint16_t queued;
    };
    // 65535 stands for an empty queue: selecting the radio button finishes the work, so nothing is
    // queued.
    const shortcut_case cases[] = {{KEY_c, 1, PRESS_BUTTON}, {KEY_s, 0, DESCEND}, {KEY_g, 2, 65535}};
    for (const shortcut_case& c : cases) {
        // db_hotkey takes the word by pointer and writes back what is left of it: 0 when the key
        // is spent, the same key when no question claims it.
        std::uint16_t word = c.key;
        EXPECT_EQ(db_hotkey(&d.db, &word), 1);
        EXPECT_EQ(word, 0);
        EXPECT_EQ(d.db.id_select, c.selects);
        EXPECT_EQ(db_pop(), c.queued);
    }
    EXPECT_EQ(group.state, 1) << "a radio button is turned on by its selection";
    std::uint16_t unclaimed = 0x2D78;
    EXPECT_EQ(db_hotkey(&d.db, &unclaimed), 0);
    EXPECT_EQ(unclaimed, 0x2D78);
}

// The flash lets the clock run for a moment, asleep in one wait, and a key typed ahead
// cuts it short.
TEST_F(selecting, TheButtonFlashWaitsWithTheClock) {
    fill_in field{.head = {.type = FILL_IN}, .x = 2, .y = 1, .width = 5};
    button ok{.head = {.type = BUTTON, .label = "OK", .label_x = 2, .label_y = 3, .hot_key = KEY_s},
              .press_key = KEY_ENTER,
              .value = 12};
    void* questions[] = {&field, &ok, nullptr};
    std::uint8_t available[] = {1, 1};
    test_dialog d(questions, available);
    ASSERT_EQ(db_display(&d.db), 0);
    std::uint16_t word = KEY_s;
    // Clock and wait count are taken just before the call, so the differences belong to the flash
    // alone.
    const std::uint32_t before = fake_now_ms();
    const unsigned waits = fake_waits();
    EXPECT_EQ(db_hotkey(&d.db, &word), 12);
    EXPECT_EQ(word, KEY_ENTER) << "the key becomes the button's press_key";
    EXPECT_GE(fake_now_ms() - before, 100u);
    // A single wait shows that the flash sleeps and does not poll the clock in short steps.
    EXPECT_EQ(fake_waits() - waits, 1u);
    EXPECT_EQ(attrs(4, 3, 4), "66") << "current again after the flash";
    // Tab is in the keyboard before the second press, so the flash ends with the clock unmoved,
    // though the button still returns its value 12.
    fake_push_key(KEY_TAB);
    word = KEY_s;
    const std::uint32_t typed_ahead = fake_now_ms();
    EXPECT_EQ(db_hotkey(&d.db, &word), 12);
    EXPECT_EQ(fake_now_ms(), typed_ahead);
}

} // namespace
