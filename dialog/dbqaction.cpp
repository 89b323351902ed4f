#include "dialog/dbparts.h"
#include "dialog/dialog.h"
#include "list/list.h"
#include "window/window.h"

namespace {

enum : std::int16_t { MAX_ANSWER = 1000 };

void changed(dialog_box* db, void* q) {
    if (const question_head* head = db_qhead(q); head != nullptr && head->on_change != nullptr) {
        head->on_change(db);
    }
}

void redraw(dialog_box* db) { db_displayq(db, db->id_select); }

int response_count(const multi_choice* q) {
    int n = 0;
    while (q->response_list != nullptr && q->response_list[n] != nullptr) {
        ++n;
    }
    return n;
}

// The response after the current one, the first after the last.
void cycle(multi_choice* q) {
    const int next = q->response_offset + 1;
    q->response_offset = static_cast<std::int16_t>(next >= 0 && next < response_count(q) ? next : 0);
}

std::uint8_t upper(std::uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 'a' + 'A') : c; }

// From the response after the current one round to the current one, the first whose
// first character is the typed one in either case; nothing changes when none is.
void first_letter(multi_choice* q, std::uint8_t c) {
    const int n = response_count(q);
    int i = q->response_offset;
    for (int step = 0; step < n; ++step) {
        i = i + 1 >= 0 && i + 1 < n ? i + 1 : 0;
        if (upper(static_cast<std::uint8_t>(q->response_list[i][0])) == upper(c)) {
            q->response_offset = static_cast<std::int16_t>(i);
            return;
        }
    }
}

// A radio button is turned on; a check box is toggled.
void press_radio(radio* q) { q->state = q->group != 0 ? 1 : static_cast<std::uint8_t>(1 - q->state); }

void press(dialog_box* db, void* q) {
    if (db_qtype(q) == MULTI_CHOICE) {
        cycle(static_cast<multi_choice*>(q));
        changed(db, q);
    } else if (db_qtype(q) == RADIO) {
        press_radio(static_cast<radio*>(q));
        changed(db, q);
    }
    redraw(db);
}

// The next (or previous) member of the current radio button's group, round the questions;
// a group of one comes back to itself.
void move_in_group(dialog_box* db, const radio* r, bool forward) {
    const std::uint8_t n = db_count(db);
    std::uint8_t i = db->id_select;
    for (int step = 0; step < n; ++step) {
        i = forward ? db_nextindex(db, i) : db_previndex(db, i);
        if (db_isradiobutton(db->questions[i]) && static_cast<radio*>(db->questions[i])->group == r->group) {
            break;
        }
    }
    db_selectq(db, i);
}

bool is_field(const void* q) { return db_qtype(q) == FILL_IN || db_qtype(q) == FILL_IN_LIST; }

// The editor starts and receives the key. An unavailable field would ignore the DESCEND
// and meet the key again, for ever: there the key does nothing.
void edit_with(std::uint16_t op, bool available) {
    if (available) {
        db_priority(op);
        db_priority(DESCEND);
    }
}

void arrow(dialog_box* db, void* q, std::uint16_t op, bool available) {
    const bool vertical = op == UP || op == DOWN;
    if (db_isradiobutton(q)) {
        move_in_group(db, static_cast<radio*>(q), op == DOWN || op == RIGHT);
    } else if (db_qtype(q) == LIST_QUESTION || (vertical && db_qtype(q) == MULTI_CHOICE)) {
        db_priority(DESCEND);
    } else if (!vertical && is_field(q)) {
        edit_with(op, available);
    }
}

void edit(dialog_box* db, fill_in* q, std::uint8_t first, std::int16_t start) {
    const db_pair colours = db_colorpair(db, PAIR_EDIT);
    db_edlin(db->handle, q->head.tile_handle, &q->answer, first, q->width, MAX_ANSWER, start, q->x, q->y,
             static_cast<std::uint8_t>(colours.fg), static_cast<std::uint8_t>(colours.bg), default_db_cmds, &q->stored,
             &q->cursor, 0, q->macros, db);
    changed(db, q);
    redraw(db);
}

// The virtual column of the mouse action in the dialog's tile.
std::int16_t mouse_column() {
    std::uint16_t x = prev_x;
    std::uint16_t y = prev_y;
    kb_convertcoords(&x, &y);
    std::uint16_t h = NO_WINDOW;
    std::uint8_t t = NO_TILE;
    wn_whereon(&h, &t, &x, &y);
    return static_cast<std::int16_t>(x);
}

// The mouse action that entered the question is queued for what runs it. One that it left
// untouched would enter the question again, for ever: it is taken back.
template <typename Run>
void run_with_mouse(Run run) {
    if (db_priority(MOUSE_EVENT) == 0) {
        run();
        return;
    }
    const std::uint8_t tail = *queue_tail;
    const std::uint32_t popped = last_popped;
    const std::uint32_t popped_before = prev_popped;
    run();
    if (*queue_tail == tail && last_popped == popped && prev_popped == popped_before &&
        queue[*queue_tail] == MOUSE_EVENT) {
        db_pop();
    }
}

