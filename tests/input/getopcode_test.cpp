/*
 * Pins down the operation codes, their trace labels and the table that binds keys to them.
 * db_getopcode() takes a key word and a binding table and gives the code bound to it, or the key
 * word itself if nothing matches. The entry for a code sits at index code - 1, as code 0 has none,
 * while op_names is indexed by the code itself. The expected numbers are written out as literals
 * here, so a shifted enumerator or a changed default key shows up as a failure.
 */
#include "input/input.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// For a key that is bound to nothing, expected repeats key.
struct KeyCase {
    const char* name;
    std::uint16_t key;
    std::uint16_t expected;
};

TEST(GetOpcode, DefaultTable) {
    // Several rows share a low byte and differ in the high one, such as 0x4E2B and 0x0D2B, or
    // 0x1C0D, 0x320D and 0x000D: the whole word has to match, not just the character. Pseudo-codes
    // are negative table entries seen as unsigned words, so -2 arrives as 65536 - 2 = 65534.
    const KeyCase cases[] = {
        {"Space", 0x3920, PRESS_BUTTON},
        {"Enter", 0x1C0D, CONFIRM},
        {"Esc", 0x011B, ABORT},
        {"Left", 0x4B00, LEFT},
        {"Ctrl-Left", 0x7300, BIG_LEFT},
        {"Ctrl-End", 0x7500, BIG_END},
        {"keypad minus", 0x4A2D, ASCEND},
        {"keypad plus", 0x4E2B, DESCEND},
        {"main plus stays a key", 0x0D2B, 0x0D2B},
        {"main minus stays a key", 0x0C2D, 0x0C2D},
        {"keypad star", 0x372A, EXPAND},
        {"Backspace", 0x0E08, BACKSPACE},
        {"Del", 0x5300, DELETE},
        {"Tab", 0x0F09, NEXT},
        {"Shift-Tab", 0x0F00, PREVIOUS},
        {"letter a stays a key", 0x1E61, 0x1E61},
        {"F1 stays a key", 0x3B00, 0x3B00},
        {"Enter's ASCII alone stays", 0x000D, 0x000D},
        {"Ctrl-M is not Enter", 0x320D, 0x320D},
        {"pseudo-code -2", 65534, MOUSE_CONFIRM},
        {"pseudo-code -3", 65533, MOUSE_EVENT},
        {"pseudo-code -8", 65528, POSITION},
        {"pseudo-code -35", 65501, EXECUTE},
        {"pseudo-code -36", 65500, SYNCH},
        {"pseudo-code -37", 65499, MENU_CHOICE},
        {"pseudo-code -38 binds nothing", 65498, 65498},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(db_getopcode(c.key, default_db_cmds), c.expected) << c.name;
}

// Every code has its own entry: no key word of the default table shadows another.
TEST(GetOpcode, EveryEntryProducesItsOwnCode) {
    // The table holds signed words, and the cast turns an entry back into the key word that
    // db_getopcode() expects. If two entries were equal, the higher code would come back as the
    // lower one and fail.
    for (std::uint16_t code = 1; code <= 58; ++code)
        EXPECT_EQ(db_getopcode(static_cast<std::uint16_t>(default_db_cmds[code - 1]), default_db_cmds), code)
            << op_names[code];
}

TEST(GetOpcode, ARebindingTableLetsTheLowerEntryWin) {
    std::int16_t table[BINDING_COUNT];
    // Filled with -1, an unused entry can match only 0xFFFF, which is none of the keys tried
    // below.
    for (std::int16_t& entry : table)
        entry = -1;
    // CONFIRM is code 2 and NEXT is 56, so the same key stands at indexes 1 and 55 and the one at
    // index 1 must be found.
    table[CONFIRM - 1] = 0x1E61;
    table[NEXT - 1] = 0x1E61;
    table[ABORT - 1] = 0x1C0D;
    EXPECT_EQ(db_getopcode(0x1E61, table), CONFIRM);
    EXPECT_EQ(db_getopcode(0x1C0D, table), ABORT);
    // Esc is bound to ABORT in the default table, but the table passed in replaces that one
    // instead of adding to it.
    EXPECT_EQ(db_getopcode(0x011B, table), 0x011B);
}

// Every operation code: its number, its identifier and its trace label.
TEST(OpNames, EveryCodeHasItsNumberAndName) {
    // The first column is a literal and the second the identifier, so inserting a code in the
    // middle fails for those after it. Code 58 is the one whose label differs from its identifier.
    const struct {
        std::uint16_t number;
        std::uint16_t code;
        const char* name;
    } codes[] = {
        {0, DO_NOTHING, "DO_NOTHING"},
        {1, PRESS_BUTTON, "PRESS_BUTTON"},
        {2, CONFIRM, "CONFIRM"},
        {3, ABORT, "ABORT"},
        {4, UP, "UP"},
        {5, DOWN, "DOWN"},
        {6, LEFT, "LEFT"},
        {7, RIGHT, "RIGHT"},
        {8, HOME, "HOME"},
        {9, END, "END"},
        {10, BIG_UP, "BIG_UP"},
        {11, BIG_DOWN, "BIG_DOWN"},
        {12, BIG_LEFT, "BIG_LEFT"},
        {13, BIG_RIGHT, "BIG_RIGHT"},
        {14, BIG_HOME, "BIG_HOME"},
        {15, BIG_END, "BIG_END"},
        {16, ASCEND, "ASCEND"},
        {17, DESCEND, "DESCEND"},
        {18, EXPAND, "EXPAND"},
        {19, BACKSPACE, "BACKSPACE"},
        {20, DELETE, "DELETE"},
        {21, MOUSE_CONFIRM, "MOUSE_CONFIRM"},
        {22, MOUSE_EVENT, "MOUSE_EVENT"},
        {23, MOUSE_DESCEND, "MOUSE_DESCEND"},
        {24, STORE, "STORE"},
        {25, RESTORE, "RESTORE"},
        {26, FREE_STORAGE, "FREE_STORAGE"},
        {27, POSITION, "POSITION"},
        {28, POSITION_TOGGLE, "POSITION_TOGGLE"},
        {29, POSITION_CONFIRM, "POSITION_CONFIRM"},
        {30, SIZE_LT, "SIZE_LT"},
        {31, SIZE_RT, "SIZE_RT"},
        {32, SIZE_UP, "SIZE_UP"},
        {33, SIZE_DN, "SIZE_DN"},
        {34, BIG_SIZE_LT, "BIG_SIZE_LT"},
        {35, BIG_SIZE_RT, "BIG_SIZE_RT"},
        {36, BIG_SIZE_UP, "BIG_SIZE_UP"},
        {37, BIG_SIZE_DN, "BIG_SIZE_DN"},
        {38, SCROLL_LT, "SCROLL_LT"},
        {39, SCROLL_RT, "SCROLL_RT"},
        {40, SCROLL_UP, "SCROLL_UP"},
        {41, SCROLL_DN, "SCROLL_DN"},
        {42, BIG_SCROLL_LT, "BIG_SCROLL_LT"},
        {43, BIG_SCROLL_RT, "BIG_SCROLL_RT"},
        {44, BIG_SCROLL_UP, "BIG_SCROLL_UP"},
        {45, BIG_SCROLL_DN, "BIG_SCROLL_DN"},
        {46, MOVE_LT, "MOVE_LT"},
        {47, MOVE_RT, "MOVE_RT"},
        {48, MOVE_UP, "MOVE_UP"},
        {49, MOVE_DN, "MOVE_DN"},
        {50, BIG_MOVE_LT, "BIG_MOVE_LT"},
        {51, BIG_MOVE_RT, "BIG_MOVE_RT"},
        {52, BIG_MOVE_UP, "BIG_MOVE_UP"},
        {53, BIG_MOVE_DN, "BIG_MOVE_DN"},
        {54, EXECUTE, "EXECUTE"},
        {55, SYNCH, "SYNCH"},
        {56, NEXT, "NEXT"},
        {57, PREVIOUS, "PREVIOUS"},
        {58, MENU_CHOICE, "alpha?"},
    };
    for (const auto& c : codes) {
        EXPECT_EQ(c.code, c.number) << c.name;
        EXPECT_STREQ(op_names[c.number], c.name) << "code " << c.number;
    }
}

// The default key of every code, and the pseudo-code -2 .. -36 of each code 21 .. 55
// and -37 of code 58, which no key produces.
TEST(GetOpcode, DefaultTableEntryByEntry) {
    const struct {
        std::uint16_t code;
        std::uint16_t key;
    } keys[] = {
        {PRESS_BUTTON, 0x3920}, {CONFIRM, 0x1C0D},  {ABORT, 0x011B},     {UP, 0x4800},        {DOWN, 0x5000},
        {LEFT, 0x4B00},         {RIGHT, 0x4D00},    {HOME, 0x4700},      {END, 0x4F00},       {BIG_UP, 0x4900},
        {BIG_DOWN, 0x5100},     {BIG_LEFT, 0x7300}, {BIG_RIGHT, 0x7400}, {BIG_HOME, 0x7700},  {BIG_END, 0x7500},
        {ASCEND, 0x4A2D},       {DESCEND, 0x4E2B},  {EXPAND, 0x372A},    {BACKSPACE, 0x0E08}, {DELETE, 0x5300},
        {NEXT, 0x0F09},         {PREVIOUS, 0x0F00},
    };
    // Starts uninitialized and is filled in three parts that must together cover all 58 codes: 35
    // pseudo-codes for 21 to 55, one for code 58, and the 22 keys listed above for codes 1 to 20,
    // 56 and 57. A new code needs a value in one of them before the comparison.
    std::int16_t expected[BINDING_COUNT];
    // 19 - code gives -2 for code 21 and -36 for code 55.
    for (std::uint16_t code = MOUSE_CONFIRM; code <= SYNCH; ++code)
        expected[code - 1] = static_cast<std::int16_t>(19 - code);
    // Set apart because the formula would give 19 - 58 = -39.
    expected[MENU_CHOICE - 1] = -37;
    for (const auto& k : keys)
        expected[k.code - 1] = static_cast<std::int16_t>(k.key);
    for (std::uint16_t code = 1; code <= 58; ++code)
        EXPECT_EQ(default_db_cmds[code - 1], expected[code - 1]) << op_names[code];
}

} // namespace
