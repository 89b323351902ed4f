#include "dialog/dbparts.h"
#include "dialog/dialog.h"
#include "screen/screen.h"
#include "window/window.h"

namespace {

bool is_title(const dialog_box* db, int i) { return db_qtype(db->questions[i]) == TITLE; }

// The first or last question that is not a title, or -1 when there is none.
int first_nontitle(const dialog_box* db) {
    const int n = db_count(db);
    for (int i = 0; i < n; ++i) {
        if (!is_title(db, i)) {
            return i;
        }
    }
    return -1;
}

int last_nontitle(const dialog_box* db) {
    for (int i = db_count(db) - 1; i >= 0; --i) {
        if (!is_title(db, i)) {
            return i;
        }
    }
    return -1;
}

// The lowest or highest index of a radio group.
int group_end(const dialog_box* db, std::uint8_t group, bool last) {
    const int n = db_count(db);
    int found = -1;
    for (int i = 0; i < n; ++i) {
        void* q = db->questions[i];
        if (db_isradiobutton(q) && static_cast<radio*>(q)->group == group && (last || found < 0)) {
            found = i;
        }
    }
    return found;
}

// A radio group is entered at its member that is on, or at its first member.
int group_entry(const dialog_box* db, int i) {
    void* q = db->questions[i];
    if (!db_isradiobutton(q)) {
        return i;
    }
    const std::uint8_t group = static_cast<radio*>(q)->group;
    const int n = db_count(db);
    for (int k = 0; k < n; ++k) {
        void* member = db->questions[k];
        if (db_isradiobutton(member) && static_cast<radio*>(member)->group == group &&
            static_cast<radio*>(member)->state == 1) {
            return k;
        }
    }
    return group_end(db, group, false);
}

// Where NEXT or PREVIOUS leads from the current question, or -1 without a question to go to.
int step_target(const dialog_box* db, bool forward) {
    if (first_nontitle(db) < 0) {
        return -1;
    }
    int i = db->id_select;
    void* current = db_question(db, db->id_select);
    if (db_isradiobutton(current)) {
        i = group_end(db, static_cast<radio*>(current)->group, forward);
    }
    do {
        i = forward ? db_nextindex(db, static_cast<std::uint8_t>(i)) : db_previndex(db, static_cast<std::uint8_t>(i));
    } while (is_title(db, i));
    return group_entry(db, i);
}

} // namespace

std::uint8_t db_nextindex(const dialog_box* db, std::uint8_t i) {
    if (i + 1 < db_count(db)) {
        return static_cast<std::uint8_t>(i + 1);
    }
    const int first = first_nontitle(db);
    return first >= 0 ? static_cast<std::uint8_t>(first) : i;
}

std::uint8_t db_previndex(const dialog_box* db, std::uint8_t i) {
    if (i > 0 && i <= db_count(db)) {
        return static_cast<std::uint8_t>(i - 1);
    }
    const int last = last_nontitle(db);
    return last >= 0 ? static_cast<std::uint8_t>(last) : i;
}

int db_movetarget(const dialog_box* db, std::uint16_t op) {
    switch (op) {
    case NEXT: return step_target(db, true);
    case PREVIOUS: return step_target(db, false);
    case BIG_HOME: return first_nontitle(db) >= 0 ? group_entry(db, first_nontitle(db)) : -1;
    case BIG_END: return last_nontitle(db) >= 0 ? group_entry(db, last_nontitle(db)) : -1;
    default: return -1;
    }
}

void db_moveq(dialog_box* db, std::uint16_t op) {
    const int target = db_movetarget(db, op);
    if (target < 0) {
        return;
    }
    db_selectq(db, static_cast<std::uint8_t>(target));
    db_viewcurrent(db);
}

// The view jumps so that the cursor cell is its top-left cell, and the thumbs follow.
void db_viewcurrent(dialog_box* db) {
    void* q = db_question(db, db->id_select);
    if (q == nullptr) {
        return;
    }
    const std::uint8_t t = db_qtile(q);
    const tile_rec* tile = wn_tile(wn_window(db->handle), t);
    if (tile == nullptr || vs_inview(db->handle, t, tile->cursor_x, tile->cursor_y) != 0) {
        return;
    }
    const std::int16_t x = tile->cursor_x;
    const std::int16_t y = tile->cursor_y;
    wn_locatevs(db->handle, t, x, y);
    wn_sync_tw_to_vs(db->handle, t);
    force_cur(db->handle, t, x, y);
}
