#include "list/list.h"

// Stand-ins until the lists are built: a list question draws nothing, runs nothing and
// stores nothing.

std::int16_t db_fullredraw = 0;

std::int16_t lst_storeanswers(list_rec*, list_insurance**) { return 0; }
std::int16_t lst_restoreanswers(list_rec*, list_insurance**) { return 0; }
std::int16_t lst_freestorage(list_insurance**) { return 0; }

std::int16_t db_listq(dialog_box*, std::uint16_t, std::int16_t*, std::int16_t) { return 0; }
