#pragma once
// Dialog boxes: the dialog and question records, their display, the run loop, answer
// storage, the line editor, the multiple-choice pull-down and the question actions.
// The records are in records/dialog.h.

#include "list/list.h"
#include "records/dialog.h"

#include <cstdint>

// ==== Dialog box and question records ===================================================

// Fills the run-time fields of a dialog box with the defaults; leaves the handle, the
// questions, their availability and the window-creation fields alone.
void db_setdefaults(dialog_box* db);

// ==== Dialog display ====================================================================
//
// Everything is drawn into the virtual screen of the question's tile. A label, field or
// frame that lies partly outside that virtual screen is cut at its edges; nothing of it is
// written into a neighbouring row or reported.

// Draws every question, creating the window from the window fields when none exists under
// `handle`, and opens a hidden window. 0; -203 for a null dialog; the creation's code when
// the window cannot be made (nothing is drawn then).
std::int16_t db_display(dialog_box* db);
// Draws question i in the state it is in (current, available).
std::int16_t db_displayq(dialog_box* db, std::uint8_t i);
// One question of each type drawn in the state given (whether it is the current question,
// whether it is available); the labels and frames only while its first_display is set.
// Each returns 0.
std::int16_t db_display_title(dialog_box* db, title* q);
std::int16_t db_display_ff(dialog_box* db, fill_in* q, bool current, bool available);
std::int16_t db_display_mc(dialog_box* db, multi_choice* q, bool current, bool available);
std::int16_t db_display_button(dialog_box* db, button* q, bool current, bool available);
std::int16_t db_display_r(dialog_box* db, radio* q, bool current, bool available);
std::int16_t db_display_ffl(dialog_box* db, fill_in_list* q, bool current, bool available);
// Draws window question i: the application's window into the dialog's tile at the
// question's place, its frame in the question's state colours.
std::int16_t db_display_window(dialog_box* db, std::uint8_t i);

// ==== Dialog run loop ===================================================================

// The value of the button the latest key pressed, 1 when it selected another question, 0
// when it selected nothing. db_run starts every run at 0, so that a value left by an
// earlier dialog never becomes this one's result.
extern std::int16_t button_value;

// Runs a dialog until an operation ends it: the pressing button's value, or 2 CONFIRM,
// 1 ABORT, 3 ASCEND, 5 MOUSE_CONFIRM, 11 a menu choice; -203 for a null dialog, -202
// when no queue is installed, the window library's code when the window cannot be made.
// A dialog with no question but titles runs with none current: Enter and Esc end it.
[[nodiscard]] std::int16_t db_run(dialog_box* db, std::uint16_t first);
// Makes question i current when the current one lets go, swapping a closed tile in; a
// radio button i is turned on even when the move is refused.
std::int16_t db_selectq(dialog_box* db, std::uint8_t i);
// The shortcut step for a key word: selects and flashes a button, or selects another
// question. Returns the new button_value; the word becomes the button's press_key, or 0
// when another question took it.
[[nodiscard]] std::int16_t db_hotkey(dialog_box* db, std::uint16_t* word);

// The next and previous index of i: i + 1 until the end, then the first question that is
// not a title; i - 1 down to 0, then the last that is not a title. i itself when there is
// no question but titles.
std::uint8_t db_nextindex(const dialog_box* db, std::uint8_t i);
std::uint8_t db_previndex(const dialog_box* db, std::uint8_t i);
// NEXT, PREVIOUS, BIG_HOME and BIG_END: selects the question they lead to, a radio group
// counting as one stop, then brings the current question into view. Titles are passed by.
void db_moveq(dialog_box* db, std::uint16_t op);
// Brings the current question's cursor cell into its tile's view.
void db_viewcurrent(dialog_box* db);

// ==== Answer storage and targets ========================================================

