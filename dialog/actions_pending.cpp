#include "dialog/dialog.h"

// Stand-ins until the question actions are built: every action leaves the question and
// the screen as they are.

void db_qaction(dialog_box*, std::uint16_t, std::uint8_t) {}
std::int16_t db_mcdescend(dialog_box*) { return 0; }
std::int16_t db_ffledit(dialog_box*, std::int16_t, std::uint8_t) { return 0; }
const char** db_fflfilter(const char* const*, std::uint8_t**, const char*) { return nullptr; }
std::int16_t db_ffllist(dialog_box*, std::uint8_t, const char* const*, char**, std::uint8_t*) { return 0; }
void db_pushwindow(std::uint16_t) {}
void q_close() {}
