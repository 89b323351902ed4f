#include "dialog/dialog.h"
#include "screen/screen.h"

std::uint8_t default_db_colors[16] = {7, 0, 7, 0, 7, 0, 7, 0, 7, 0, 0, 15, 7, 4, 7, 0};
std::uint8_t default_db_monocolors[16] = {0, 7, 0, 7, 0, 7, 0, 7, 0, 7, 7, 0, 0, 15, 0, 7};

// Character 7 is the bullet of code page 437.
db_chars default_db_chars = {
    .ff_box = box_sets[1],
    .mc_box = box_sets[1],
    .ffl_box = box_sets[1],
    .radio_on = "(\x07)",
    .radio_off = "( )",
    .check_on = "[X]",
    .check_off = "[ ]",
};

// A monochrome display gets the monochrome colours even when the application has
// changed the colour array: those changes are meant for colour displays.
void db_setdefaults(dialog_box* db) {
    db->size_fn = nullptr;
    db->move_fn = nullptr;
    db->move_ok = 1;
    db->size_ok = 0;
    db->id_select = 0;
    db->cmds = default_db_cmds;
    db->colors = v_getmode() == 7 ? default_db_monocolors : default_db_colors;
    db->chars = &default_db_chars;
    db->storage = nullptr;
    db->macros = nullptr;
    db->no_open = 0;
}
