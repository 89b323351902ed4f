#include "dialog/dbparts.h"
#include "dialog/dialog.h"

std::int16_t db_updatetargets(dialog_box* db) {
    if (db == nullptr) {
        db_errorhandler(DB_NULL_POINTER, DB_NAME_UPDATETARGETS);
        return DB_NULL_POINTER;
    }
    const std::uint8_t n = db_count(db);
    for (std::uint8_t i = 0; i < n; ++i) {
        db_updatetargetq(db, i);
    }
    return 0;
}

// Titles, buttons and window questions have no target.
void db_updatetargetq(dialog_box* db, std::uint8_t i) {
    void* q = db_question(db, i);
    if (q == nullptr) {
        return;
    }
    switch (db_qtype(q)) {
    case FILL_IN: db_updatetargetff(static_cast<fill_in*>(q)); break;
    case MULTI_CHOICE: db_updatetargetmc(static_cast<multi_choice*>(q)); break;
    case FILL_IN_LIST: db_updatetargetffl(static_cast<fill_in_list*>(q)); break;
    case LIST_QUESTION: db_updatetargetlist(static_cast<list_question*>(q)); break;
    case RADIO: db_updatetargetr(static_cast<radio*>(q)); break;
    default: break;
    }
}

// The target shares the question's string: a later edit frees it, so a program that keeps
// the text across runs copies it.
void db_updatetargetff(fill_in* q) {
    if (q->target != nullptr) {
        *q->target = q->answer;
    }
}

void db_updatetargetffl(fill_in_list* q) {
    if (q->target != nullptr) {
        *q->target = q->answer;
    }
}

void db_updatetargetmc(multi_choice* q) {
    if (q->target != nullptr) {
        *q->target = q->response_offset;
    }
}

void db_updatetargetr(radio* q) {
    if (q->target != nullptr) {
        *q->target = q->state;
    }
}

void db_updatetargetlist(list_question* q) {
    if (q->target != nullptr) {
        *q->target = q->selections;
    }
}
