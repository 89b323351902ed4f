#include "dialog/dbmouse.h"
#include "dialog/dbparts.h"
#include "dialog/dialog.h"
#include "window/window.h"

std::int16_t button_value = 0;

namespace {

// No question has this index, so a display while id_select holds it draws every question
// as not current.
enum : std::uint8_t { NO_QUESTION = 255 };

std::int16_t or_button(std::int16_t code) { return button_value != 0 ? button_value : code; }

bool is_menu(const void* q) {
    return q != nullptr && db_qtype(q) == MULTI_CHOICE && static_cast<const multi_choice*>(q)->response_mask != nullptr;
}

// The next word to perform; false when a macro took it, and the loop starts again. Keys
// (and pseudo-codes, which are above 256 as unsigned words) go through the shortcut step
// and the key table, and come back through the front of the queue. A key that a question
// took as its shortcut is spent: it is not typed into that question as well.
bool take_word(dialog_box* db, std::uint16_t* word) {
    if (db_queueempty()) {
        db_priority(get_event(db));
    }
    *word = db_pop();
    if (db_executemacros(*word, db->macros) != 0) {
        return false;
    }
    if (*word > 256) {
        ascii = static_cast<std::uint8_t>(*word);
        button_value = db_hotkey(db, word);
        if (*word == 0) {
            ascii = 0;
        }
        db_priority(db_getopcode(*word, db->cmds));
        *word = db_pop();
        if (db_executemacros(*word, db->macros) != 0) {
            return false;
        }
    }
    return true;
}

// A typed character goes to an available current question; any other word that the loop
// does not know goes to the window, and the current question is redrawn after it.
void perform_default(dialog_box* db, std::uint16_t word) {
    if (ascii >= 33 && ascii <= 254 && db_question(db, db->id_select) != nullptr && db_available(db, db->id_select)) {
        db_qaction(db, DO_NOTHING, ascii);
    } else if (word != 0) {
        const window_rec* w = wn_window(db->handle);
        const bool done = w != nullptr && run_window(db->handle, w->active_tile, word) != 0;
        if (done && word >= SIZE_LT && word <= BIG_SIZE_DN && db->size_fn != nullptr) {
            db->size_fn(db);
        }
        if (done && word >= MOVE_LT && word <= BIG_MOVE_DN && db->move_fn != nullptr) {
            db->move_fn(db);
        }
        db_selectq(db, db->id_select);
    }
    ascii = 0;
}

std::int16_t confirm(dialog_box* db) {
    void* q = db_question(db, db->id_select);
    if (is_menu(q)) {
        if (db_available(db, db->id_select)) {
            db_priority(DESCEND);
        }
        return 0;
    }
    if (!db_letsgo(db)) {
        return 0;
    }
    db_priority(CONFIRM);
    db_freestorage(db, &db->storage);
    return or_button(EXIT_CONFIRM);
}

// Ends the run with `result` when the current question lets go.
std::int16_t leave_with(dialog_box* db, std::int16_t result) {
    if (!db_letsgo(db)) {
        return 0;
    }
    db_freestorage(db, &db->storage);
    return result;
}

void mouse_event(dialog_box* db) {
    std::uint16_t x = prev_x;
    std::uint16_t y = prev_y;
    db_interpmouse(db, prev_click, &x, &y, &mouse_timeout);
}

// Performs one word; the run's result when it ends the run, else 0.
std::int16_t perform(dialog_box* db, std::uint16_t word) {
    switch (word) {
    case PRESS_BUTTON:
        db_qaction(db, word, 0);
        db_displayq(db, db->id_select);
        return 0;
    case CONFIRM: return confirm(db);
    case ABORT:
        db_priority(ABORT);
        db_restoreanswers(db, &db->storage);
        db_display(db);
        return or_button(EXIT_ABORT);
    case UP:
    case DOWN:
    case LEFT:
    case RIGHT:
    case HOME:
    case END:
    case BIG_LEFT:
    case BIG_RIGHT:
    case BACKSPACE:
    case DESCEND:
    case EXPAND:
    case MOUSE_DESCEND: db_qaction(db, word, 0); return 0;
    case BIG_HOME:
    case BIG_END:
    case NEXT:
    case PREVIOUS: db_moveq(db, word); return 0;
    case ASCEND: return leave_with(db, or_button(EXIT_ASCEND));
    case MOUSE_CONFIRM: {
        const std::int16_t result = leave_with(db, MOUSED);
        if (result != 0) {
            db_priority(MOUSE_EVENT);
        }
        return result;
    }
    case MOUSE_EVENT: mouse_event(db); return 0;
    case STORE: db_storeanswers(db, &db->storage); return 0;
    case RESTORE:
        db_restoreanswers(db, &db->storage);
        db_display(db);
        return 0;
    case FREE_STORAGE: db_freestorage(db, &db->storage); return 0;
    case POSITION:
        db_selectq(db, static_cast<std::uint8_t>(db_pop()));
        db_viewcurrent(db);
        return 0;
    case EXECUTE: db_execute(db); return 0;
    case MENU_CHOICE: db_freestorage(db, &db->storage); return EXIT_MENU;
    default: perform_default(db, word); return 0;
    }
}

// The current question is drawn as not current, and every target gets its answer.
void leave(dialog_box* db) {
    const std::uint8_t current = db->id_select;
    db->id_select = NO_QUESTION;
    db_displayq(db, current);
    db->id_select = current;
    db_updatetargets(db);
}

// The run starts on a question that can be current, passing titles by; an index past the
// questions starts at the first.
void start_on_question(dialog_box* db) {
    if (db->id_select >= db_count(db)) {
        db->id_select = 0;
    }
    void* q = db_question(db, db->id_select);
    const int target = db_movetarget(db, NEXT);
    if (q != nullptr && db_qtype(q) == TITLE && target >= 0) {
        db_selectq(db, static_cast<std::uint8_t>(target));
    }
}

} // namespace

// The first word handled is STORE, so that ABORT can give back the answers as they were;
// `first` follows whatever the queue already held.
std::int16_t db_run(dialog_box* db, std::uint16_t first) {
    if (db == nullptr) {
        db_errorhandler(DB_NULL_POINTER, DB_NAME_RUN);
        return DB_NULL_POINTER;
    }
    if (queue == nullptr) {
        db_errorhandler(DB_BAD_PARAMETERS, DB_NAME_RUN); // no queue: every word would be lost
        return DB_BAD_PARAMETERS;
    }
    button_value = 0;
    const window_rec* w = wn_window(db->handle);
    if (w == nullptr || w->hidden != 0) {
        const std::int16_t code = db_display(db);
        if (code < 0) {
            return code;
        }
    }
    if (db->no_open == 0) {
        wn_openw(db->handle);
    }
    start_on_question(db);
    db_displayq(db, db->id_select);
    db_priority(STORE);
    if (first != 0) {
        db_push(first);
    }
    std::int16_t result = 0;
    while (result == 0) {
        ascii = 0;
        std::uint16_t word = 0;
        if (take_word(db, &word)) {
            result = perform(db, word);
        }
    }
    leave(db);
    return result;
}
