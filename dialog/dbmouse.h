#pragma once
// The dialog box's mouse handling: dragging, sizing, scroll bars and the question under the
// pointer, hit-tested through the window manager below.

#include "records/dialog.h"

#include <cstdint>

// Carries out or queues what a mouse action means for the dialog; returns 0.
std::int16_t db_interpmouse(dialog_box* db, std::int16_t click, std::uint16_t* x, std::uint16_t* y,
                            std::int16_t* timeout);
// The first question of the tile whose hit area holds the virtual cell: non-zero when it
// is available.
std::int16_t db_onquestion(dialog_box* db, std::uint8_t* question, std::int16_t column, std::int16_t row,
                           std::uint8_t tile, std::uint8_t* edge);
