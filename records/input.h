#pragma once
// The operation codes, the key-binding tables and the macro records: plain data that the
// dialog and list records refer to.

#include <cstdint>

// ==== Operation codes and key bindings ==================================================

enum : std::uint16_t {
    DO_NOTHING,
    PRESS_BUTTON,
    CONFIRM,
    ABORT,
    UP,
    DOWN,
    LEFT,
    RIGHT,
    HOME,
    END,
    BIG_UP,
    BIG_DOWN,
    BIG_LEFT,
    BIG_RIGHT,
    BIG_HOME,
    BIG_END,
    ASCEND,
    DESCEND,
    EXPAND,
    BACKSPACE,
    DELETE,
    MOUSE_CONFIRM,
    MOUSE_EVENT,
    MOUSE_DESCEND,
    STORE,
    RESTORE,
    FREE_STORAGE,
    POSITION,
    POSITION_TOGGLE,
    POSITION_CONFIRM,
    SIZE_LT,
    SIZE_RT,
    SIZE_UP,
    SIZE_DN,
    BIG_SIZE_LT,
    BIG_SIZE_RT,
    BIG_SIZE_UP,
    BIG_SIZE_DN,
    SCROLL_LT,
    SCROLL_RT,
    SCROLL_UP,
    SCROLL_DN,
    BIG_SCROLL_LT,
    BIG_SCROLL_RT,
    BIG_SCROLL_UP,
    BIG_SCROLL_DN,
    MOVE_LT,
    MOVE_RT,
    MOVE_UP,
    MOVE_DN,
    BIG_MOVE_LT,
    BIG_MOVE_RT,
    BIG_MOVE_UP,
    BIG_MOVE_DN,
    EXECUTE,
    SYNCH,
    NEXT,
    PREVIOUS,
    MENU_CHOICE, // leave with result 11 (a menu item was chosen); traced as "alpha?"
    OPCODE_COUNT
};
static_assert(PREVIOUS == 57 && MENU_CHOICE == 58);

// A key-binding table: entry i holds the key word that produces operation code i + 1.
enum : std::uint16_t { BINDING_COUNT = 58 };
extern std::int16_t default_db_cmds[BINDING_COUNT];

// ==== Macros ============================================================================

// A macro replaces its trigger word by `count` words, stored last-handled first.
struct macro_rec {
    std::uint16_t trigger = 0;            // key word or operation code
    std::uint16_t count = 0;              // number of words
    const std::uint16_t* words = nullptr; // the replacement; words[count - 1] comes first
};
// A macro list: pointers to records, ended by a null pointer.
using macro_list = const macro_rec* const*;

// The macros every run loop tries before its own (db_executemacros); null for none. The
// program's.
extern macro_list global_macros;
