#pragma once
// The list record: a column-wise arrangement of options in one tile of a window, shared by
// free-standing lists, list questions and multiple-choice pull-downs.

#include "records/input.h"

#include <cstdint>

enum : std::uint8_t { SELECT_MANY = 1, SELECT_ONE = 2 };

// Availability bytes of the options.
enum : std::uint8_t { OPTION_UNAVAILABLE = 0, OPTION_AVAILABLE = 1, OPTION_HEADING = 2 };

// The stored copy of a list's selections that STORE makes and RESTORE puts back.
struct list_insurance {
    std::uint8_t* selections = nullptr; // numopts bytes, owned
    // the current item
    std::int16_t selected = 0;
    std::int16_t count = 0; // bytes in selections: options may change before the restore
};

// A list: options shown in columns in one tile, the current one highlighted, each marked or
// not; the program's record, which the library reads and updates in place.
struct list_rec {
    std::uint16_t handle = 256;                 // the list's window; created when none exists
    std::uint8_t tile_handle = 0;               // tile showing the list
    std::uint8_t list_type = 0;                 // SELECT_ONE, SELECT_MANY, else marks stick
    std::uint8_t move_ok = 0;                   // the mouse may move the window
    std::uint8_t size_ok = 0;                   // the mouse may resize it
    std::uint8_t auto_vert = 0;                 // tile height follows the item count
    std::uint8_t auto_horiz = 0;                // window width follows the list width
    std::uint8_t alpha_confirm = 0;             // choosing by key also confirms
    std::uint8_t bg_operation = 0;              // run without opening the window
    std::int16_t selected = 0;                  // current item
    std::int16_t numopts = 0;                   // computed
    std::int16_t onoff_width = 0;               // computed: marker column cells
    std::int16_t option_width = 0;              // computed: option text cells
    const std::int16_t* cmds = default_db_cmds; // key-binding table
    const char* on = nullptr;                   // marker of a marked item
    const char* off = nullptr;                  // marker of an unmarked item
    const char* const* options = nullptr;       // option texts with markup, ended by null
    std::uint8_t* selections = nullptr;         // per option: non-zero = marked
    std::uint8_t* available = nullptr;          // per option: OPTION_UNAVAILABLE ...
    const std::uint16_t* keybind = nullptr;     // per option: the key that chooses it
    const std::uint8_t* colors = nullptr;       // the dialog's colour bytes
    list_insurance* insurance = nullptr;        // stored selections, null when none
    macro_list macros = nullptr;                // macros of the list's run loop
    std::int16_t maxcols = 0;                   // most columns; 0 counts as 1
    std::int16_t physical_x = 0;                // window creation from here on
    // where the new window's frame goes, its first virtual cell shown, its virtual screen,
    // its interior and its frame style (border kind)
    std::int16_t physical_y = 0;
    std::int16_t virtual_x = 1;
    std::int16_t virtual_y = 1;
    std::int16_t virtual_rows = 0;
    std::int16_t virtual_columns = 0;
    std::int16_t rows = 0;
    std::int16_t columns = 0;
    std::int16_t border = 0;
    const char* name1 = nullptr; // window name
    const char* name2 = nullptr; // tile name
    // box set of the window (null: the default)
    const std::uint8_t* boxchars = nullptr;
};