// Stores every answer under *head unless something is stored there already. 0; -203 for
// a null dialog; -204 when memory ran out (nothing is stored then).
std::int16_t db_storeanswers(dialog_box* db, answer_node** head);
// Gives the stored answers back to their questions and empties the list.
std::int16_t db_restoreanswers(dialog_box* db, answer_node** head);
// Frees the stored answers without giving them back.
std::int16_t db_freestorage(dialog_box* db, answer_node** head);
// Copies every answer to its question's target, when it has one.
std::int16_t db_updatetargets(dialog_box* db);
// Copies question i's answer to its target, by its type; the per-type calls below do it for
// one record (a field's target gets the answer pointer itself, not a copy). A null target
// is left alone.
void db_updatetargetq(dialog_box* db, std::uint8_t i);
void db_updatetargetff(fill_in* q);
void db_updatetargetmc(multi_choice* q);
void db_updatetargetr(radio* q);
void db_updatetargetlist(list_question* q);
void db_updatetargetffl(fill_in_list* q);

// ==== Line editor =======================================================================

// The word db_edlinmouse queues in front of a tile column: the cursor goes to that column.
enum : std::uint16_t { EDLIN_COLUMN = 100 };

// Edits *answer in place on row y of tile t, `width` cells from column x, on the shared
// queue. A first character other than 0 replaces the text with itself. The confirming
// exits (2 CONFIRM, 3 ASCEND, 4 DESCEND, 5 MOUSE_CONFIRM) make the text the answer and drop
// the stored copy; 1 ABORT gives the stored copy back. CONFIRM, ABORT and MOUSE_EVENT stay
// queued for the enclosing loop, and so does a word of the dialog's that ended the edit.
// -8 when memory ran out (reported; the answer is as it was).
std::int16_t db_edlin(std::uint16_t h, std::uint8_t t, char** answer, std::uint8_t first, std::int16_t width,
                      std::int16_t maxlen, std::int16_t cursor, std::int16_t x, std::int16_t y, std::uint8_t fg,
                      std::uint8_t bg, const std::int16_t* cmds, char** stored, std::int16_t* cursor_out,
                      std::uint16_t first_op, macro_list macros, dialog_box* db);
// Queues what a mouse action means for the field being edited: MOUSE_CONFIRM for an action
// outside it, the clicked column, DESCEND for a double click, a step while dragging past an
// edge. *mx and *my come in as driver coordinates and go out converted. Returns 0.
std::int16_t db_edlinmouse(std::uint16_t h, std::uint8_t t, std::int16_t click, std::uint16_t* mx, std::uint16_t* my,
                           std::int16_t x, std::int16_t y, std::int16_t width);

// ==== Multiple-choice pull-down =========================================================

// Drops the responses of multiple choice `question` down below its response field, runs
// them as a list and writes the chosen index to *result_index: the list's exit code.
std::int16_t db_mclist(dialog_box* db, std::uint16_t question, std::int16_t* result_index);

// ==== Question actions ==================================================================

// What an operation does to the current question by its type: PRESS_BUTTON, the arrows,
// the editing keys, DESCEND, EXPAND, MOUSE_DESCEND, and a typed character (op 0, the
// character in `ch`).
void db_qaction(dialog_box* db, std::uint16_t op, std::uint8_t ch);
// Drops the current multiple choice's pull-down and takes the response chosen in it.
std::int16_t db_mcdescend(dialog_box* db);
// Edits the current fill-in field with list: the line editor from cursor `start` (and a
// first character `first`, as db_edlin takes it), then Enter completes the answer from the
// choices through the pick list. The exit code of the edit or the list.
std::int16_t db_ffledit(dialog_box* db, std::int16_t start, std::uint8_t first);
// The choices that begin with `text` (letters in either case; null or empty keeps all), in
// a new null-ended array for the caller to wn_free; a non-null *avail becomes a new array
// of their availability bytes. Null when memory ran out (*avail as it was).
const char** db_fflfilter(const char* const* choices, std::uint8_t** avail, const char* text);
// Runs `choices` as the pick list of fill-in-list question i below its field and, when one
// is chosen (or the list left by Tab or DESCEND), makes it *answer (a new string): the
// list's exit code, 0 when no list could be shown (the answer as it was).
std::int16_t db_ffllist(dialog_box* db, std::uint8_t i, const char* const* choices, char** answer, std::uint8_t* avail);
