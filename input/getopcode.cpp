#include "input/input.h"

std::uint8_t ascii = 0;

// Key words of the PC keyboard: scan code high, ASCII low. Codes that no key produces
// hold a negative pseudo-code, which no keyboard sends either.
std::int16_t default_db_cmds[BINDING_COUNT] = {
    0x3920,                                                                 // PRESS_BUTTON  Space
    0x1C0D,                                                                 // CONFIRM       Enter
    0x011B,                                                                 // ABORT         Esc
    0x4800, 0x5000, 0x4B00, 0x4D00,                                         // UP DOWN LEFT RIGHT  arrows
    0x4700, 0x4F00,                                                         // HOME END
    0x4900, 0x5100,                                                         // BIG_UP BIG_DOWN     PgUp PgDn
    0x7300, 0x7400,                                                         // BIG_LEFT BIG_RIGHT  Ctrl-Left Ctrl-Right
    0x7700, 0x7500,                                                         // BIG_HOME BIG_END    Ctrl-Home Ctrl-End
    0x4A2D, 0x4E2B, 0x372A,                                                 // ASCEND DESCEND EXPAND  keypad - + *
    0x0E08, 0x5300,                                                         // BACKSPACE DELETE
    -2,     -3,     -4,     -5,     -6,  -7,  -8,  -9,  -10, -11, -12, -13, // MOUSE_CONFIRM .. SIZE_DN
    -14,    -15,    -16,    -17,    -18, -19, -20, -21, -22, -23, -24, -25, // .. BIG_SCROLL_UP
    -26,    -27,    -28,    -29,    -30, -31, -32, -33, -34, -35, -36,      // .. SYNCH
    0x0F09, 0x0F00,                                                         // NEXT PREVIOUS  Tab Shift-Tab
    -37,                                                                    // MENU_CHOICE
};

// Whole words are compared: Ctrl-Left is not Left, and an ASCII byte alone matches
// nothing. The lowest matching entry wins.
std::uint16_t db_getopcode(std::uint16_t key, const std::int16_t* table) {
    for (std::uint16_t i = 0; i < BINDING_COUNT; ++i)
        if (static_cast<std::uint16_t>(table[i]) == key)
            return i + 1;
    return key;
}
