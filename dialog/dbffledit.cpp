#include "dialog/dbparts.h"
#include "dialog/dialog.h"
#include "screen/screen.h"

namespace {

enum : std::int16_t { MAX_ANSWER = 1000 };

std::int16_t edit(dialog_box* db, fill_in_list* q, std::int16_t start, std::uint8_t first) {
    const db_pair colours = db_colorpair(db, PAIR_EDIT);
    return db_edlin(db->handle, q->head.tile_handle, &q->answer, first, q->width, MAX_ANSWER, start, q->x, q->y,
                    static_cast<std::uint8_t>(colours.fg), static_cast<std::uint8_t>(colours.bg), default_db_cmds,
                    &q->stored, &q->cursor, 0, q->macros, db);
}

// The typed text completed from the choices: one that begins with it becomes the answer
// at once; two or more, or none, are offered in the pick list. The pick list's result,
// or r when no list was shown.
std::int16_t complete(dialog_box* db, fill_in_list* q, std::int16_t r) {
    std::uint8_t* avail = q->choice_available;
    const char** filtered = db_fflfilter(q->choices, &avail, q->answer);
    if (filtered == nullptr) {
        return r; // out of memory, reported: the typed text stands
    }
    const int matches = db_choicecount(filtered);
    if (matches >= 2) {
        r = db_ffllist(db, db->id_select, filtered, &q->answer, avail);
    } else if (matches == 0) {
        r = db_ffllist(db, db->id_select, q->choices, &q->answer, q->choice_available);
    } else if (char* chosen = db_strdup(filtered[0])) {
        db_free(q->answer);
        q->answer = chosen;
    }
    wn_free(filtered);
    if (avail != q->choice_available) {
        wn_free(avail);
    }
    return r;
}

} // namespace

// Enter in the field completes the answer instead of confirming the dialog. A pick list
// left with Esc undoes the typing too: the answer is again what it was before the edit.
std::int16_t db_ffledit(dialog_box* db, std::int16_t start, std::uint8_t first) {
    auto* q = static_cast<fill_in_list*>(db_question(db, db->id_select));
    if (q == nullptr || db_qtype(q) != FILL_IN_LIST) {
        return 0;
    }
    char* saved = db_strdup(q->answer);
    std::int16_t r = edit(db, q, start, first);
    if (r == EXIT_CONFIRM) {
        db_pop();
    }
    if (r == EXIT_CONFIRM || r == EXIT_DESCEND) {
        r = complete(db, q, r);
        if (r == EXIT_ABORT && saved != nullptr) {
            db_free(q->answer);
            q->answer = saved;
            saved = nullptr;
        }
    }
    db_free(saved);
    if (q->head.on_change != nullptr) {
        q->head.on_change(db);
    }
    return 0;
}
