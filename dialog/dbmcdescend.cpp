#include "dialog/dbparts.h"
#include "dialog/dialog.h"

// The pull-down leaves the word that ended it queued. An ordinary choice takes back its
// ABORT and CONFIRM, so that they end only the pull-down; a menu leaves its ABORT for the
// dialog, and a choice made in it ends the dialog with MENU_CHOICE.
std::int16_t db_mcdescend(dialog_box* db) {
    auto* q = static_cast<multi_choice*>(db_question(db, db->id_select));
    if (q == nullptr || db_qtype(q) != MULTI_CHOICE) {
        return 0;
    }
    const bool menu = q->response_mask != nullptr;
    const std::int16_t r = db_mclist(db, db->id_select, &q->response_offset);
    if (r == EXIT_ABORT && !menu) {
        db_pop();
    } else if (r == EXIT_CONFIRM) {
        db_pop();
    }
    if (menu && (r == EXIT_CONFIRM || r == EXIT_DESCEND)) {
        db_priority(MENU_CHOICE);
    }
    if (q->head.on_change != nullptr) {
        q->head.on_change(db);
    }
    return 0;
}
