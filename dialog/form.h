#pragma once
// Forms: dialog boxes built in code. A program says what it asks, in order, and the form
// lays the questions out: each label with its field on a row (the fields of a form start in
// one column, after the longest label), check boxes and radio buttons under the fields,
// titles on lines of their own, the buttons side by side along the bottom, the window sized
// to fit and centred on the screen. Each question's hot key is Alt with the letter or digit
// after the `~` in its label. The records are the library's own dialog and question
// records, made with wn_malloc; form_dialog gives the dialog box for anything the form does
// not do (colours, help registration, availability). Texts, choice lists and answer
// variables a form is given stay the program's and must outlive it.
//
//     form* f = form_new(" Order ");
//     form_field(f, "~Name:", 20, "Ada", &name);
//     form_okcancel(f);
//     if (form_run(f) == FORM_OK) { ... name ... }
//     form_free(f);
//
// A call that runs out of memory leaves the form as it was and marks it, so that form_run
// refuses it; a program checks only form_run's result. Every call takes a null form and
// then does nothing but return DB_NULL_POINTER (or null).

#include "dialog/dialog.h"

#include <cstdint>

struct form;

// What form_run returns for OK (or Enter on any question) and Cancel (or Esc).
enum : std::int16_t { FORM_OK = EXIT_CONFIRM, FORM_CANCEL = EXIT_ABORT };
// The most questions a form holds, buttons and titles included.
enum : std::uint8_t { FORM_MAX_QUESTIONS = 64 };

// A form with no question yet; `heading` (may be null) names its window. Null when memory
// ran out.
[[nodiscard]] form* form_new(const char* heading);

// The calls that add a question return its index (what a help node by question counts
// from, and the dialog's id_select when it is current): 0 for the first, 1 for the next, in
// the order of the calls. DB_OUT_OF_MEMORY (-204) when its record cannot be made,
// DB_BAD_PARAMETERS (-202) for a null label or choice list, a width below 1, or a form
// that is full or already shown; the form is then as it was.

// A text field of `width` cells under `label` (markup: `~` before the hot letter), starting
// with the text `initial` (null for none). When the form's run ends, *answer points at the
// text, a string of the form's that form_free frees (and sets *answer to null).
std::int16_t form_field(form* f, const char* label, std::int16_t width, const char* initial, char** answer);
// A check box, on when `on` is non-zero; *answer receives 1 or 0 at the end of a run.
std::int16_t form_check(form* f, const char* label, std::uint8_t on, std::uint8_t* answer);
// A radio button of group `group` (1-255; the buttons of one group exclude each other).
std::int16_t form_radio(form* f, const char* label, std::uint8_t group, std::uint8_t on, std::uint8_t* answer);
// One of `choices` (ended by a null pointer), shown in a field after its label and chosen
// by its first letter, Space, or from a pull-down list (Down or a click); `chosen` is the
// index it starts on. *answer receives the index of the choice at the end of a run.
std::int16_t form_choice(form* f, const char* label, const char* const* choices, std::int16_t chosen,
                         std::int16_t* answer);
// A line of text (no markup), centred in the form.
std::int16_t form_title(form* f, const char* text);
// A framed button along the bottom. Pressing it (Enter or Space on it, its hot key, a click)
// ends the run with `value` (above 2, so as not to be taken for OK or Cancel), keeping the
// answers.
std::int16_t form_button(form* f, const char* caption, std::int16_t value);
// The buttons OK (Alt-O; Enter anywhere does the same) and Cancel (Esc: the answers go back
// to what they were when the run began). Returns the index of OK; Cancel's is the next.
std::int16_t form_okcancel(form* f);

// The dialog box of the form, its questions laid out; null for a null form. The form keeps
// it (and may not be given more questions once it is shown).
dialog_box* form_dialog(form* f);
// Shows the form and runs it until a button or Enter or Esc ends it: FORM_OK, FORM_CANCEL,
// a button's value, or another exit of db_run (a click outside the window ends it with
// MOUSED, 5). DB_OUT_OF_MEMORY when a call that built it ran out of memory, DB_NULL_POINTER
// for a null form, the window library's code when its window cannot be made; nothing is
// shown then. The program installs the event queue first (db_switchqueue, or help_start,
// which also gives F1 its help); what is left queued when the run ends is dropped. Every answer variable holds its
// answer afterwards; the form may be run again, starting from those answers.
[[nodiscard]] std::int16_t form_run(form* f);
// Frees everything of the form: its window, its records, and what the library made for the
// dialog (db_freeall). The text answers go too, and the variables that point at them are
// set to null; copy a text that must outlive the form.
void form_free(form* f);

// The hot key of a label: Alt with the letter or digit after its first `~` (a `\~` is no
// hot-key mark), e.g. KEY_ALT_N for "~Name:". 0 for none, for another character after the
// `~`, and for a null label.
std::uint16_t db_hotkeyof(const char* label);

// Frees everything the library made for a dialog: the answers of its fields and the line
// editor's copies of them (a target that still points at an answer is set to null), the
// stored answers (db_freestorage), and the records, arrays and windows of its lists, pull-
// downs and pick lists (db_freelists). The records and the dialog's own window stay (the
// window may be the program's: wn_delw it when the dialog made it). After this the dialog
// may be displayed again and starts from its defaults. A null dialog does nothing.
void db_freeall(dialog_box* db);
