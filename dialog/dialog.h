#pragma once
// Dialog boxes: the dialog and question records, their display, the run loop, answer
// storage, the line editor, the multiple-choice pull-down and the question actions.
// The records are in dialog/records.h.

#include "dialog/records.h"
#include "input/input.h"

#include <cstdint>

// ==== Dialog box and question records ===================================================

// Fills the run-time fields of a dialog box with the defaults; leaves the handle, the
// questions, their availability and the window-creation fields alone.
void db_setdefaults(dialog_box* db);

// ==== Dialog display ====================================================================

// ==== Dialog run loop ===================================================================

// ==== Answer storage and targets ========================================================

// ==== Line editor =======================================================================

// ==== Multiple-choice pull-down =========================================================

// ==== Question actions ==================================================================
