#include "dialog/dbparts.h"
#include "dialog/dialog.h"
#include "window/window.h"

namespace {

// Selecting a radio button turns it on and every other member of its group off.
void turn_on(dialog_box* db, std::uint8_t i) {
    auto* chosen = static_cast<radio*>(db->questions[i]);
    const std::uint8_t n = db_count(db);
    for (std::uint8_t k = 0; k < n; ++k) {
        void* q = db->questions[k];
        if (k != i && db_isradiobutton(q) && static_cast<radio*>(q)->group == chosen->group &&
            static_cast<radio*>(q)->state == 1) {
            static_cast<radio*>(q)->state = 0;
            db_displayq(db, k);
        }
    }
    chosen->state = 1;
    db_displayq(db, i);
}

// The new question's closed tile takes the place of the old question's tile, so that a
// dialog can keep pages of questions in tiles of which one shows at a time.
void show_tile(dialog_box* db, std::uint8_t old_tile, std::uint8_t new_tile) {
    const tile_rec* tile = wn_tile(wn_window(db->handle), new_tile);
    if (old_tile != new_tile && tile != nullptr && tile->closed != 0) {
        wn_swapt(db->handle, new_tile, old_tile);
    }
}

} // namespace

std::int16_t db_selectq(dialog_box* db, std::uint8_t i) {
    const std::uint8_t n = db_count(db);
    if (n == 0) {
        return 0;
    }
    if (i >= n) {
        i = 0;
    }
    if (db->id_select >= n) {
        db->id_select = i; // nothing valid was current: there is nothing to leave
    }
    if (i != db->id_select && db_letsgo(db)) {
        const std::uint8_t old = db->id_select;
        db->id_select = i;
        db_displayq(db, old);
        db_displayq(db, i);
        show_tile(db, db_qtile(db->questions[old]), db_qtile(db->questions[i]));
        void* q = db->questions[i];
        if (db_qtype(q) == LIST_QUESTION && static_cast<list_question*>(q)->auto_descend != 0) {
            db_priority(DESCEND);
        }
        if (question_head* head = db_qhead(q); head != nullptr && head->on_entry != nullptr) {
            head->on_entry(db);
        }
    } else {
        db_displayq(db, i);
    }
    if (db_isradiobutton(db->questions[i])) {
        turn_on(db, i);
    }
    return 0;
}
