#pragma once
// What the dialog operations share: question lookup, colour pairs, answer copies, and
// output cut to the tile's virtual screen.

#include "records/dialog.h"

#include <cstdint>

// Number of questions before the terminating null pointer (at most 255).
std::uint8_t db_count(const dialog_box* db);
// Question i, or null past the end.
void* db_question(const dialog_box* db, std::uint8_t i);
bool db_available(const dialog_box* db, std::uint8_t i);
bool db_isradiobutton(const void* q); // a radio of a group, not a check box
// Entries of a null-ended choice list before the null pointer; 0 for none.
int db_choicecount(const char* const* choices);
// Whether the current question lets go: a title, a missing question and a null on_leave
// do; otherwise on_leave decides.
bool db_letsgo(dialog_box* db);

// The question NEXT, PREVIOUS, BIG_HOME or BIG_END leads to, or -1 when there is none
// (no question but titles).
int db_movetarget(const dialog_box* db, std::uint16_t op);

// A colour pair of the dialog: background byte 2k, foreground byte 2k + 1.
struct db_pair {
    std::int16_t fg = 0;
    std::int16_t bg = 0;
};
enum : std::uint8_t {
    PAIR_TITLE = 0,
    PAIR_LABEL = 1,
    PAIR_IDLE = 2,
    PAIR_IDLE_UNAVAILABLE = 3,
    PAIR_CURRENT_UNAVAILABLE = 4,
    PAIR_CURRENT = 5,
    PAIR_HOT = 6,
    PAIR_EDIT = 7
};
db_pair db_colorpair(const dialog_box* db, std::uint8_t k);
// The pair of a question's state: 2, 3, 4 or 5.
db_pair db_statepair(const dialog_box* db, bool current, bool available);

// A heap copy from wn_malloc; null for a null text or when memory ran out.
char* db_strdup(const char* text);
// wn_free for a block that may be null (wn_free reports a null one).
void db_free(void* block);

// vs_puts and vs_putsmarkup of the dialog's window, cut to the tile's virtual screen: rows
// outside it are not written, the cells left of column 1 and right of the last column are
// dropped. A null text writes nothing.
void db_puts(const dialog_box* db, std::uint8_t t, std::int16_t column, std::int16_t row, std::int16_t count,
             db_pair colours, const char* text);
void db_putsmarkup(const dialog_box* db, std::uint8_t t, std::int16_t column, std::int16_t row, std::int16_t count,
                   db_pair colours, db_pair hot, const char* text);
// vs_box of the dialog's window, its cells outside the virtual screen left out.
void db_box(const dialog_box* db, std::uint8_t t, std::int16_t x, std::int16_t y, std::int16_t height,
            std::int16_t width, std::int16_t kind, const std::uint8_t* boxchars, db_pair colours);

// The window of a pull-down or pick list, kept with its question between uses: made (1 x 1,
// for the list's display to size) only when none exists under *handle. False when it cannot
// be made.
bool db_popupwindow(std::uint16_t* handle, std::uint8_t* tile, std::uint16_t shading, const char* major,
                    const char* minor, const std::uint8_t* boxchars);
// A pop-up list's key and mark arrays made afresh for its options (the old ones freed), each
// key what key_of says of its option, every mark cleared; none for no options. False when
// memory ran out.
bool db_popuparrays(list_rec* list, std::uint16_t (*key_of)(const char* option));
