#pragma once
// The dialog's mouse handling lives with the window manager.

#include "dialog/records.h"

#include <cstdint>

std::int16_t db_interpmouse(dialog_box* db, std::int16_t click, std::uint16_t* x, std::uint16_t* y,
                            std::int16_t* timeout);
std::int16_t db_onquestion(dialog_box* db, std::uint8_t* question, std::int16_t column, std::int16_t row,
                           std::uint8_t tile, std::uint8_t* edge);
