/*
 * Runs pull-downs and menus from inside db_run and checks the result, the chosen responses and the
 * state of the screen and windows afterwards. Each test shows a fresh dialog, saves a block of the
 * screen, queues the keys and lets db_run read them. Two of the keys are macros that call back
 * into functions here while a pull-down is open: visit disturbs the screen and look records what
 * it shows. These functions report through globals, so the counter and the recorded rows have to
 * be cleared between runs.
 */
#include "dialog_fixture.h"

namespace {

enum : std::uint16_t {
    KEY_DOWN = 0x5000,
    KEY_F2 = 0x3C00,
    KEY_KP_PLUS = 0x4E2B,
    KEY_ALT_F = 0x2100,
    KEY_l = 0x266C,
    KEY_s = 0x1F73,
    KEY_x = 0x2D78,
};
enum : std::uint16_t { VISIT_SLOT = 6 };

int changes = 0;
void count_change(dialog_box*) { ++changes; }

// A window that comes over everything and goes again while the pull-down runs, as the help
// viewer's does on F1.
std::int16_t visit(void*) {
    // Four rows of 30 columns, enough to overlap the pull-down. The window is opened and deleted
    // within the one call, so the pull-down next reads a key with the window already gone. If
    // creation fails, nothing is drawn.
    const std::int16_t h = wn_createw(4, 30, 4, 3, 1, 1, 4, 30, 0, 5, nullptr, nullptr);
    if (h >= 0) {
        const auto w = static_cast<std::uint16_t>(h);
        vs_fillchar(w, 0, 1, 1, 30, 4, 'v', 7, 0);
        wn_openw(w);
        wn_delw(w);
    }
    return 1;
}
// The pull-down's rows as the screen shows them, attributes included, when F3 is pressed.
std::vector<std::string> shown;
// The macro passes the running list's record, whose handle leads to its window. Each entry is the
// row's text, a blank, then one hex digit per cell: the eight cells of Large give " Large  ", the
// blank and "66666666". Cells start one past physical_x and physical_y because those are the
// frame's corner.
std::int16_t look(void* record) {
    const window_rec* w = wdw[static_cast<const list_rec*>(record)->handle];
    for (int r = 1; r <= w->rows; ++r) {
        std::string row = screen_text(w->physical_y + r, w->physical_x + 1, w->physical_x + w->columns) + " ";
        for (int c = w->physical_x + 1; c <= w->physical_x + w->columns; ++c) {
            // The mask keeps the foreground colour, the low four bits of a text attribute, and
            // drops the background.
            row += "0123456789ABCDEF"[fake_cell_attr(c, w->physical_y + r) & 0x0F];
        }
        shown.push_back(row);
    }
    return 1;
}
enum : std::uint16_t { LOOK_SLOT = 7, KEY_F3 = 0x3D00 };
// A macro's words name a slot in db_functions and then execute it, so the slot must be registered
// before the key is pressed. The count of 3 in each macro below has to match the length of its
// array.
const std::uint16_t visit_words[] = {VISIT_SLOT, FN_SEGMENT, EXECUTE};
const std::uint16_t look_words[] = {LOOK_SLOT, FN_SEGMENT, EXECUTE};
const macro_rec visit_macro{.trigger = KEY_F2, .count = 3, .words = visit_words};
const macro_rec look_macro{.trigger = KEY_F3, .count = 3, .words = look_words};
const macro_rec* const visit_macros[] = {&visit_macro, &look_macro, nullptr};

// A framed dialog at (1, 1): a size whose pull-down drops to (12, 5), a menu whose
// pull-down drops to (12, 8), and an OK button.
class mcdescend : public dialog_fixture {
protected:
    const char* const sizes[4] = {"Small", "Medium", "Large", nullptr};
    const char* const commands[4] = {"~Open", "~Save", "E~xit", nullptr};
    // The targets start at -1, which is no response's index, so one that was never written cannot
    // pass for response 0.
    std::int16_t size_target = -1;
    std::int16_t menu_target = -1;
    multi_choice size{
        .head = {.type = MULTI_CHOICE, .on_change = count_change, .label = "Size", .label_x = 2, .label_y = 3},
        .response_list = sizes,
        .response_offset = 1,
        .responsex = 10,
        .responsey = 3,
        .response_width = 8,
        .shading = 5,
        .target = &size_target,
        .macros = visit_macros};
    // The response_mask is what makes this multiple choice a menu: an item's key then chooses at
    // once, where in the size it only moves the highlight.
    multi_choice menu{.head = {.type = MULTI_CHOICE, .hot_key = KEY_ALT_F},
                      .response_mask = "~File",
                      .response_list = commands,
                      .responsex = 10,
                      .responsey = 6,
                      .response_width = 6,
                      .shading = 5,
                      .target = &menu_target,
                      .macros = visit_macros};
    button ok{.head = {.type = BUTTON, .label = "OK", .label_x = 30, .label_y = 8}, .press_key = KEY_ENTER, .value = 7};
    void* questions[4] = {&size, &menu, &ok, nullptr};
    std::uint8_t available[3] = {1, 1, 1};

