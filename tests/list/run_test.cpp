/*
 * Scripts the input of a run before it starts, as keys for the fake keyboard or words for the
 * queue, then lets lst_run or lst_runp work through it and checks what is left behind. The checks
 * cover the exit code, the highlight in list.selected, the marks in selections, the view, and the
 * words still queued for the caller. Since nothing arrives during a run, a script has to hold
 * something that ends it, in most cases keypad minus or the word ASCEND. Tests that build several
 * lists close the window with wn_delw before the next make.
 */
#include "list_fixture.h"

namespace {

using running = list_fixture;

// The tilde stands before the item's letter and is not shown. The seven letters all differ, so a
// letter search in this list has one possible result.
const std::vector<const char*> fruit = {"~Apple", "~Banana", "~Cherry", "~Date", "~Elder", "~Fig", "~Grape"};
const std::vector<const char*> ten = {"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"};
// Runs parallel to headings below: 2 there makes an entry a heading that the highlight passes
// over, 1 an item it can rest on. An entry of 0, used in Endings, is a third case: the highlight
// stops there, but Enter does not mark it.
const std::vector<const char*> grouped = {"Top", "one", "two", "Middle", "three"};
const std::vector<std::uint8_t> headings = {2, 1, 1, 2, 1};

struct move_case {
    const char* name;
    list_setup setup;
    std::int16_t start;
    std::vector<std::uint16_t> keys; // then keypad minus leaves the list as it stands
    std::int16_t expected;
};

// The highlight after keys, from a start; keypad minus (ASCEND) then ends the run, which
// keeps it where it is.
TEST_F(running, MovesOfTheHighlight) {
    const list_setup columns = {.options = fruit, .maxcols = 3}; // three rows: 0-2, 3-5, 6
    // Four of the ten rows show, so a page is three items: Page Up from 5 gives 2, while Page Down
    // from 8 would give 11 and stops on 9.
    const list_setup tall = {.options = ten, .auto_vert = 0, .rows = 4};
    // Headings sit at 0 and 3: Down from 2 passes 3 and lands on 4, and Home reaches 0 and goes on
    // to 1.
    const list_setup parted = {.options = grouped, .available = headings};
    // With three rows to a column, Right adds 3 and Left takes 3 away: 1 becomes 4, and 5 becomes
    // 2. From 4, Right would give 7, past the last index, so it settles on 6.
    const move_case cases[] = {
        {"down onto the last item", columns, 5, {KEY_DOWN}, 6},
        {"down from the last item wraps", columns, 6, {KEY_DOWN}, 0},
        {"up from the first item wraps", columns, 0, {KEY_UP}, 6},
        {"up then down", columns, 3, {KEY_UP, KEY_UP, KEY_DOWN}, 2},
        {"right one column", columns, 1, {KEY_RIGHT}, 4},
        {"right in the last full column goes to the end", columns, 4, {KEY_RIGHT}, 6},
        {"left one column", columns, 5, {KEY_LEFT}, 2},
        {"left in the first column moves up", columns, 1, {KEY_LEFT}, 0},
        {"home and end", columns, 3, {KEY_HOME, KEY_END}, 6},
        {"one column: right and left step", {.options = fruit}, 3, {KEY_RIGHT, KEY_RIGHT, KEY_LEFT}, 4},
        {"tab and shift-tab step without a dialog", columns, 2, {KEY_TAB, KEY_TAB, KEY_SHIFT_TAB}, 3},
        {"page down by the tile's rows less one", tall, 0, {KEY_PGDN}, 3},
        {"page down near the end stops on the last", tall, 8, {KEY_PGDN}, 9},
        {"page down from the last wraps", tall, 9, {KEY_PGDN}, 0},
        {"page up", tall, 5, {KEY_PGUP}, 2},
        {"page up near the top stops on the first", tall, 1, {KEY_PGUP}, 0},
        {"no paging where the tile shows everything", columns, 1, {KEY_PGDN, KEY_PGUP}, 1},
        {"a heading is skipped going down", parted, 2, {KEY_DOWN}, 4},
        {"a heading is skipped going up", parted, 4, {KEY_UP}, 2},
        {"home onto a heading moves on", parted, 4, {KEY_HOME}, 1},
        {"a run that starts on a heading moves off it", parted, 0, {}, 1},
        {"a start past the options starts on the first", columns, 9, {KEY_DOWN}, 1},
        {"a letter moves to the next item with it", {.options = {"~Bat", "~Ant", "~Bee", "~Cow"}}, 0, {key_of('b')}, 2},
        {"letters compare in upper case, wrapping", {.options = {"~Bat", "~Ant", "~Bee", "~Cow"}}, 2, {key_of('B')}, 0},
        {"a letter nobody has leaves the highlight", {.options = fruit}, 2, {key_of('z')}, 2},
        {"a letter only headings have is not found", parted, 1, {key_of('M')}, 1},
    };
    for (const move_case& c : cases) {
        SCOPED_TRACE(c.name);
        make(c.setup);
        list.selected = c.start;
        press_keys(c.keys);
        // Pushed after the case's own keys so that it is read last. It is the whole script for the
        // case without keys, which shows that leaving the heading is done by the run itself.
        fake_push_key(KEY_PAD_MINUS);
        EXPECT_EQ(lst_run(&list, 0), EXIT_ASCEND);
        EXPECT_EQ(list.selected, c.expected);
        // ASCEND leaves no word for the caller, unlike Enter and Esc, which leave CONFIRM and
        // ABORT.
        EXPECT_TRUE(db_queueempty());
        wn_delw(list.handle);
    }
}

// The view follows the highlight, and the hardware cursor sits on its first cell.
TEST_F(running, TheViewFollowsTheHighlight) {
    make({.options = ten, .auto_vert = 0, .rows = 4});
    // Two pages of three take the highlight from 0 to 6. The view moves just far enough to show
    // it: virtual_y counts from 1, so 4 puts items 3 to 6 on rows 6 to 9, with item 6 at the
    // bottom.
    press({KEY_PGDN, KEY_PGDN, KEY_PAD_MINUS});
    EXPECT_EQ(lst_run(&list, 0), EXIT_ASCEND);
    EXPECT_EQ(list.selected, 6);
    EXPECT_EQ(tile().virtual_y, 4);
    EXPECT_EQ(cursor(), (std::pair<int, int>{11, 9}));
    // The string counts cells from 0 and the cursor and attrs count columns from 1, so offset 10
    // is column 11, the item's leading blank.
    EXPECT_EQ(fake_row_text(9).substr(10, 3), std::string(" a6", 3));
    EXPECT_EQ(attrs(9, 11, 13), "666");
}

struct ending_case {
    const char* name;
    list_setup setup;
    std::vector<std::uint16_t> keys;
    std::int16_t result;
    std::uint16_t left_queued; // 0: nothing
    std::vector<std::uint8_t> selections;
    std::int16_t selected;
};

// How runs end: the code, what stays queued for the caller, and the marks.
TEST_F(running, Endings) {
    // The middle item is unavailable. Two Downs are still needed to get past it, and Enter on it
    // lets the run go on, so that case needs keypad minus to finish.
    const list_setup one = {.options = {"~Apple", "~Banana", "~Cherry"}, .available = {1, 0, 1}};
    list_setup confirming = one;
    confirming.list_type = SELECT_ONE;
    // Space toggles here: item 0 is marked, then item 2, then item 0 is cleared again, which
    // leaves {0, 0, 1}.
    list_setup many = one;
    many.list_type = SELECT_MANY;
    // With type 0, marks add up and a second Space on the same item keeps its mark, hence {1, 0,
    // 1}.
    list_setup sticky = one;
    sticky.list_type = 0;
    const ending_case cases[] = {
        {"enter marks the current item", one, {KEY_DOWN, KEY_DOWN, KEY_ENTER}, EXIT_CONFIRM, CONFIRM, {0, 0, 1}, 2},
        {"enter on an unavailable item does nothing",
         one,
         {KEY_DOWN, KEY_ENTER, KEY_PAD_MINUS},
         EXIT_ASCEND,
         0,
         {0, 0, 0},
         1},
        {"space marks, a second mark moves it",
         one,
         {KEY_SPACE, KEY_END, KEY_SPACE, KEY_PAD_MINUS},
         EXIT_ASCEND,
         0,
         {0, 0, 1},
         2},
        {"select many toggles each",
         many,
         {KEY_SPACE, KEY_END, KEY_SPACE, KEY_HOME, KEY_SPACE, KEY_PAD_MINUS},
         EXIT_ASCEND,
         0,
         {0, 0, 1},
         0},
        {"other types only mark",
         sticky,
         {KEY_SPACE, KEY_SPACE, KEY_END, KEY_SPACE, KEY_PAD_MINUS},
         EXIT_ASCEND,
         0,
         {1, 0, 1},
         2},
        {"esc gives back marks and highlight",
         many,
         {KEY_SPACE, KEY_END, KEY_SPACE, KEY_ESC},
         EXIT_ABORT,
         ABORT,
         {0, 0, 0},
         0},
        {"keypad plus descends", one, {KEY_DOWN, KEY_KP_PLUS}, EXIT_DESCEND, 0, {0, 0, 0}, 1},
        {"a letter only moves without alpha_confirm", one, {key_of('c'), KEY_PAD_MINUS}, EXIT_ASCEND, 0, {0, 0, 0}, 2},
    };
    for (const ending_case& c : cases) {
        SCOPED_TRACE(c.name);
        make(c.setup);
        // The marks are held by the fixture and not by the window, so those of the previous case
        // must be cleared here.
        selections = {};
        press_keys(c.keys);
        EXPECT_EQ(lst_run(&list, 0), c.result);
        // Pops one word if there is one; the next check then proves that it was the last.
        EXPECT_EQ(db_queueempty() ? 0 : db_pop(), c.left_queued);
        EXPECT_TRUE(db_queueempty());
        EXPECT_EQ((std::vector<std::uint8_t>(selections.begin(), selections.begin() + 3)), c.selections);
        EXPECT_EQ(list.selected, c.selected);
        // These endings leave no stored copy behind, in contrast to a run that ends with MOUSED,
        // where the caller gets it.
        EXPECT_EQ(list.insurance, nullptr);
        wn_delw(list.handle);
    }
}

// With alpha_confirm a letter chooses its item: a select-one list is confirmed at once,
// a select-many list toggles the item and goes on.
TEST_F(running, ChoosingByLetterWithAlphaConfirm) {
    make({.options = {"~Apple", "~Banana", "~Cherry"}});
    list.alpha_confirm = 1;
    // No key follows to end the run: the letter has to confirm by itself, or the script runs out.
    press({key_of('c')});
    EXPECT_EQ(lst_run(&list, 0), EXIT_CONFIRM);
    EXPECT_EQ(db_pop(), CONFIRM);
    EXPECT_EQ(selections[2], 1);
    EXPECT_EQ(list.selected, 2);
    wn_delw(list.handle);

    make({.options = {"~Apple", "~Banana", "~Cherry"}, .list_type = SELECT_MANY});
    list.alpha_confirm = 1;
    // The second b undoes the first, so c's mark is the one that remains.
    press({key_of('b'), key_of('c'), key_of('b'), KEY_PAD_MINUS});
    EXPECT_EQ(lst_run(&list, 0), EXIT_ASCEND);
    EXPECT_EQ((std::vector<std::uint8_t>{selections[0], selections[1], selections[2]}),
              (std::vector<std::uint8_t>{0, 0, 1}));
    EXPECT_TRUE(db_queueempty());
}

// The only item with a letter, already current, is chosen by it.
TEST_F(running, AlphaConfirmOnTheCurrentItem) {
    make({.options = {"~Apple", "~Banana", "~Cherry"}});
    list.alpha_confirm = 1;
    list.selected = 1;
    press({key_of('b')});
    EXPECT_EQ(lst_run(&list, 0), EXIT_CONFIRM);
    EXPECT_EQ(selections[1], 1);
    db_pop();
}

// Inside a dialog, Tab, Shift-Tab and another question's shortcut end the list with
// ASCEND and stay queued for the dialog; a letter no question claims stays the list's.
TEST_F(running, InsideADialog) {
    // The hot key is a whole key word, compared with what the keyboard delivers, and not a letter.
    button ok{.head = {.type = BUTTON, .label = "OK", .label_x = 2, .label_y = 8, .hot_key = 0x1800}};
    void* questions[] = {&ok, nullptr};
    std::uint8_t dialog_available[] = {1};
    test_dialog d(questions, dialog_available);
    // Tab and Shift-Tab are left queued as the words NEXT and PREVIOUS, the button's shortcut as
    // the key itself.
    const std::pair<std::uint16_t, std::uint16_t> cases[] = {
        {KEY_TAB, NEXT}, {KEY_SHIFT_TAB, PREVIOUS}, {0x1800, 0x1800}, // Alt-O
    };
    for (const auto& [key, queued] : cases) {
        SCOPED_TRACE(key);
        make({.options = fruit});
        // The letter comes first to show that the list still takes it inside a dialog: the
        // highlight must be on 2 before the second key ends the run.
        press({key_of('c'), key});
        EXPECT_EQ(lst_runp(&list, 0, &d.db), EXIT_ASCEND);
        EXPECT_EQ(list.selected, 2);
        EXPECT_EQ(db_pop(), queued);
        EXPECT_TRUE(db_queueempty());
        wn_delw(list.handle);
    }
}

// Window operations a key is bound to work on the list's window.
TEST_F(running, BoundWindowOperations) {
    std::int16_t cmds[BINDING_COUNT];
    std::copy(std::begin(default_db_cmds), std::end(default_db_cmds), cmds);
    // Operations are numbered from 1 and the table from 0, hence the minus one.
    cmds[SCROLL_DN - 1] = static_cast<std::int16_t>(key_of('s'));
    cmds[MOVE_RT - 1] = static_cast<std::int16_t>(key_of('m'));
    make({.options = ten, .auto_vert = 0, .rows = 4});
    list.cmds = cmds;
    // Two scrolls take virtual_y from 1 to 3 and one move takes the window from column 10 to 11.
    // The highlight stays on item 0 although that row is now out of view.
    press({key_of('s'), key_of('s'), key_of('m'), KEY_PAD_MINUS});
    EXPECT_EQ(lst_run(&list, 0), EXIT_ASCEND);
    EXPECT_EQ(tile().virtual_y, 3);
    EXPECT_EQ(window().physical_x, 11);
    EXPECT_EQ(list.selected, 0) << "a bound key is no letter to search for";
}

// The first operation comes after whatever the queue held; the run is driven by words.
TEST_F(running, FirstOperationAndQueuedWords) {
    make({.options = fruit});
    // The DOWNs go from 0 to 2, PRESS_BUTTON marks item 2, and ASCEND ends the run before UP is
    // read.
    queue_words({DOWN, DOWN, PRESS_BUTTON, ASCEND});
    EXPECT_EQ(lst_run(&list, UP), EXIT_ASCEND);
    EXPECT_EQ(selections[2], 1);
    EXPECT_EQ(db_pop(), UP) << "the first operation waits behind the queued words";
    EXPECT_EQ(db_pop(), SYNCH);
    EXPECT_TRUE(db_queueempty());
}

// POSITION takes the index after it; one past the options means the last item. A
// double click before POSITION_CONFIRM descends.
TEST_F(running, PositionWords) {
    make({.options = fruit, .list_type = SELECT_MANY});
    // Index 40 is cut to 6, the toggle marks item 2, and the last POSITION sets the highlight to
    // 1, on screen row 7.
    queue_words({POSITION, 40, POSITION_TOGGLE, 2, POSITION, 1, ASCEND});
    EXPECT_EQ(lst_run(&list, 0), EXIT_ASCEND);
    EXPECT_EQ(list.selected, 1);
    EXPECT_EQ(selections[2], 1);
    EXPECT_EQ(fake_row_text(7).substr(10, 7), std::string(" Banana", 7));
    EXPECT_EQ(attrs(7, 11, 17), "6666666");
    db_flushqueue();
    wn_delw(list.handle);

    make({.options = fruit, .list_type = SELECT_MANY});
    // A double click remembered from before the run must not turn POSITION_CONFIRM into a descend:
    // item 3 is marked, and the queued ASCEND is what ends the run.
    prev_click = DOUBLE_CLICK;
    queue_words({POSITION_CONFIRM, 3, ASCEND});
    EXPECT_EQ(lst_run(&list, 0), EXIT_ASCEND) << "no mouse event was handled in this run";
    EXPECT_EQ(selections[3], 1);
}

// A list wider than its window scrolls sideways to show the whole current item.
TEST_F(running, TheViewFollowsAcrossColumns) {
    // Six items in three columns make two rows, so Right goes from 0 to 2 to 4. Columns are seven
    // cells wide; showing 15 to 21 in ten cells means starting at 12.
    make({.options = {"one", "two", "three", "four", "five", "six"}, .maxcols = 3, .auto_horiz = 0, .columns = 10});
    press({KEY_RIGHT, KEY_RIGHT, KEY_PAD_MINUS});
    EXPECT_EQ(lst_run(&list, 0), EXIT_ASCEND);
    EXPECT_EQ(list.selected, 4);
    EXPECT_EQ(tile().virtual_x, 12) << "item 4 spans columns 15 to 21; ten show";
    // The list is not rebuilt, so this run goes on from item 4 and the scrolled view.
    press({KEY_LEFT, KEY_LEFT, KEY_PAD_MINUS});
    EXPECT_EQ(lst_run(&list, 0), EXIT_ASCEND);
    EXPECT_EQ(list.selected, 0);
    EXPECT_EQ(tile().virtual_x, 1);
}

// The list's own macros expand its words; EXECUTE calls the function with the list.
std::vector<void*> called_with;
// Keeps the pointer it is given, so the test can tell that EXECUTE passes the list's own address.
std::int16_t note_call(void* record) {
    called_with.push_back(record);
    return 1;
}

TEST_F(running, MacrosAndExecute) {
    static const std::uint16_t two_down[] = {DOWN, DOWN};
    // The trigger is the key word of x, and count must match the length of words. The table of
    // macros ends with a null pointer.
    static const macro_rec x_moves{.trigger = 0x2D78, .count = 2, .words = two_down};
    static const macro_rec* const macros[] = {&x_moves, nullptr};
    make({.options = fruit});
    list.macros = macros;
    called_with.clear();
    const std::uint32_t address = db_registerfn(3, note_call);
    // Queue words have 16 bits, so the 32-bit address follows EXECUTE as two words, high half
    // first.
    queue_words({EXECUTE, static_cast<std::uint16_t>(address >> 16), static_cast<std::uint16_t>(address)});
    press({key_of('x'), KEY_PAD_MINUS});
    EXPECT_EQ(lst_run(&list, 0), EXIT_ASCEND);
    EXPECT_EQ(list.selected, 2);
    EXPECT_EQ(called_with, std::vector<void*>{&list});
    // The function table outlives the test, so the slot is emptied for those that run later.
    db_functions[3] = nullptr;
}

} // namespace
