/*
 * Checks how db_touchbuttonk turns a key into the question it selects or the button it presses. An
 * available current button gets first say on its activation keys; otherwise hot keys and click
 * keys are searched from the question after the current one, round to the current one itself. A
 * button that is hit puts its press_key into the key and gives its value, its index and a flag of
 * 1. Another kind of question gives key 0, value 0 and its index, and a miss leaves the outputs
 * alone.
 */
#include "dialog/dialog.h"
#include "input/input.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Key words carry the scan code in the high byte and the character in the low one: t and T share
// 0x14, and Alt-T has that scan code with a zero low byte.
constexpr std::uint16_t ENTER = 0x1C0D;
constexpr std::uint16_t SPACE = 0x3920;
constexpr std::uint16_t ESC = 0x011B;
constexpr std::uint16_t ALT_O = 0x1800;
constexpr std::uint16_t ALT_C = 0x2E00;
constexpr std::uint16_t KEY_o = 0x186F;
constexpr std::uint16_t KEY_t = 0x1474;
constexpr std::uint16_t KEY_T = 0x1454;
constexpr std::uint16_t KEY_x = 0x2D78;
constexpr std::uint16_t KEY_X = 0x2D58;
constexpr std::uint16_t KEY_w = 0x1177;
constexpr std::uint16_t KEY_m = 0x326D;
constexpr std::uint16_t KEY_k = 0x256B;
constexpr std::uint16_t KEY_K = 0x254B;
constexpr std::uint16_t INS = 0x5200;
constexpr std::uint16_t ALT_T = 0x1400;
constexpr std::uint16_t LINK = 35000;

// Questions in index order; every hot key is chosen so that each row tests one rule.
struct Dialog {
    title heading{.text = "Heading"};
    fill_in name{.head = {.type = FILL_IN, .hot_key = KEY_t}};
    button ok{.head = {.type = BUTTON, .label = " ~OK ", .hot_key = ALT_O}, .press_key = ENTER, .value = 7};
    button link{.head = {.type = BUTTON, .hot_key = ALT_C}, .press_key = ENTER, .click_key = LINK, .value = 120};
    // Enter is also the press_key of the buttons before it. Enter from question 1 still lands
    // here, at index 4, so the search does not go by press_key.
    radio check{.head = {.type = RADIO, .hot_key = ENTER}};
    window_question pane{.head = {.type = WINDOW_QUESTION, .hot_key = KEY_w}};
    multi_choice off{.head = {.type = MULTI_CHOICE, .hot_key = KEY_m}};
    fill_in first_x{.head = {.type = FILL_IN, .hot_key = KEY_X}};
    button keys{.head = {.type = BUTTON, .hot_key = KEY_k}, .press_key = ESC, .value = 12000};
    list_question second_x{.head = {.type = LIST_QUESTION, .hot_key = KEY_x}};
    fill_in_list tee{.head = {.type = FILL_IN_LIST, .hot_key = ALT_T}};
    // Points at this object's own members, so a copied Dialog would still refer to the original.
    // The null ends the list; available has one entry for each of the eleven questions before it.
    void* questions[12] = {&heading, &name, &ok, &link, &check, &pane, &off, &first_x, &keys, &second_x, &tee, nullptr};
    std::uint8_t available[11] = {1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1};
    dialog_box db{.questions = questions, .available = available};
};

struct Row {
    const char* name;
    std::uint8_t current;
    std::uint16_t key;
    std::int16_t result;
    std::uint16_t key_after;
    std::int16_t value;
    std::uint8_t index;
    std::uint8_t flag;
};

// Matches no index in the dialog (0 to 10) and not the flag value 1, so an output left alone can
// be told from a written one.
constexpr std::uint8_t UNTOUCHED = 0xEE;

