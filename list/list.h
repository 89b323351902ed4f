#pragma once
// Lists: the list record's display and run loop, and lists embedded as dialog questions.
// The record is in records/list.h.

#include "input/input.h"
#include "records/dialog.h"
#include "records/list.h"

#include <cstdint>

// ==== List record and display ===========================================================

// Sizes the tile's virtual screen to the options and draws them all, creating the window
// from the record's creation fields when none exists under `handle`. A hidden window is
// opened by mode 0, pushed as a pop-up by mode 1 and left hidden by any other mode.
// 0; 21 when the virtual screen cannot be allocated (the old one is kept then); the
// creation's code when the window cannot be made. A list without options shows one
// blank row.
std::int16_t lst_display(list_rec* list, std::uint8_t mode);
// Draws item i in its state (heading, marked, current, available); a cell position past
// the options is blanked to the end of its row.
std::int16_t lst_displayitem(list_rec* list, std::int16_t i);
// Entries of `options` before the null pointer; 0 for null options.
std::int16_t lst_numopts(const list_rec* list);

// The stored copy of a list's selections: made once, given back or freed.
std::int16_t lst_storeanswers(list_rec* list, list_insurance** insurance);
std::int16_t lst_restoreanswers(list_rec* list, list_insurance** insurance);
std::int16_t lst_freestorage(list_insurance** insurance);

// ==== List run loop =====================================================================

// Runs the list until it is confirmed, aborted or left: 1 ABORT, 2 CONFIRM, 3 ASCEND,
// 4 DESCEND, 5 MOUSED (a mouse action outside the list), 11 a menu choice. Inside a
// dialog box (db not null) NEXT, PREVIOUS and another question's shortcut end it with
// ASCEND and stay queued for the dialog.
std::int16_t lst_runp(list_rec* list, std::uint16_t first, dialog_box* db);
// lst_runp for a list on its own, outside any dialog box.
std::int16_t lst_run(list_rec* list, std::uint16_t first);
// Moves the highlight by step; a move past an end stops there, the next one wraps.
std::int16_t lst_select(list_rec* list, std::int16_t step);
// Marks item i by the list's rule: 1 when it was marked or toggled, 0 when it cannot be.
std::int16_t lst_toggle(list_rec* list, std::int16_t i);
// Turns a mouse action into queued operations, or follows a drag at once.
std::int16_t lst_interpmouse(list_rec* list, std::int16_t click, std::uint16_t* x, std::uint16_t* y,
                             std::int16_t* timeout, std::int16_t sensitivity, std::int16_t drag_timeout);
// Brings the current item into the tile's view, the tile cursor on its first cell.
void lst_synch(list_rec* list);

// ==== List question =====================================================================

// Non-zero: a list question is drawn on every display, also while input is pending.
extern std::int16_t db_fullredraw;

// Shows (mode 1, or 2 with db_fullredraw) or runs (mode 0) the list question at index.
std::int16_t db_listq(dialog_box* db, std::uint16_t index, std::int16_t* selected, std::int16_t mode);
// What the library made for the lists of a dialog's questions (list questions, pull-downs
// and pick lists): each list_rec with its arrays and stored copy, and each list's window.
// The application calls it when it is done with the dialog; the next use makes them again.
void db_freelists(dialog_box* db);
