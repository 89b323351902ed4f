/*
 * Supplies the text db_pop prints for a traced word, with the operation code itself as the index:
 * 0 gives DO_NOTHING and 27 gives POSITION. The order must follow the enum in records.h, since a
 * label inserted in the middle would rename the codes after it.
 */
#include "input/input.h"

// The trace labels of the operation codes; every word from 58 up shares the last one.
const char* const op_names[59] = {
    "DO_NOTHING",    "PRESS_BUTTON",  "CONFIRM",         "ABORT",            "UP",
    "DOWN",          "LEFT",          "RIGHT",           "HOME",             "END",
    "BIG_UP",        "BIG_DOWN",      "BIG_LEFT",        "BIG_RIGHT",        "BIG_HOME",
    "BIG_END",       "ASCEND",        "DESCEND",         "EXPAND",           "BACKSPACE",
    "DELETE",        "MOUSE_CONFIRM", "MOUSE_EVENT",     "MOUSE_DESCEND",    "STORE",
    "RESTORE",       "FREE_STORAGE",  "POSITION",        "POSITION_TOGGLE",  "POSITION_CONFIRM",
    "SIZE_LT",       "SIZE_RT",       "SIZE_UP",         "SIZE_DN",          "BIG_SIZE_LT",
    "BIG_SIZE_RT",   "BIG_SIZE_UP",   "BIG_SIZE_DN",     "SCROLL_LT",        "SCROLL_RT",
    "SCROLL_UP",     "SCROLL_DN",     "BIG_SCROLL_LT",   "BIG_SCROLL_RT",    "BIG_SCROLL_UP",
    "BIG_SCROLL_DN", "MOVE_LT",       "MOVE_RT",         "MOVE_UP",          "MOVE_DN",
    "BIG_MOVE_LT",   "BIG_MOVE_RT",   "BIG_MOVE_UP",     "BIG_MOVE_DN",      "EXECUTE",
    "SYNCH",         "NEXT",          "PREVIOUS",        "alpha?",
};
// Ties the declared size to the enum, so a new code stops the build; it compares neither order nor
// text.
static_assert(sizeof op_names / sizeof op_names[0] == OPCODE_COUNT);