TEST(TouchButtonK, ShortcutSearch) {
    // Two hot keys on x, at 7 and 9, reveal the search order: from 0 it stops at 7, from 7 it goes
    // on to 9, and from 9 it passes 10 and 0 to reach 7.
    const Row rows[] = {
        {"letter hot key, lower case", 0, KEY_t, 1, 0, 0, 1, UNTOUCHED},
        {"letter hot key, upper case", 0, KEY_T, 1, 0, 0, 1, UNTOUCHED},
        {"button by its Alt hot key", 0, ALT_O, 1, ENTER, 7, 2, 1},
        {"Alt hot key not by its letter", 0, KEY_o, 0, KEY_o, -1, UNTOUCHED, UNTOUCHED},
        {"Alt-T is not the letter t", 0, ALT_T, 1, 0, 0, 10, UNTOUCHED},
        {"button by its click_key", 0, LINK, 1, ENTER, 120, 3, 1},
        {"button letter hot key, other case", 0, KEY_K, 1, ESC, 12000, 8, 1},
        {"button letter hot key", 0, KEY_k, 1, ESC, 12000, 8, 1},
        {"current button takes Enter itself", 2, ENTER, 1, ENTER, 7, 2, 1},
        {"current button takes Space itself", 3, SPACE, 1, ENTER, 120, 3, 1},
        {"Enter elsewhere searches", 1, ENTER, 1, 0, 0, 4, UNTOUCHED},
        {"Space elsewhere finds nothing", 1, SPACE, 0, SPACE, -1, UNTOUCHED, UNTOUCHED},
        {"window question takes no shortcut", 0, KEY_w, 0, KEY_w, -1, UNTOUCHED, UNTOUCHED},
        {"unavailable question skipped", 0, KEY_m, 0, KEY_m, -1, UNTOUCHED, UNTOUCHED},
        {"search starts after the current", 0, KEY_x, 1, 0, 0, 7, UNTOUCHED},
        {"search wraps past the end", 8, KEY_x, 1, 0, 0, 9, UNTOUCHED},
        {"search wraps to the start", 9, KEY_X, 1, 0, 0, 7, UNTOUCHED},
        {"current question comes last", 7, KEY_x, 1, 0, 0, 9, UNTOUCHED},
        {"current question still matches", 1, KEY_T, 1, 0, 0, 1, UNTOUCHED},
    };
    for (const Row& row : rows) {
        Dialog d;
        d.db.id_select = row.current;
        std::uint16_t key = row.key;
        // Not 0, because a hit on a question other than a button writes 0.
        std::int16_t value = -1;
        std::uint8_t index = UNTOUCHED;
        std::uint8_t flag = UNTOUCHED;
        EXPECT_EQ(db_touchbuttonk(&d.db, &key, &value, &index, &flag), row.result) << row.name;
        EXPECT_EQ(key, row.key_after) << row.name;
        EXPECT_EQ(value, row.value) << row.name;
        EXPECT_EQ(index, row.index) << row.name;
        EXPECT_EQ(flag, row.flag) << row.name;
    }
}

TEST(TouchButtonK, UnavailableCurrentButtonDoesNotTakeEnter) {
    Dialog d;
    d.db.id_select = 2;
    // Button 2 loses its first say, so Enter goes to the search and finds check at 4.
    d.available[2] = 0;
    std::uint16_t key = ENTER;
    std::uint8_t index = UNTOUCHED;
    EXPECT_EQ(db_touchbuttonk(&d.db, &key, nullptr, &index, nullptr), 1);
    EXPECT_EQ(index, 4);
}

TEST(TouchButtonK, TheCurrentButtonUsesTheDialogsOwnTable) {
    Dialog d;
    std::int16_t table[BINDING_COUNT] = {};
    // Command codes start at 1 and the table at 0, hence the - 1.
    table[PRESS_BUTTON - 1] = static_cast<std::int16_t>(INS);
    table[CONFIRM - 1] = -1;
    d.db.cmds = table;
    d.db.id_select = 2;
    std::uint16_t key = INS;
    std::int16_t value = 0;
    EXPECT_EQ(db_touchbuttonk(&d.db, &key, &value, nullptr, nullptr), 1);
    EXPECT_EQ(value, 7);
    key = ENTER;
    std::uint8_t index = UNTOUCHED;
    EXPECT_EQ(db_touchbuttonk(&d.db, &key, nullptr, &index, nullptr), 1);
    EXPECT_EQ(index, 4) << "Enter is no longer the button's own key";
}

TEST(TouchButtonK, SingleQuestionDialog) {
    button only{.head = {.type = BUTTON, .hot_key = KEY_x}, .press_key = ENTER, .value = 5};
    void* questions[] = {&only, nullptr};
    std::uint8_t available[] = {1};
    dialog_box db{.questions = questions, .available = available};
    // The one question is also the current one, so the search must come round to it; X and x count
    // as the same letter.
    std::uint16_t key = KEY_X;
    std::int16_t value = 0;
    EXPECT_EQ(db_touchbuttonk(&db, &key, &value, nullptr, nullptr), 1);
    EXPECT_EQ(value, 5);
    key = KEY_t;
    EXPECT_EQ(db_touchbuttonk(&db, &key, &value, nullptr, nullptr), 0);
    EXPECT_EQ(key, KEY_t);
}

TEST(TouchButtonK, NoKeyOrNoQuestions) {
    Dialog d;
    EXPECT_EQ(db_touchbuttonk(&d.db, nullptr, nullptr, nullptr, nullptr), 0);
    void* none[] = {nullptr};
    dialog_box empty{.questions = none};
    std::uint16_t key = KEY_t;
    EXPECT_EQ(db_touchbuttonk(&empty, &key, nullptr, nullptr, nullptr), 0);
}

TEST(TouchButtonK, AShortcutOfZeroIsNone) {
    // The omitted hot key and the key are both zero, yet being equal must not make a hit.
    fill_in plain{.head = {.type = FILL_IN}};
    void* questions[] = {&plain, nullptr};
    std::uint8_t available[] = {1};
    dialog_box db{.questions = questions, .available = available};
    std::uint16_t key = 0;
    EXPECT_EQ(db_touchbuttonk(&db, &key, nullptr, nullptr, nullptr), 0);
}

} // namespace
