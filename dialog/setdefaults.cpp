#include "dialog/dialog.h"
#include "screen/screen.h"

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
