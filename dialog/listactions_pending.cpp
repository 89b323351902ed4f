#include "dialog/dialog.h"

// Stand-ins until the lists are built: the pull-down, the pick list and the fill-in field
// with list leave the question and the screen as they are.

std::int16_t db_mcdescend(dialog_box*) { return 0; }
std::int16_t db_ffledit(dialog_box*, std::int16_t, std::uint8_t) { return 0; }
const char** db_fflfilter(const char* const*, std::uint8_t**, const char*) { return nullptr; }
std::int16_t db_ffllist(dialog_box*, std::uint8_t, const char* const*, char**, std::uint8_t*) { return 0; }
