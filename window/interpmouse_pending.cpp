#include "window/dbmouse.h"

// Until the dialog's mouse handling is built, a mouse action on a dialog does nothing.
std::int16_t db_interpmouse(dialog_box*, std::int16_t, std::uint16_t*, std::uint16_t*, std::int16_t*) { return 0; }
