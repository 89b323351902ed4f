/*
 * Checks how db_display, db_displayq, db_selectq and force_cur put a dialog on the fake 80 x 25
 * screen. A test fills question records, wraps them in a test_dialog, has them drawn, then reads
 * characters and attributes back. With pair_colors an attribute digit names the colour pair used,
 * so the digit strings show how a cell was classified. Records are declared ahead of their
 * test_dialog, because its destructor still walks them to free their answers. A test that provokes
 * a report must empty the console output before it ends, or the fixture's teardown fails.
 */
#include "dialog_fixture.h"

namespace {

// One of every kind of question that the display draws, in a 10 x 40 dialog whose frame
// is at (1, 1): virtual cell (x, y) shows at screen cell (x + 1, y + 1).
struct every_kind {
    const char* const sizes[3] = {"Small", "~Large", nullptr};
    title heading{.text = "Title", .x = 2, .y = 1};
    // The eight-letter answer is longer than the five-cell field, so the two ends can be told
    // apart. Idle, the field shows "abcde" in screen columns 10 to 14; current, it scrolls to
    // "efgh" with the cursor on column 14, the blank after the h.
    fill_in name{.head = {.type = FILL_IN, .label = "~Name", .label_x = 2, .label_y = 3},
                 .default_answer = "abcdefgh",
                 .x = 9,
                 .y = 3,
                 .width = 5,
                 .first_display = 1};
    // Offset 1 picks "~Large" from the list. Its tilde is not drawn and gives no hot letter here:
    // the seven cells share one attribute, with blanks filling the two after the word.
    multi_choice size{.head = {.type = MULTI_CHOICE, .label = "~Size", .label_x = 2, .label_y = 5},
                      .response_list = sizes,
                      .response_offset = 1,
                      .responsex = 9,
                      .responsey = 5,
                      .response_width = 7,
                      .first_display = 1};
    // For a framed button the label position is the frame's top-left corner. The caption therefore
    // sits one row lower and one column in: label (20, 2) gives a frame from screen column 21 and
    // a caption on screen row 4, starting at column 22.
    button ok{.head = {.type = BUTTON, .label = " ~OK ", .label_x = 20, .label_y = 2},
              .frame_chars = box_sets[1],
              .frame_kind = 5};
    // Without a frame the caption starts right at the label position. The hot letter also behaves
    // the other way round from the framed button: it is expected while the button is current and
    // is absent while idle.
    button cancel{.head = {.type = BUTTON, .label = "~Cancel", .label_x = 28, .label_y = 3}};
    // A non-zero group gives round brackets; a record with no group, such as the next one, gets
    // square ones. The mark takes three cells and the label follows directly, so R lands on
    // virtual column 2 + 3 + 1 = 6, screen column 7.
    radio red{.head = {.type = RADIO, .label = " ~Red", .label_x = 2, .label_y = 7}, .group = 1, .state = 1};
    radio bold{.head = {.type = RADIO, .label = " ~Bold", .label_x = 20, .label_y = 7}};
    fill_in_list fruit{.head = {.type = FILL_IN_LIST, .label = "~Fruit", .label_x = 2, .label_y = 9},
                       .default_answer = "kiwi",
                       .x = 9,
                       .y = 9,
                       .width = 6,
                       .first_display = 1};
    // The order matters: the question numbers in the test table index this array and the parallel
    // available flags, which have no entry for the closing null. The array holds addresses of this
    // object's own members, so a copy of the struct would still point into the original.
    void* questions[9] = {&heading, &name, &size, &ok, &cancel, &red, &bold, &fruit, nullptr};
    std::uint8_t available[8] = {1, 1, 1, 1, 1, 1, 1, 1};
};

using display = dialog_fixture;

// One expected picture. The row and columns are 1-based screen positions, and text and attrs both
// cover the cells from..to inclusive, so they must describe the same number of cells.
struct state_case {
    std::uint8_t question;
    bool current;
    bool available;
    int row;
    int from;
    int to;
    const char* text;
    const char* attrs;
    std::pair<int, int> cursor; // {0, 0}: not looked at
};

// An unavailable question loses its hot letter: the label's C becomes 2, and the response changes
// from 3 to 4 when idle or from 6 to 5 when current. The 7s are cells nobody drew on, left in the
// clear colours.
TEST_F(display, EveryKindInEveryState) {
    const state_case cases[] = {
        // The answer's end shows while current, with the cursor on the blank after it.
        {1, false, true, 4, 3, 15, "Name  │abcde│", "C222772333332", {}},
        {1, true, true, 4, 3, 15, "Name  │efgh │", "C222772666632", {14, 4}},
        {1, false, false, 4, 3, 15, "Name  │abcde│", "2222772444442", {}},
        {1, true, false, 4, 3, 15, "Name  │efgh │", "2222772555542", {14, 4}},
        {2, false, true, 6, 3, 17, "Size  │Large  │", "C22277233333332", {}},
        {2, true, true, 6, 3, 17, "Size  │Large  │", "C22277266666662", {10, 6}},
        {2, false, false, 6, 3, 17, "Size  │Large  │", "222277244444442", {}},
        {2, true, false, 6, 3, 17, "Size  │Large  │", "222277255555552", {10, 6}},
        {3, false, true, 4, 21, 26, "│ OK │", "23C332", {}},
        {3, true, true, 4, 21, 26, "│ OK │", "666666", {22, 4}},
        {3, false, false, 4, 21, 26, "│ OK │", "244442", {}},
        {3, true, false, 4, 21, 26, "│ OK │", "655556", {22, 4}},
        {4, false, true, 4, 29, 34, "Cancel", "333333", {}},
        {4, true, true, 4, 29, 34, "Cancel", "C66666", {29, 4}},
        {4, false, false, 4, 29, 34, "Cancel", "444444", {}},
        {4, true, false, 4, 29, 34, "Cancel", "555555", {29, 4}},
        {5, false, true, 8, 3, 9, "(?) Red", "3332C22", {}},
        {5, true, true, 8, 3, 9, "(?) Red", "6662C22", {4, 8}},
        {5, false, false, 8, 3, 9, "(?) Red", "4442222", {}},
        {5, true, false, 8, 3, 9, "(?) Red", "5552222", {4, 8}},
        {6, false, true, 8, 21, 28, "[ ] Bold", "3332C222", {}},
        {6, true, true, 8, 21, 28, "[ ] Bold", "6662C222", {22, 8}},
        {6, false, false, 8, 21, 28, "[ ] Bold", "44422222", {}},
        {6, true, false, 8, 21, 28, "[ ] Bold", "55522222", {22, 8}},
        {7, false, true, 10, 3, 16, "Fruit │kiwi  │", "C2222723333332", {}},
        {7, true, true, 10, 3, 16, "Fruit │kiwi  │", "C2222726666662", {10, 10}},
        {7, false, false, 10, 3, 16, "Fruit │kiwi  │", "22222724444442", {}},
        {7, true, false, 10, 3, 16, "Fruit │kiwi  │", "22222725555552", {10, 10}},
    };
    for (const state_case& c : cases) {
        SCOPED_TRACE("question " + std::to_string(c.question) + (c.current ? " current" : " not current") +
                     (c.available ? " available" : " unavailable"));
        // New records are needed for each case, because a display changes them: it clears
        // first_display and fills in answers, and a second display would then skip labels and
        // frames.
        every_kind k;
        k.available[c.question] = c.available ? 1 : 0;
        test_dialog d(k.questions, k.available);
        dialog_box& db = d.db;
        // Question 0 is the title, which is not in the table, so selecting it leaves the question
        // under test idle.
        db.id_select = c.current ? c.question : 0;
        ASSERT_EQ(db_display(&db), 0);
        EXPECT_EQ(screen_text(c.row, c.from, c.to), c.text);
        EXPECT_EQ(attrs(c.row, c.from, c.to), c.attrs);
        if (c.cursor.first != 0) {
            EXPECT_EQ(cursor(), c.cursor);
        }
    }
}

// The record asks for 2 x 21 cells at (5, 3); the border adds a column on each side, hence screen
// columns 5 to 27. The centred title starts at virtual column 9, which is screen column 5 + 9 =
// 14.
TEST_F(display, CreatesItsWindowFromTheRecordAndOpensIt) {
    title heading{.text = "Hello", .y = 1, .centred = 1};
    void* questions[] = {&heading, nullptr};
    std::uint8_t available[] = {1};
    test_dialog d(questions, available, 5, 3, 2, 21);
    dialog_box& db = d.db;
    db.major_head = "Greeting";
    ASSERT_EQ(db_display(&db), 0);
    ASSERT_NE(wn_window(db.handle), nullptr);
    EXPECT_EQ(wdw[db.handle]->hidden, 0);
    EXPECT_EQ(active_wdw, db.handle);
    EXPECT_EQ(screen_text(3, 5, 27), "╔ Greeting ═══════════╗");
    EXPECT_EQ(screen_text(4, 5, 27), "║        Hello        ║") << "centred: (21 - 5) / 2 + 1";
    // Kept to compare with after the second display, which would give a new handle if it made
    // another window.
    const std::uint16_t h = db.handle;
    ASSERT_EQ(db_display(&db), 0);
    EXPECT_EQ(db.handle, h) << "an existing window is used again";
}

// A window that cannot be made leaves nothing drawn and nothing more reported; the next
// display tries again.
TEST_F(display, AWindowThatCannotBeCreated) {
    fill_in field{.head = {.type = FILL_IN, .label = "Field", .label_x = 2, .label_y = 2}, .x = 10, .y = 2, .width = 4};
    void* questions[] = {&field, nullptr};
    std::uint8_t available[] = {1};
    test_dialog d(questions, available);
    // The error report stops at a prompt while db_display is still running, so its input has to be
    // waiting beforehand.
    fake_push_console("k\r");
    wn_malloc_fail_nth(1);
    EXPECT_LT(db_display(&d.db), 0);
    EXPECT_EQ(wn_window(d.db.handle), nullptr);
    EXPECT_EQ(fake_console_output(),
              "Out of memoryOut of memory in wn_createw\r\nPress Ctrl-C to exit, Enter to continue?");
    fake_clear_console_output();
    --alloc_count; // the failed allocation is counted
    // No answer was made for the field, so the failed display leaves the record as it was and the
    // retry starts from the same state.
    EXPECT_EQ(field.answer, nullptr);
    ASSERT_EQ(db_display(&d.db), 0);
    EXPECT_NE(wn_window(d.db.handle), nullptr);
}

// The cursor goes onto a cell of any window's tile; where that cell does not show, the
// hardware cursor is parked just off the screen.
TEST_F(display, ForceCurParksTheCursorWhereTheCellDoesNotShow) {
    title nothing{.text = ""};
    void* questions[] = {&nothing, nullptr};
    std::uint8_t available[] = {1};
    test_dialog d(questions, available, 1, 1, 5, 20);
    ASSERT_EQ(db_display(&d.db), 0);
    // Framed, the 3 x 5 interior takes 7 columns by 5 rows from the screen's top-left corner.
    // Virtual cell (2, 2), at screen (3, 3), is under it, while (10, 3), at screen (11, 4), is
    // clear of it. Opening it after the dialog puts it on top.
    const std::int16_t cover = wn_createw(3, 5, 1, 1, 1, 1, 3, 5, 0, 5, nullptr, nullptr);
    ASSERT_GE(cover, 0);
    wn_openw(static_cast<std::uint16_t>(cover));
    EXPECT_EQ(force_cur(d.db.handle, 0, 10, 3), 0);
    EXPECT_EQ(cursor(), std::make_pair(11, 4)) << "beside the covering window";
    EXPECT_EQ(wdw[d.db.handle]->tile[0]->cursor_x, 10);
    EXPECT_EQ(force_cur(d.db.handle, 0, 2, 2), 0);
    // Parked means one past the last column and one past the last row: 80 + 1 and 25 + 1.
    EXPECT_EQ(cursor(), std::make_pair(81, 26)) << "under the covering window";
    EXPECT_EQ(force_cur(d.db.handle, 0, 21, 2), 0) << "past the virtual screen: not reported";
    EXPECT_EQ(cursor(), std::make_pair(81, 26));
    // The tile still remembers column 2 from the covered request, so a hidden cell is recorded but
    // one outside the virtual screen is not.
    EXPECT_EQ(wdw[d.db.handle]->tile[0]->cursor_x, 2);
}

// The carriage return answers the report's prompt.
TEST_F(display, NullDialogIsReported) {
    fake_push_console("\r");
    EXPECT_EQ(db_display(nullptr), DB_NULL_POINTER);
    EXPECT_EQ(fake_console_output(), "Passed NULL pointer to db_display\r\nPress Ctrl-C to exit, Enter to continue?");
    fake_clear_console_output();
}

// The examples with the built-in colours and with the viewer's.
TEST_F(display, ButtonsAndCheckBoxesAsTheViewerShowsThem) {
    button go{.head = {.type = BUTTON, .label = " ~Continue ", .label_x = 3, .label_y = 2},
              .frame_chars = box_sets[1],
              .frame_kind = 5};
    radio word{.head = {.type = RADIO, .label = " ~Word", .label_x = 20, .label_y = 6}, .state = 1};
    // There is no response list here, so the field shows "Empty List", ten characters padded to
    // the width of 12. With first_display left at zero no frame is drawn round it.
    multi_choice none{.head = {.type = MULTI_CHOICE}, .responsex = 3, .responsey = 7, .response_width = 12};
    void* questions[] = {&go, &word, &none, nullptr};
    std::uint8_t available[] = {1, 1, 1};
    test_dialog d(questions, available, 1, 1, 10, 40, viewer_colors);
    dialog_box& db = d.db;
    // Starting on the check box lets the button be seen idle first; the db_selectq call below then
    // makes it current.
    db.id_select = 1;
    ASSERT_EQ(db_display(&db), 0);
    // The frame's corners at (3, 2) and (14, 4), the caption inside at (4, 3).
    EXPECT_EQ(screen_block(4, 3, 15, 5), "┌──────────┐\n│ Continue │\n└──────────┘\n");
    EXPECT_EQ(fake_cell_attr(6, 4), 0x04) << "hot letter red on black";
    EXPECT_EQ(fake_cell_attr(7, 4), 0x0F) << "caption white on black";
    EXPECT_EQ(fake_cell_attr(4, 3), 0x0F) << "frame in the label colours";
    // The mark at columns 20 to 22, the label's five cells from 23, then one blank.
    EXPECT_EQ(screen_text(7, 21, 30), "[X] Word  ");
    EXPECT_EQ(fake_cell_attr(21, 7), 0x70) << "the current check box's mark black on grey";
    EXPECT_EQ(fake_cell_attr(25, 7), 0x04);
    EXPECT_EQ(fake_cell_attr(29, 7), 0x0F) << "the cell the tilde leaves is part of the label";
    EXPECT_EQ(screen_text(8, 4, 15), "Empty List  ");
    db_selectq(&db, 0);
    // The helper gives a question mark for any background other than black, so ten of them mean
    // that no caption cell kept its idle colours. The exact values are checked separately below.
    EXPECT_EQ(attrs(4, 5, 14), "??????????") << "the whole caption black on grey once current";
    EXPECT_EQ(fake_cell_attr(6, 4), 0x70);
    EXPECT_EQ(fake_cell_attr(4, 3), 0x70) << "the current button's frame";
}

// A frame that runs past the tile's edge is cut there: the dialog's own border stays.
TEST_F(display, AButtonFrameIsCutAtTheTileEdge) {
    // The uncut frame would span virtual columns 37 to 42, but the tile ends at 40. What remains
    // is the left edge and the caption cells 38 to 40, so the caption's last blank and the frame's
    // right edge are lost.
    button go{.head = {.type = BUTTON, .label = " ~OK ", .label_x = 37, .label_y = 8},
              .frame_chars = box_sets[1],
              .frame_kind = 5};
    void* questions[] = {&go, nullptr};
    std::uint8_t available[] = {1};
    test_dialog d(questions, available, 1, 1, 10, 40, viewer_colors);
    ASSERT_EQ(db_display(&d.db), 0);
    EXPECT_EQ(screen_block(37, 9, 42, 12), " ┌───║\n │ OK║\n └───║\n═════╝\n");
    for (int column = 38; column <= 41; ++column) {
        EXPECT_EQ(fake_cell_attr(column, 9), 0x70) << "the current button's frame, column " << column;
    }
}

// The field is current on the first display, as question 0.
TEST_F(display, BuiltInColours) {
    fill_in field{.head = {.type = FILL_IN, .label = "~Field", .label_x = 2, .label_y = 2},
                  .default_answer = "ab",
                  .x = 10,
                  .y = 2,
                  .width = 4,
                  .first_display = 1};
    title heading{.text = "Head", .x = 2, .y = 4};
    void* questions[] = {&field, &heading, nullptr};
    std::uint8_t available[] = {1, 1};
    test_dialog d(questions, available, 1, 1, 10, 40, default_db_colors);
    dialog_box& db = d.db;
    ASSERT_EQ(db_display(&db), 0);
    EXPECT_EQ(fake_cell_attr(3, 3), 0x74) << "hot letter red on grey";
    EXPECT_EQ(fake_cell_attr(4, 3), 0x70) << "label black on grey";
    EXPECT_EQ(fake_cell_attr(11, 3), 0x0F) << "current answer white on black";
    EXPECT_EQ(fake_cell_attr(13, 3), 0x70) << "empty rest of the field";
    EXPECT_EQ(fake_cell_attr(3, 5), 0x70) << "title";
    db.id_select = 1;
    // Setting id_select redraws nothing by itself; db_displayq reads it to choose the colours, so
    // the field now comes out idle.
    db_displayq(&db, 0);
    EXPECT_EQ(fake_cell_attr(11, 3), 0x70) << "idle answer black on grey";
}

// Stray letters are written over the label's first cell and the frame's left edge, at column 10 -
// 1 = 9. They survive the redraw while the answer changes, which shows that label and frame were
// not drawn again.
TEST_F(display, LabelAndFrameAreDrawnOnlyOnTheFirstDisplay) {
    fill_in field{.head = {.type = FILL_IN, .label = "Field", .label_x = 2, .label_y = 2},
                  .default_answer = "ab",
                  .x = 10,
                  .y = 2,
                  .width = 4,
                  .first_display = 1};
    void* questions[] = {&field, nullptr};
    std::uint8_t available[] = {1};
    test_dialog d(questions, available);
    dialog_box& db = d.db;
    ASSERT_EQ(db_display(&db), 0);
    EXPECT_EQ(field.first_display, 0);
    vs_putc(db.handle, 0, 2, 2, 7, 0, 'X');
    vs_putc(db.handle, 0, 9, 2, 7, 0, 'Y');
    // The record owns its answer, so the old block is released before it is replaced. The new one
    // must come from the library's allocator too, since the dialog's destructor hands it to
    // wn_free and teardown compares the block count.
    wn_free(field.answer);
    field.answer = db_strdup("xyz");
    db_displayq(&db, 0);
    EXPECT_EQ(screen_text(3, 3, 15), "Xield  Yxyz │");
}

// Records placed partly or wholly outside the 6 x 20 virtual screen are cut at its edges
// and never run on into the next row; nothing is reported.
TEST_F(display, RecordsOutsideTheVirtualScreenAreCut) {
    // The label starts at column -1, so L and e fall on columns -1 and 0 and the visible part
    // begins with f. The field at x = 1 would have its left frame edge on column 0, which is cut
    // as well.
    fill_in edge{.head = {.type = FILL_IN, .label = "~Leftover", .label_x = -1, .label_y = 6},
                 .default_answer = "0123456789",
                 .x = 1,
                 .y = 2,
                 .width = 4,
                 .first_display = 1};
    // Both label and field lie wholly outside, so this record should leave no trace on the rows
    // checked below.
    fill_in away{.head = {.type = FILL_IN, .label = "Gone", .label_x = 30, .label_y = 9},
                 .default_answer = "x",
                 .x = 40,
                 .y = 9,
                 .width = 4,
                 .first_display = 1};
    // The centring sum would give (20 - 29) / 2 + 1 = -3 for these 29 characters. The title is
    // expected from column 1 instead, losing its last nine characters rather than its first ones.
    title wide{.text = "A title wider than the window", .y = 4, .centred = 1};
    button long_label{.head = {.type = BUTTON, .label = "Overlong ~button", .label_x = 12, .label_y = 3}};
    void* questions[] = {&wide, &edge, &away, &long_label, nullptr};
    std::uint8_t available[] = {1, 1, 1, 1};
    test_dialog d(questions, available, 1, 1, 6, 20);
    dialog_box& db = d.db;
    // With the button current, the edge field stays idle and shows the start of its answer; a
    // current field would scroll to the end.
    db.id_select = 3;
    ASSERT_EQ(db_display(&db), 0);
    EXPECT_EQ(screen_text(2, 2, 6), "────┐") << "the field's frame without its left column";
    EXPECT_EQ(screen_text(3, 2, 21), "0123│               ");
    EXPECT_EQ(screen_text(4, 2, 21), "────┘      Overlong ") << "the caption cut at the right edge";
    EXPECT_EQ(screen_text(5, 2, 21), "A title wider than t") << "and not run on into the next row";
    EXPECT_EQ(screen_text(7, 2, 21), "ftover              ") << "the label's first two cells lie left of column 1";
}

TEST_F(display, MenusAndWindowQuestions) {
    const char* const items[] = {"One", nullptr};
    // A response mask turns the question into a menu: the mask's text is drawn in place of the
    // chosen response, and its tilde does mark a hot letter. The label and first_display are set
    // to show that neither brings out a label or frame.
    multi_choice menu{.head = {.type = MULTI_CHOICE, .label = "unused", .label_x = 2, .label_y = 2},
                      .response_mask = "~File",
                      .response_list = items,
                      .responsex = 2,
                      .responsey = 2,
                      .response_width = 6,
                      .first_display = 1};
    // This window is never opened by the test; displaying the question that holds it puts it on
    // the screen. The question's position is that of the frame's corner, so (12, 2) appears at
    // screen (13, 3), and the border makes it 4 rows by 8 columns.
    std::int16_t inner = wn_createw(2, 6, 1, 1, 1, 1, 2, 6, 0, 5, nullptr, nullptr);
    ASSERT_GE(inner, 0);
    vs_puts(static_cast<std::uint16_t>(inner), 0, 1, 1, 6, 7, 0, "inside");
    window_question embedded{
        .head = {.type = WINDOW_QUESTION}, .x = 12, .y = 2, .window = static_cast<std::uint16_t>(inner)};
    void* questions[] = {&menu, &embedded, nullptr};
    std::uint8_t available[] = {1, 1};
    test_dialog d(questions, available);
    dialog_box& db = d.db;
    db.id_select = 1;
    ASSERT_EQ(db_display(&db), 0);
    EXPECT_EQ(screen_text(3, 3, 8), "File  ") << "a menu draws neither label nor frame";
    EXPECT_EQ(attrs(3, 3, 8), "C33333");
    EXPECT_EQ(screen_block(13, 3, 20, 6), "╔══════╗\n║inside║\n║      ║\n╚══════╝\n");
    EXPECT_EQ(attrs(3, 13, 13), "6") << "the embedded window's frame in the current colours";
    EXPECT_EQ(cursor(), std::make_pair(13, 3));
    // Moving the selection redraws both questions: the menu takes the current colours and the
    // embedded window's frame falls back to the idle ones.
    db_selectq(&db, 0);
    EXPECT_EQ(attrs(3, 3, 8), "666666") << "the hot letter takes the current colours";
    EXPECT_EQ(attrs(3, 13, 13), "3");
    // The flag is read when the question is drawn, so the frame changes colour with the
    // db_displayq that follows.
    available[1] = 0;
    db_displayq(&db, 1);
    EXPECT_EQ(attrs(3, 13, 13), "4");
    db.id_select = 1;
    db_displayq(&db, 1);
    EXPECT_EQ(attrs(3, 13, 13), "5");
}

} // namespace
