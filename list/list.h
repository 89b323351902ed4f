#pragma once
// Lists: the list record's display and run loop, and lists embedded as dialog questions.
// The record is in list/records.h.

#include "dialog/records.h"
#include "list/records.h"

#include <cstdint>

// ==== List record and display ===========================================================

// The stored copy of a list's selections: made once, given back or freed.
std::int16_t lst_storeanswers(list_rec* list, list_insurance** insurance);
std::int16_t lst_restoreanswers(list_rec* list, list_insurance** insurance);
std::int16_t lst_freestorage(list_insurance** insurance);

// ==== List question =====================================================================

// Non-zero: a list question is drawn on every display, also while input is pending.
extern std::int16_t db_fullredraw;

// Shows (mode 1, or 2 with db_fullredraw) or runs (mode 0) the list question at index.
std::int16_t db_listq(dialog_box* db, std::uint16_t index, std::int16_t* selected, std::int16_t mode);
