#include "records/input.h"
#include "records/keys.h"

// Key words of the PC keyboard (records/keys.h). Codes that no key produces
// hold a negative pseudo-code, which no keyboard sends either.
// clang-format off
std::int16_t default_db_cmds[BINDING_COUNT] = {
    KEY_SPACE,                                                  // PRESS_BUTTON
    KEY_ENTER,                                                  // CONFIRM
    KEY_ESC,                                                    // ABORT
    KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_HOME, KEY_END,   // UP .. END
    KEY_PGUP, KEY_PGDN, KEY_CTRL_LEFT, KEY_CTRL_RIGHT,          // BIG_UP .. BIG_RIGHT
    KEY_CTRL_HOME, KEY_CTRL_END,                                // BIG_HOME BIG_END
    KEY_PAD_MINUS, KEY_PAD_PLUS, KEY_PAD_STAR,                  // ASCEND DESCEND EXPAND
    KEY_BACKSPACE, KEY_DEL,                                     // BACKSPACE DELETE
    -2,  -3,  -4,  -5,  -6,  -7,  -8,  -9,  -10, -11, -12, -13, // MOUSE_CONFIRM .. SIZE_DN
    -14, -15, -16, -17, -18, -19, -20, -21, -22, -23, -24, -25, // .. BIG_SCROLL_UP
    -26, -27, -28, -29, -30, -31, -32, -33, -34, -35, -36,      // .. SYNCH
    KEY_TAB, KEY_SHIFT_TAB,                                     // NEXT PREVIOUS
    -37,                                                        // MENU_CHOICE
};
// clang-format on

macro_list global_macros = nullptr;
