/*
 * Checks how db_getopcode turns a 16-bit key word into an operation code by searching a binding
 * table. Slot code - 1 holds the key word for that code, the lowest matching slot wins, and a key
 * found in no slot is returned unchanged. The cases cover the default table, a table built by the
 * test, and the labels in op_names.
 */
#include "input/input.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct KeyCase {
    const char* name;
    // For a real key, the scan code is in the high byte and the ASCII code in the low one: 0x4E2B
    // and 0x0D2B are both '+' (0x2B), but only the keypad's is bound.
    std::uint16_t key;
    std::uint16_t expected;
};

TEST(GetOpcode, DefaultTable)
{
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
TEST(GetOpcode, EveryEntryProducesItsOwnCode)
{
    // Entries are signed and keys unsigned, so the cast turns an entry of -2 into the key 65534.
    for (std::uint16_t code = 1; code <= 58; ++code)
        EXPECT_EQ(db_getopcode(static_cast<std::uint16_t>(default_db_cmds[code - 1]), default_db_cmds), code)
            << op_names[code];
}

TEST(GetOpcode, ARebindingTableLetsTheLowerEntryWin)
{
    std::int16_t table[BINDING_COUNT];
    // As a key, -1 is 65535, which no lookup below uses, so unset slots cannot match.
    for (std::int16_t& entry : table)
        entry = -1;
    table[CONFIRM - 1] = 0x1E61;
    table[NEXT - 1] = 0x1E61;
    table[ABORT - 1] = 0x1C0D;
    EXPECT_EQ(db_getopcode(0x1E61, table), CONFIRM);
    EXPECT_EQ(db_getopcode(0x1C0D, table), ABORT);
    // The default table binds Esc to ABORT, but this one gives ABORT to Enter; Esc comes back as
    // it is, with no fallback to the defaults.
    EXPECT_EQ(db_getopcode(0x011B, table), 0x011B);
}

TEST(OpNames, TraceLabels)
{
    // Labels are indexed by the code itself, not by code - 1 as the bindings are.
    EXPECT_STREQ(op_names[DO_NOTHING], "DO_NOTHING");
    EXPECT_STREQ(op_names[BIG_SIZE_DN], "BIG_SIZE_DN");
    EXPECT_STREQ(op_names[EXECUTE], "EXECUTE");
    EXPECT_STREQ(op_names[PREVIOUS], "PREVIOUS");
    EXPECT_STREQ(op_names[58], "alpha?");
}

} // namespace