    void SetUp() override {
        dialog_fixture::SetUp();
        changes = 0;
        db_registerfn(VISIT_SLOT, visit);
        db_registerfn(LOOK_SLOT, look);
        shown.clear();
    }
    void TearDown() override {
        // The function table is global, so the slots are emptied to keep these callbacks from
        // outlasting the test.
        db_functions[VISIT_SLOT] = nullptr;
        db_functions[LOOK_SLOT] = nullptr;
        dialog_fixture::TearDown();
    }

    // The pull-downs are off the screen and out of the stacking list; the dialog is active.
    void closed(const test_dialog& d) const {
        for (std::uint16_t h : {size.aux_handle, menu.aux_handle}) {
            // A pull-down that was not opened may have no window, and then there is nothing to
            // check. One that was opened is kept hidden for its next use, not deleted.
            if (wn_window(h) != nullptr) {
                EXPECT_NE(wdw[h]->hidden, 0);
                EXPECT_FALSE(wn_listed(h));
            }
        }
        EXPECT_EQ(active_wdw, d.db.handle);
        EXPECT_EQ(last_wdw, d.db.handle);
    }
};

TEST_F(mcdescend, EscInAPullDownAndInAMenu) {
    struct run_case {
        const char* what;
        std::uint8_t start;
        std::vector<std::uint16_t> keys;
        std::int16_t result;
        std::int16_t size;
        std::int16_t menu;
    };
    // The three numbers after the keys are the result of db_run, the size's offset and the menu's
    // offset. In the second case the size starts at 1, Down opens it, Down moves to 2, Enter takes
    // that, and the last Enter ends the dialog with 2.
    const run_case cases[] = {
        {"Down opens the pull-down; Esc closes only it", 0, {KEY_DOWN, KEY_DOWN, KEY_ESC, KEY_ENTER}, 2, 1, 0},
        {"Enter takes the response and the dialog goes on", 0, {KEY_DOWN, KEY_DOWN, KEY_ENTER, KEY_ENTER}, 2, 2, 0},
        {"a letter moves in an ordinary pull-down without choosing", 0, {KEY_DOWN, KEY_s, KEY_ESC, KEY_ENTER}, 2, 1, 0},
        {"and Enter chooses there", 0, {KEY_DOWN, KEY_l, KEY_ENTER, KEY_ENTER}, 2, 2, 0},
        {"Esc in a menu aborts the dialog", 1, {KEY_ENTER, KEY_DOWN, KEY_ESC}, 1, 1, 0},
        {"a menu item's key ends the dialog with 11", 1, {KEY_ENTER, KEY_s}, 11, 1, 1},
        {"so does Enter in a menu", 1, {KEY_ENTER, KEY_DOWN, KEY_DOWN, KEY_ENTER}, 11, 1, 2},
        {"and keypad plus", 1, {KEY_ENTER, KEY_DOWN, KEY_KP_PLUS}, 11, 1, 1},
        {"the menu's shortcut opens it from elsewhere", 0, {KEY_ALT_F, KEY_x}, 11, 1, 2},
        {"Tab leaves the menu with the item highlighted, for the next question",
         1,
         {KEY_ENTER, KEY_DOWN, KEY_TAB, KEY_ENTER},
         7,
         1,
         1},
    };
    for (const run_case& c : cases) {
        SCOPED_TRACE(c.what);
        // The questions belong to the fixture and are shared by all the cases, so each case must
        // put back what the one before it chose.
        size.response_offset = 1;
        menu.response_offset = 0;
        changes = 0;
        test_dialog d(questions, available);
        d.db.id_select = c.start;
        ASSERT_EQ(db_display(&d.db), 0);
        // Rows 5 to 12 hold both pull-downs, the lower one running from its frame corner in row 8
        // past three items to its bottom edge in row 12. The size's own field in row 4 is left
        // out, as a choice changes its text.
        const std::string under = screen_block(1, 5, 26, 12);
        for (std::uint16_t k : c.keys) {
            fake_push_key(k);
        }
        EXPECT_EQ(db_run(&d.db, 0), c.result);
        db_flushqueue();
        EXPECT_EQ(size.response_offset, c.size);
        EXPECT_EQ(menu.response_offset, c.menu);
        EXPECT_EQ(size_target, c.size);
        EXPECT_EQ(menu_target, c.menu);
        // These are the cases that open the size. One call is expected even where Esc left the
        // response at 1.
        if (c.start == 0 && c.keys[0] == KEY_DOWN) {
            EXPECT_EQ(changes, 1) << "on_change after the pull-down";
        }
        closed(d);
        EXPECT_EQ(screen_block(1, 5, 26, 12), under) << "what the pull-down covered is back";
    }
}

// A window that came over the pull-down and went again while it ran leaves nothing behind
// when the pull-down closes; the dialog can still move off what lies under it.
TEST_F(mcdescend, AWindowThatCameAndWentWhileThePullDownRan) {
    for (std::uint8_t start : {0, 1}) {
        SCOPED_TRACE(start == 0 ? "the size" : "the menu");
        test_dialog d(questions, available);
        d.db.id_select = start;
        ASSERT_EQ(db_display(&d.db), 0);
        const std::string before = screen_block(1, 1, 50, 14);
        // Down opens the size, but the menu opens with Enter. F2 then runs visit, Down moves the
        // highlight one item, and F3 records the rows before Esc closes the list.
        fake_push_key(start == 0 ? std::uint16_t{KEY_DOWN} : std::uint16_t{KEY_ENTER});
        fake_push_key(KEY_F2);
        fake_push_key(KEY_DOWN);
        fake_push_key(KEY_F3);
        fake_push_key(KEY_ESC);
        if (start == 0) {
            fake_push_key(KEY_ESC); // the first closed only the pull-down
        }
        EXPECT_EQ(db_run(&d.db, 0), EXIT_ABORT);
        db_flushqueue();
        // Three rows mean that look ran exactly once, as both lists have three items. Without the
        // clear further down, the second pass would find six.
        ASSERT_EQ(shown.size(), 3U);
        // Idle items in 3 with their hot letters in C, the current one in 6.
        const std::vector<std::string> expected =
            start == 0 ? std::vector<std::string>{" Small   33333333", " Medium  33333333", " Large   66666666"}
                       : std::vector<std::string>{" Open  3C3333", " Save  666666", " Exit  33C333"};
        EXPECT_EQ(shown, expected) << "the highlight moved on the screen";
        shown.clear();
        closed(d);
        EXPECT_EQ(screen_block(1, 1, 50, 14), before);
        // The dialog starts in column 1, so a move of 30 to the right uncovers columns 1 to 30.
        // Anything the visiting window had left in the saved background would show there in place
        // of the dots.
        wn_movew(d.db.handle, 30, 0);
        EXPECT_EQ(screen_text(5, 1, 30), std::string(30, '.')) << "the area under the dialog came back";
    }
}

} // namespace