void call_window(dialog_box* db, void* q) {
    auto* w = static_cast<window_question*>(q);
    if (w->callback != nullptr) {
        w->callback(db, 0);
    }
}

void run_list(dialog_box* db, void* q) { db_listq(db, db->id_select, &static_cast<list_question*>(q)->selected, 0); }

void descend(dialog_box* db, void* q) {
    switch (db_qtype(q)) {
    case FILL_IN: edit(db, static_cast<fill_in*>(q), 0, static_cast<fill_in*>(q)->cursor); return;
    case MULTI_CHOICE: db_mcdescend(db); break;
    case FILL_IN_LIST: db_ffledit(db, static_cast<fill_in_list*>(q)->cursor, 0); break;
    case LIST_QUESTION: run_list(db, q); break;
    case WINDOW_QUESTION: call_window(db, q); break;
    default: break;
    }
    redraw(db);
}

bool mouse_event_first() { return !db_queueempty() && queue[*queue_tail] == MOUSE_EVENT; }

// A choice made in the pick list is taken on into the field's editor (RIGHT enters it)
// unless a button follows the field. The mouse action that left the list goes to the
// dialog once: the list has queued it already, and a second copy would press what was
// clicked twice.
void expand_ffl(dialog_box* db, fill_in_list* q) {
    const std::int16_t r = db_ffllist(db, db->id_select, q->choices, &q->answer, q->choice_available);
    if (r == EXIT_CONFIRM) {
        const auto next = static_cast<std::uint8_t>(db->id_select + 1 < db_count(db) ? db->id_select + 1 : 0);
        if (db_qtype(db->questions[next]) != BUTTON) {
            db_priority(RIGHT);
        }
    } else if (r == MOUSED && !mouse_event_first()) {
        db_priority(MOUSE_EVENT);
    }
    changed(db, q);
}

void expand(dialog_box* db, void* q) {
    if (db_qtype(q) == MULTI_CHOICE) {
        db_mcdescend(db);
    } else if (db_qtype(q) == FILL_IN_LIST) {
        expand_ffl(db, static_cast<fill_in_list*>(q));
    }
    redraw(db);
}

void mouse_descend(dialog_box* db, void* q) {
    switch (db_qtype(q)) {
    case FILL_IN: {
        auto* f = static_cast<fill_in*>(q);
        edit(db, f, 0, static_cast<std::int16_t>(mouse_column() - f->x));
        return;
    }
    case FILL_IN_LIST: {
        auto* f = static_cast<fill_in_list*>(q);
        db_ffledit(db, static_cast<std::int16_t>(mouse_column() - f->x), 0);
        break;
    }
    case LIST_QUESTION: run_with_mouse([&] { run_list(db, q); }); break;
    case WINDOW_QUESTION: run_with_mouse([&] { call_window(db, q); }); break;
    default: break;
    }
    redraw(db);
}

void typed(dialog_box* db, void* q, std::uint8_t c) {
    switch (db_qtype(q)) {
    case FILL_IN: edit(db, static_cast<fill_in*>(q), c, 0); return;
    case MULTI_CHOICE:
        first_letter(static_cast<multi_choice*>(q), c);
        changed(db, q);
        break;
    case FILL_IN_LIST: db_ffledit(db, 0, c); break;
    default: break;
    }
    redraw(db);
}

} // namespace

// Entering a question (DESCEND, EXPAND, MOUSE_DESCEND, typing) needs it available; pressing
// it and moving in a radio group do not, since navigation passes unavailable questions.
void db_qaction(dialog_box* db, std::uint16_t op, std::uint8_t ch) {
    void* q = db_question(db, db->id_select);
    if (q == nullptr) {
        return;
    }
    const bool available = db_available(db, db->id_select);
    const bool entering = op == DESCEND || op == EXPAND || op == MOUSE_DESCEND || op == DO_NOTHING;
    if (entering && (!available || (op == DO_NOTHING && ch == 0))) {
        redraw(db);
        return;
    }
    switch (op) {
    case PRESS_BUTTON: press(db, q); break;
    case UP:
    case DOWN:
    case LEFT:
    case RIGHT: arrow(db, q, op, available); break;
    case HOME:
    case END:
    case BIG_LEFT:
    case BIG_RIGHT:
    case BACKSPACE:
        if (is_field(q)) {
            edit_with(op, available);
        }
        break;
    case DESCEND: descend(db, q); break;
    case EXPAND: expand(db, q); break;
    case MOUSE_DESCEND: mouse_descend(db, q); break;
    case DO_NOTHING: typed(db, q, ch); break;
    default: break;
    }
    if (entering) {
        // The keys since the one the dialog last read went to the editor, list or window
        // entered (and to any dialog run from there, as help is): they pressed no button
        // of this dialog, so a CONFIRM they leave is no button's either.
        button_value = 0;
    }
}
