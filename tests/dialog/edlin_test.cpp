/*
 * Runs the line editor db_edlin on one dialog field, with its whole input queued beforehand as
 * 16-bit words, and checks the text, result, cursor and queue it leaves. Each edit pushes the
 * words, lets the editor consume them until one ends the edit, takes the word then at the front
 * and flushes the rest. To look inside a running edit, tests queue EXECUTE words that call
 * registered functions; these reach the question and their records through file-scope variables. A
 * form must be built before its dialog, and the dialog shown before the edit.
 */
#include "dialog_fixture.h"
#include "support/reset.h"

namespace {

// The low byte of a key word is the character it types and the high byte its scan code: 0x4E2B
// carries 0x2B, a plus sign, while the cursor and function keys have a low byte of 0.
enum : std::uint16_t {
    KEY_HOME = 0x4700,
    KEY_END = 0x4F00,
    KEY_LEFT = 0x4B00,
    KEY_RIGHT = 0x4D00,
    KEY_UP = 0x4800,
    KEY_DOWN = 0x5000,
    KEY_CTRL_LEFT = 0x7300,
    KEY_CTRL_RIGHT = 0x7400,
    KEY_BACKSPACE = 0x0E08,
    KEY_DELETE = 0x5300,
    KEY_KP_PLUS = 0x4E2B,
    KEY_KP_STAR = 0x372A,
    KEY_F1 = 0x3B00,
    KEY_F5 = 0x3F00,
    KEY_ALT_O = 0x1800,
    KEY_ALT_Z = 0x2C00,
    KEY_q = 0x1071,
    // Not a key: edit() reports it as the front word when the queue is empty, so it must stay
    // different from every word a test expects there.
    NOTHING_LEFT = 0xFFFF,
};

// A key word that types c (the scan code does not matter to the editor).
constexpr std::uint16_t key(char c) { return static_cast<std::uint16_t>(0x2300 | static_cast<std::uint8_t>(c)); }

std::vector<std::uint16_t> typing(const std::string& text) {
    std::vector<std::uint16_t> keys;
    for (char c : text) {
        keys.push_back(key(c));
    }
    return keys;
}

// The left side is taken by value and extended, so shared sequences such as look can be used in
// many sums. A bare braced list cannot be an operand of +, which is why the tests spell out the
// vector type around single keys.
std::vector<std::uint16_t> operator+(std::vector<std::uint16_t> a, const std::vector<std::uint16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A 10-cell field at virtual (8, 2), which is screen columns 9 to 18 of row 3, an OK button
// on Alt-O and a check box on q.
struct form {
    // The answer itself is not set here; edits begin with the default, "old" unless a test changes
    // default_answer before it builds the dialog.
    fill_in field{.head = {.type = FILL_IN, .label = "Field", .label_x = 1, .label_y = 2},
                  .default_answer = "old",
                  .x = 8,
                  .y = 2,
                  .width = 10};
    button ok{.head = {.type = BUTTON, .label = "OK", .label_x = 2, .label_y = 4, .hot_key = KEY_ALT_O},
              .press_key = KEY_ENTER,
              .value = 7};
    // Its hot key is an ordinary printable character, so the same word could be text for the field
    // or a shortcut; AFullBuffer relies on that.
    radio check{.head = {.type = RADIO, .label = "q", .label_x = 8, .label_y = 4, .hot_key = KEY_q}};
    // Points at this object's own members, so a form must not be copied or moved, and it has to
    // outlive the dialog built on it. The null ends the list; available has one entry for each
    // question before it.
    void* questions[4] = {&field, &ok, &check, nullptr};
    std::uint8_t available[3] = {1, 1, 1};
};

// Follow from the field in form: column 8 + 1 = 9, row 2 + 1 = 3, last column 9 + 10 - 1 = 18.
// Moving or resizing the field means changing these as well.
enum : int { FIELD_ROW = 3, FIELD_FIRST = 9, FIELD_LAST = 18 };

// What the field showed and where the cursor stood, each time the snapshot function ran.
struct snapshot {
    // All ten cells, so blanks after the text count: nine characters give a string with one
    // trailing space.
    std::string field;
    int cursor_column;
    // The question's answer, not the editor's own buffer, so characters typed so far do not show
    // in it. A null answer is recorded as an empty string.
    std::string answer;
};
// At file scope because a registered function receives just one pointer, which is null when the
// editor makes the call.
std::vector<snapshot> snapshots;
std::vector<const void*> execute_arguments;

// Set by edit() before the editor starts. Both registered functions dereference it unchecked, so
// EXECUTE words for them belong in runs made through edit(), while that question is alive.
fill_in* changed_field = nullptr;

// fake_cursor counts columns from 0, the FIELD_ constants from 1; the added 1 makes them
// comparable. The row and the cursor shape are read because the call delivers them, and are not
// used.
int cursor_column() {
    std::uint8_t row0 = 0, column0 = 0, start = 0, end = 0;
    fake_cursor(&row0, &column0, &start, &end);
    return column0 + 1;
}

std::int16_t take_snapshot(void* record) {
    // The pointer is kept for comparison and never dereferenced, so a null is recorded like any
    // other value.
    execute_arguments.push_back(record);
    snapshots.push_back({screen_text(FIELD_ROW, FIELD_FIRST, FIELD_LAST), cursor_column(),
                         changed_field->answer != nullptr ? changed_field->answer : ""});
    return 1;
}

// SetUp registers the functions under these numbers and the word sequences below call them by the
// same numbers.
enum : std::uint16_t { SNAPSHOT_SLOT = 3, CHANGE_SLOT = 4 };
// EXECUTE is followed by its two operands, segment first and then slot; the order matters, since
// the editor takes them from the queue one after the other.
const std::vector<std::uint16_t> look = {EXECUTE, FN_SEGMENT, SNAPSHOT_SLOT};
const std::vector<std::uint16_t> change_answer = {EXECUTE, FN_SEGMENT, CHANGE_SLOT};

// Replaces the answer with new1, new2 ... under the editor.
int changes = 0;
std::int16_t replace_answer(void*) {
    // The old block is released before the pointer is overwritten, and the new one comes from
    // db_strdup because the library goes on to own and free the answer.
    wn_free(changed_field->answer);
    // The counter is raised before use, so the first call after a reset to 0 gives "new1" and the
    // second "new2".
    changed_field->answer = db_strdup(("new" + std::to_string(++changes)).c_str());
    return 1;
}

struct outcome {
    std::int16_t result;
    // A null pointer is given as "(null)", which keeps it apart from an empty answer.
    std::string answer;
    std::int16_t cursor_out;
    std::uint16_t front; // the word left at the front of the queue
};

class edlin : public dialog_fixture {
protected:
    void SetUp() override {
        // The base class is set up first, then the records are emptied, since file-scope vectors
        // keep what an earlier test in the same process put there.
        dialog_fixture::SetUp();
        snapshots.clear();
        execute_arguments.clear();
        db_registerfn(SNAPSHOT_SLOT, take_snapshot);
        db_registerfn(CHANGE_SLOT, replace_answer);
    }
    void TearDown() override {
        // The tests write library globals such as global_macros and prev_click, so these are reset
        // once the base class has finished its own teardown.
        dialog_fixture::TearDown();
        reset_library_globals();
    }

    // The words are queued, then the editor runs on the field until one of them ends it.
    static outcome edit(test_dialog& d, fill_in& q, const std::vector<std::uint16_t>& words, std::uint8_t first = 0,
                        std::int16_t start = 0, std::int16_t maxlen = 1000) {
        // Everything is queued before the editor is called, since the call returns only when the
        // edit is over and nothing could be added meanwhile.
        for (std::uint16_t w : words) {
            db_push(w);
        }
        changed_field = &q;
        // The answer, stored copy and cursor are passed by address and written in place. A second
        // edit of the same question therefore starts from the text the first one left.
        const std::int16_t r = db_edlin(d.db.handle, 0, &q.answer, first, q.width, maxlen, start, q.x, q.y, 14, 0,
                                        default_db_cmds, &q.stored, &q.cursor, 0, q.macros, &d.db);
        // Built after the call because the editor may have replaced q.answer and q.cursor. The
        // queue is tested before the pop, so an empty one gives NOTHING_LEFT.
        outcome out{r, q.answer != nullptr ? q.answer : "(null)", q.cursor,
                    db_queueempty() ? std::uint16_t{NOTHING_LEFT} : db_pop()};
        // Words behind the one that ended the edit would otherwise be read by the next edit.
        db_flushqueue();
        return out;
    }

    // The edit is shown from the start, with the field drawn once as the dialog draws it.
    static void show(test_dialog& d) { ASSERT_EQ(db_display(&d.db), 0); }
};

// A marker typed at the end shows where the cursor was: "ab|c" had it before c.
struct cursor_case {
    const char* what;
    const char* text;
    std::int16_t start;
    std::vector<std::uint16_t> keys;
    const char* marked;
};

// Every case goes on with a typed "|" and Enter, so the answer itself shows the cursor index. In
// "ab, cd", Ctrl-Right from 0 passes "ab", the comma and the blank and stops at 4, giving "ab,
// |cd". EDLIN_COLUMN takes a column of the dialog, not an index: 8 + 2 less the field's x of 8 is
// index 2.
TEST_F(edlin, WhereTheKeysLeaveTheCursor) {
    const cursor_case cases[] = {
        {"the start cursor is clamped to the text", "abc", 9, {}, "abc|"},
        {"Left at 0 and Right at the end stay", "abc", 0, {KEY_LEFT}, "|abc"},
        {"Right at the end stays", "abc", 3, {KEY_RIGHT}, "abc|"},
        {"Home and End", "abc", 1, {KEY_END, KEY_LEFT, KEY_HOME, KEY_RIGHT}, "a|bc"},
        {"Backspace at 0 removes nothing", "abc", 0, {KEY_BACKSPACE}, "|abc"},
        {"Delete at the end removes nothing", "abc", 3, {KEY_DELETE}, "abc|"},
        {"Backspace at the end", "abc", 3, {KEY_BACKSPACE}, "ab|"},
        {"Delete at the start", "abc", 0, {KEY_DELETE}, "|bc"},
        {"Up and Down do nothing", "abc", 1, {KEY_UP, KEY_DOWN}, "a|bc"},
        {"Ctrl-Right to the next word over punctuation", "ab, cd", 0, {KEY_CTRL_RIGHT}, "ab, |cd"},
        {"Ctrl-Right from a blank", "ab  cd", 2, {KEY_CTRL_RIGHT}, "ab  |cd"},
        {"Ctrl-Right from the last word to the end", "ab, cd", 4, {KEY_CTRL_RIGHT}, "ab, cd|"},
        {"Ctrl-Left from the end to the last word", "ab, cd", 6, {KEY_CTRL_LEFT}, "ab, |cd"},
        {"Ctrl-Left from a word's start to the one before", "ab, cd", 4, {KEY_CTRL_LEFT}, "|ab, cd"},
        {"Ctrl-Left stops after punctuation", "x.y", 3, {KEY_CTRL_LEFT}, "x.|y"},
        {"Ctrl-Left at 0 stays, even before a blank", " ab", 0, {KEY_CTRL_LEFT}, "| ab"},
        {"keypad + - * and Space type", "", 0, {KEY_KP_PLUS, KEY_PAD_MINUS, KEY_KP_STAR, KEY_SPACE}, "+-* |"},
        {"typing inserts at the cursor", "ad", 1, typing("bc"), "abc|d"},
        {"POSITION puts the cursor on its index", "abc", 0, {POSITION, 2}, "ab|c"},
        {"POSITION past the text ends at the text", "abc", 0, {POSITION, 2000}, "abc|"},
        {"a column queued by the mouse handling", "abcdef", 0, {EDLIN_COLUMN, 8 + 2}, "ab|cdef"},
    };
    for (const cursor_case& c : cases) {
        SCOPED_TRACE(c.what);
        form f;
        f.field.default_answer = c.text;
        test_dialog d(f.questions, f.available);
        show(d);
        outcome o = edit(d, f.field, c.keys + typing("|") + std::vector<std::uint16_t>{KEY_ENTER}, 0, c.start);
        EXPECT_EQ(o.answer, c.marked);
        EXPECT_EQ(o.result, EXIT_CONFIRM);
    }
}

// With the cursor at index 15 in the last of ten columns, the view starts at 15 - 9 = 6, the "g",
// and the cell under the cursor is blank. After "<" is put in front, End goes to 16 and the view
// starts at 7, which is "g" again.
TEST_F(edlin, TheViewFollowsTheCursorPastTheWidth) {
    form f;
    f.field.default_answer = "";
    test_dialog d(f.questions, f.available);
    show(d);
    const std::string text = "abcdefghijklmno";
    outcome o = edit(d, f.field,
                     typing(text) + look + std::vector<std::uint16_t>{KEY_HOME} + look + typing("<") + look +
                         std::vector<std::uint16_t>{KEY_END} + look + std::vector<std::uint16_t>{KEY_ENTER});
    // Must stop the test on failure, as the lines below index all four snapshots.
    ASSERT_EQ(snapshots.size(), 4u);
    EXPECT_EQ(snapshots[0].field, "ghijklmno ") << "the cursor stays in the last column";
    EXPECT_EQ(snapshots[0].cursor_column, FIELD_LAST);
    EXPECT_EQ(snapshots[1].field, "abcdefghij") << "Home scrolls back to the start";
    EXPECT_EQ(snapshots[1].cursor_column, FIELD_FIRST);
    EXPECT_EQ(snapshots[2].field, "<abcdefghi");
    EXPECT_EQ(snapshots[2].cursor_column, FIELD_FIRST + 1);
    EXPECT_EQ(snapshots[3].field, "ghijklmno ");
    EXPECT_EQ(attrs(FIELD_ROW, FIELD_FIRST, FIELD_LAST), "EEEEEEEEEE") << "the field in the editing colours";
    EXPECT_EQ(o.answer, "<" + text);
    EXPECT_EQ(o.cursor_out, 16) << "the next edit starts after the text";
}

TEST_F(edlin, AFirstCharacterReplacesTheAnswer) {
    form f;
    test_dialog d(f.questions, f.available);
    show(d);
    outcome o = edit(d, f.field, typing("|") + std::vector<std::uint16_t>{KEY_ENTER}, 'k', 0);
    EXPECT_EQ(o.answer, "k|");
    // Starts from the "k|" of the edit before, with the cursor at 1; the typed bar makes it "k||".
    outcome unprintable = edit(d, f.field, typing("|") + std::vector<std::uint16_t>{KEY_ENTER}, 0x7F, 1);
    EXPECT_EQ(unprintable.answer, "k||") << "a character that cannot be typed starts on the answer as it is";
}

// A UTF-8 terminal sends é and ë as the code page 437 characters of a national key.
TEST_F(edlin, CharactersBeyondAsciiAreTyped) {
    form f;
    test_dialog d(f.questions, f.available);
    show(d);
    // The low bytes 0x82 and 0x89 are the characters. The first goes in at 0, Home returns there,
    // and the second lands in front of it.
    outcome o = edit(d, f.field, {0x5682, KEY_HOME, 0x5689, KEY_ENTER}, 0, 0);
    EXPECT_EQ(o.answer, "\x89\x82old");
    outcome first = edit(d, f.field, {KEY_ENTER}, 0x81, 0);
    EXPECT_EQ(first.answer, "\x81") << "a first character beyond ASCII replaces the answer too";
}

// How each ending leaves the answer, its stored copy and the queue.
TEST_F(edlin, EndingsAndWhatTheyLeaveQueued) {
    struct ending_case {
        const char* what;
        std::vector<std::uint16_t> words;
        std::int16_t result;
        const char* answer;
        std::uint16_t front;
    };
    // Each case first types "x" at index 3, making "oldx". In the last one Alt-Z belongs to no
    // question and is passed over, while Alt-O is the OK button's hot key, so it ends the edit and
    // stays queued for the dialog.
    const ending_case cases[] = {
        {"Enter keeps the text, CONFIRM stays queued", {KEY_ENTER}, EXIT_CONFIRM, "oldx", CONFIRM},
        {"MOUSE_CONFIRM keeps it and leaves the mouse action", {MOUSE_CONFIRM}, MOUSED, "oldx", MOUSE_EVENT},
        {"ASCEND keeps it", {ASCEND}, EXIT_ASCEND, "oldx", NOTHING_LEFT},
        {"DESCEND keeps it", {DESCEND}, EXIT_DESCEND, "oldx", NOTHING_LEFT},
        {"Esc gives the stored answer back, ABORT stays queued", {KEY_ESC}, EXIT_ABORT, "old", ABORT},
        {"Tab leaves through ASCEND for the dialog's NEXT", {KEY_TAB}, EXIT_ASCEND, "oldx", NEXT},
        {"Shift-Tab", {KEY_SHIFT_TAB}, EXIT_ASCEND, "oldx", PREVIOUS},
        {"Ctrl-Home", {KEY_CTRL_HOME}, EXIT_ASCEND, "oldx", BIG_HOME},
        {"Ctrl-End", {KEY_CTRL_END}, EXIT_ASCEND, "oldx", BIG_END},
        {"another question's shortcut", {KEY_ALT_Z, KEY_ALT_O}, EXIT_ASCEND, "oldx", KEY_ALT_O},
    };
    for (const ending_case& c : cases) {
        SCOPED_TRACE(c.what);
        form f;
        test_dialog d(f.questions, f.available);
        show(d);
        const char* before = f.field.answer;
        outcome o = edit(d, f.field, typing("x") + c.words, 0, 3);
        EXPECT_EQ(o.result, c.result);
        EXPECT_EQ(o.answer, c.answer);
        EXPECT_EQ(o.front, c.front);
        // On abort the cursor still reports the edited text: 4 for "oldx", although the answer is
        // back to "old" with 3 characters.
        EXPECT_EQ(o.cursor_out, static_cast<std::int16_t>(std::strlen(c.result == EXIT_ABORT ? "oldx" : c.answer)))
            << "the length of the text as the edit left it";
        EXPECT_EQ(f.field.stored, nullptr) << "no stored copy is left behind";
        if (c.result == EXIT_ABORT) {
            EXPECT_NE(f.field.answer, before) << "the stored copy itself became the answer";
        }
    }
}

// The stored copy is the answer when the edit began; the words that handle it change what
// ABORT gives back. The change function replaces the answer under the editor.
TEST_F(edlin, StoredCopyAndAbort) {
    using words = std::vector<std::uint16_t>;
    struct storage_case {
        const char* what;
        words words_after_typing;
        const char* answer;
    };
    // "typed" appears in no result because it stays in the edit buffer until an ending keeps it.
    // In the last case RESTORE uses up the copy of "old", the answer becomes "new1", STORE copies
    // that, the next change makes "new2", and ABORT brings "new1" back.
    const storage_case cases[] = {
        {"ABORT gives back the answer of the start", change_answer + words{ABORT}, "old"},
        {"a second STORE keeps the first copy", change_answer + words{STORE, ABORT}, "old"},
        {"FREE_STORAGE: nothing to give back", words{FREE_STORAGE} + change_answer + words{ABORT}, "new1"},
        {"RESTORE empties the copy", change_answer + words{RESTORE} + change_answer + words{ABORT}, "new2"},
        {"after RESTORE, STORE takes the answer of then",
         words{RESTORE} + change_answer + words{STORE} + change_answer + words{ABORT}, "new1"},
    };
    for (const storage_case& c : cases) {
        SCOPED_TRACE(c.what);
        form f;
        test_dialog d(f.questions, f.available);
        show(d);
        // The expected names count from new1 in every case.
        changes = 0;
        outcome o = edit(d, f.field, typing("typed") + c.words_after_typing);
        EXPECT_EQ(o.result, EXIT_ABORT);
        EXPECT_EQ(o.answer, c.answer);
        EXPECT_EQ(f.field.stored, nullptr);
    }
    form f;
    test_dialog d(f.questions, f.available);
    show(d);
    changes = 0;
    // The snapshot has to come between RESTORE and ABORT: the answer was "new1" just before, so
    // "old" at that point can only have come from the copy.
    edit(d, f.field, change_answer + words{RESTORE} + look + words{ABORT});
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(snapshots[0].answer, "old") << "RESTORE gives the copy back at once";
}

TEST_F(edlin, ABufferWithoutStorageIsDroppedOnAbort) {
    form f;
    test_dialog d(f.questions, f.available);
    show(d);
    db_push(key('x'));
    db_push(KEY_ESC);
    // Called directly because edit() always passes addresses for the stored copy and the cursor,
    // and here both are null. The typed "x" never reaches the answer.
    EXPECT_EQ(db_edlin(d.db.handle, 0, &f.field.answer, 0, 10, 1000, 0, 8, 2, 14, 0, default_db_cmds, nullptr, nullptr,
                       0, nullptr, &d.db),
              EXIT_ABORT);
    EXPECT_STREQ(f.field.answer, "old");
    // Esc leaves ABORT in the queue, as the table of endings shows, and this test has no edit() to
    // clear it.
    db_flushqueue();
}

// A full buffer types nothing; a key that is another question's shortcut still ends the
// edit, so that the dialog can act on it.
TEST_F(edlin, AFullBuffer) {
    form f;
    test_dialog d(f.questions, f.available);
    show(d);
    // With a limit of 5, "old" has room for "x" and "y"; the "z" is dropped and Enter still ends
    // the edit normally.
    outcome o = edit(d, f.field, typing("xyz") + std::vector<std::uint16_t>{KEY_ENTER}, 0, 3, 5);
    EXPECT_EQ(o.answer, "oldxy");
    outcome shortcut = edit(d, f.field, {KEY_HOME, KEY_q, KEY_ENTER}, 0, 0, 5);
    EXPECT_EQ(shortcut.result, EXIT_ASCEND);
    EXPECT_EQ(shortcut.front, KEY_q);
    EXPECT_EQ(shortcut.answer, "oldxy");
    // A limit of 3 cuts "oldxy" to "old"; Backspace leaves "ol", which makes room for the "!".
    outcome longer = edit(d, f.field, std::vector<std::uint16_t>{KEY_END, KEY_BACKSPACE, key('!'), KEY_ENTER}, 0, 0, 3);
    EXPECT_EQ(longer.answer, "ol!") << "an answer longer than the buffer is cut to it";
}

// The mouse as the editor reads it: a click on a cell of the dialog's window.
TEST_F(edlin, ClicksInAndAroundTheField) {
    struct click_case {
        const char* what;
        std::int16_t click;
        int column;
        int row;
        std::int16_t result;
        // Holds the bar only where the edit went on after the click. Where the click ends the
        // edit, the typed bar is never read and the text stays bare.
        const char* marked;
        std::uint16_t front;
    };
    // The cursor starts at 6, the end of the text, so the release leaves "abcdef|". A click at
    // column 11 is index 11 - 9 = 2. Column 19 would be index 10 and is held to the text's end;
    // that it counts as inside shows in the result, EXIT_CONFIRM instead of MOUSED.
    const click_case cases[] = {
        {"a click on a character", CLICK, FIELD_FIRST + 2, FIELD_ROW, EXIT_CONFIRM, "ab|cdef", CONFIRM},
        {"a press moves the cursor as well", PRESS, FIELD_FIRST + 1, FIELD_ROW, EXIT_CONFIRM, "a|bcdef", CONFIRM},
        {"one column past the field is inside", CLICK, FIELD_LAST + 1, FIELD_ROW, EXIT_CONFIRM, "abcdef|", CONFIRM},
        {"two columns past it is outside", CLICK, FIELD_LAST + 2, FIELD_ROW, MOUSED, "abcdef", MOUSE_EVENT},
        {"its frame cell is outside", CLICK, FIELD_FIRST - 1, FIELD_ROW, MOUSED, "abcdef", MOUSE_EVENT},
        {"the row below is outside", PRESS, FIELD_FIRST, FIELD_ROW + 1, MOUSED, "abcdef", MOUSE_EVENT},
        {"outside the window", CLICK, 70, 20, MOUSED, "abcdef", MOUSE_EVENT},
        {"a double click descends", DOUBLE_CLICK, FIELD_FIRST, FIELD_ROW, EXIT_DESCEND, "abcdef", key('|')},
        {"a release does nothing", RELEASE, 70, 20, EXIT_CONFIRM, "abcdef|", CONFIRM},
    };
    for (const click_case& c : cases) {
        SCOPED_TRACE(c.what);
        form f;
        f.field.default_answer = "abcdef";
        test_dialog d(f.questions, f.available);
        show(d);
        prev_click = c.click;
        // The mouse position is in units of eight to a cell, counted from 0: column 11 becomes 80.
        prev_x = static_cast<std::uint16_t>((c.column - 1) * 8);
        prev_y = static_cast<std::uint16_t>((c.row - 1) * 8);
        outcome o =
            edit(d, f.field,
                 std::vector<std::uint16_t>{MOUSE_EVENT} + typing("|") + std::vector<std::uint16_t>{KEY_ENTER}, 0, 6);
        EXPECT_EQ(o.result, c.result);
        EXPECT_EQ(o.answer, c.marked);
        EXPECT_EQ(o.front, c.front);
        EXPECT_EQ(mouse_timeout, mouse_sensitivity);
    }
}

// Holding the button beyond an edge steps the cursor that way, so that the text scrolls.
TEST_F(edlin, DraggingPastAnEdge) {
    struct drag_case {
        int column;
        const char* marked;
    };
    // The cursor starts at 4. Beyond the left edge one event takes it to 3, beyond the right edge
    // to 5, however far out the pointer is. Column 13 lies inside and is index 13 - 9 = 4, where
    // the cursor already stands.
    const drag_case cases[] = {{FIELD_FIRST - 3, "abc|def"}, {FIELD_LAST + 5, "abcde|f"}, {FIELD_FIRST + 4, "abcd|ef"}};
    for (const drag_case& c : cases) {
        SCOPED_TRACE(c.column);
        form f;
        f.field.default_answer = "abcdef";
        test_dialog d(f.questions, f.available);
        show(d);
        prev_click = HOLDING;
        prev_x = static_cast<std::uint16_t>((c.column - 1) * 8);
        prev_y = static_cast<std::uint16_t>((FIELD_ROW - 1) * 8);
        outcome o =
            edit(d, f.field,
                 std::vector<std::uint16_t>{MOUSE_EVENT} + typing("|") + std::vector<std::uint16_t>{KEY_ENTER}, 0, 4);
        EXPECT_EQ(o.answer, c.marked);
        EXPECT_EQ(mouse_timeout, -1) << "the drag's steps come as fast as they can";
    }
}

// F1 is a global macro for EXECUTE of the help function; the editor calls it with no
// object, and goes on editing. The field's own macros are tried too.
TEST_F(edlin, MacrosAndExecute) {
    // The words of a macro stand in the reverse of the order in which they are read: compare look,
    // which has EXECUTE first. These arrays are static because global_macros still points at them
    // after the test body ends, until TearDown.
    static const std::uint16_t help_words[] = {SNAPSHOT_SLOT, FN_SEGMENT, EXECUTE};
    static const macro_rec help{.trigger = KEY_F1, .count = 3, .words = help_words};
    static const macro_rec* const globals[] = {&help, nullptr};
    static const std::uint16_t home_words[] = {HOME};
    static const macro_rec home{.trigger = KEY_F5, .count = 1, .words = home_words};
    static const macro_rec* const own[] = {&home, nullptr};
    global_macros = globals;
    form f;
    f.field.macros = own;
    test_dialog d(f.questions, f.available);
    show(d);
    // F1 runs the snapshot function, EXECUTE with two zeros adds no call to the record, and F5
    // expands to HOME, so the bar goes in at index 0 instead of 3.
    outcome o = edit(d, f.field, {KEY_F1, EXECUTE, 0, 0, KEY_F5, key('|'), KEY_ENTER}, 0, 3);
    EXPECT_EQ(o.answer, "|old");
    EXPECT_EQ(execute_arguments, std::vector<const void*>{nullptr}) << "called once, with no object";
}

TEST_F(edlin, OutOfMemory) {
    struct memory_case {
        const char* what;
        unsigned failing; // which allocation from the editor's start fails
        std::int16_t result;
        const char* answer;
        const char* reported;
    };
    // The editor allocates its edit buffer, then the stored copy, then at the end the block for
    // the kept text. Losing the copy costs just the way back, so the edit still gives "oldx";
    // losing either of the others returns -8 with the answer untouched.
    const memory_case cases[] = {
        {"no edit buffer", 1, -8, "old",
         "Out of memoryOut of memory in db_edlin\r\nPress Ctrl-C to exit, Enter to continue?"},
        {"no stored copy: the edit goes on", 2, EXIT_CONFIRM, "oldx",
         "Out of memoryOut of memory in db_edlin\r\nPress Ctrl-C to exit, Enter to continue?"},
        {"no block for the kept text: the edit is lost", 3, -8, "old",
         "Out of memoryOut of memory in wn_edlin\r\nPress Ctrl-C to exit, Enter to continue?"},
    };
    for (const memory_case& c : cases) {
        SCOPED_TRACE(c.what);
        form f;
        test_dialog d(f.questions, f.available);
        show(d);
        // Queued before the edit because the memory report asks for Enter and reads the console
        // while the editor is still running.
        fake_push_console("k\r");
        // Set after the dialog is built and shown, so that their allocations do not use up the
        // count.
        wn_malloc_fail_nth(c.failing);
        outcome o = edit(d, f.field, typing("x") + std::vector<std::uint16_t>{KEY_ENTER}, 0, 3);
        EXPECT_EQ(o.result, c.result);
        EXPECT_EQ(o.answer, c.answer);
        EXPECT_EQ(fake_console_output(), c.reported);
        fake_clear_console_output();
        --alloc_count; // the failed allocation is counted
        db_free(f.field.stored);
        // d was built on this form and is destroyed after this line, so the question must not keep
        // a pointer to the freed copy.
        f.field.stored = nullptr;
    }
}

TEST_F(edlin, NoAnswerToEditIsReported) {
    // The null check comes with the same console prompt as the memory errors, so its Enter has to
    // be waiting before the call. No window, dialog or form is needed, since the call returns on
    // the missing answer.
    fake_push_console("\r");
    EXPECT_EQ(
        db_edlin(0, 0, nullptr, 0, 10, 1000, 0, 1, 1, 14, 0, default_db_cmds, nullptr, nullptr, 0, nullptr, nullptr),
        DB_NULL_POINTER);
    EXPECT_EQ(fake_console_output(), "Passed NULL pointer to db_edlin\r\nPress Ctrl-C to exit, Enter to continue?");
    fake_clear_console_output();
}

} // namespace
