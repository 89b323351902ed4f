#include "input/input.h"
#include "list/list.h"
#include "list/lstparts.h"
#include "screen/screen.h"
#include "window/window.h"

namespace {

std::uint8_t upper(std::uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 'a' + 'A') : c; }

// One run: the list, the dialog it runs in (or null), the sensitivity found at entry and
// the class of the latest mouse action it handled.
struct run_state {
    list_rec* list;
    dialog_box* db;
    std::int16_t sensitivity;
    std::int16_t last_click = 0;
    std::int16_t result = 0;
};

// Headings are skipped by queuing the move again; a list of nothing but headings has
// nothing to land on, and is not searched for ever.
bool has_items(const list_rec* list) {
    for (std::int16_t i = 0; i < list->numopts; ++i) {
        if (!lst_heading(list, i)) {
            return true;
        }
    }
    return false;
}

// After a move: past a heading with `skip`, else the current item into view.
void landed(const list_rec* list, std::uint16_t skip) {
    db_priority(lst_heading(list, list->selected) && has_items(list) ? skip : std::uint16_t{SYNCH});
}

void move_by(list_rec* list, int step, std::uint16_t skip) {
    lst_select(list, clamp16(step));
    landed(list, skip);
}

void move_to(list_rec* list, int item, std::uint16_t skip) { move_by(list, item - list->selected, skip); }

void big_move(list_rec* list, int direction) {
    const tile_rec* tile = lst_tile(list);
    if (tile != nullptr && tile->rows < tile->virtual_rows) {
        move_by(list, direction * (tile->rows - 1), UP);
    }
}

void across(list_rec* list, bool right) {
    const int rows = lst_gridrows(list);
    if (list->maxcols <= 1) {
        db_priority(right ? DOWN : UP);
    } else if (right) {
        if (list->selected + rows < list->numopts) {
            move_by(list, rows, DOWN);
        } else {
            db_priority(END);
        }
    } else if (list->selected >= rows) {
        move_by(list, -rows, UP);
    } else {
        db_priority(UP);
    }
}

// The popped index, or the last item for one past the options.
std::int16_t popped_item(const list_rec* list) {
    const std::uint16_t i = db_pop();
    return i >= list->numopts ? static_cast<std::int16_t>(list->numopts - 1) : static_cast<std::int16_t>(i);
}

// Makes item i current; false when it is a heading, which passes the highlight on.
bool take_item(list_rec* list, std::int16_t i) {
    const std::int16_t old = list->selected;
    list->selected = i;
    lst_displayitem(list, old);
    if (lst_heading(list, i) && has_items(list)) {
        db_priority(DOWN);
        return false;
    }
    lst_displayitem(list, i);
    return true;
}

void position(list_rec* list) {
    if (list->numopts < 1) {
        db_pop();
        return;
    }
    const std::int16_t i = popped_item(list);
    if (i != list->selected && take_item(list, i)) {
        db_priority(SYNCH);
    }
}

// POSITION_TOGGLE and POSITION_CONFIRM: 1 when the item was marked.
std::int16_t position_toggle(list_rec* list) {
    if (list->numopts < 1) {
        db_pop();
        return 0;
    }
    return take_item(list, popped_item(list)) ? lst_toggle(list, list->selected) : 0;
}

bool matches(const list_rec* list, std::int16_t i, std::uint8_t c) {
    return list->keybind != nullptr && i >= 0 && i < list->numopts && !lst_heading(list, i) &&
           upper(static_cast<std::uint8_t>(list->keybind[i])) == upper(c);
}

// The first item after the current one whose key is c, wrapping; the current item when
// there is none.
std::int16_t search(const list_rec* list, std::uint8_t c) {
    for (int step = 1; step < list->numopts; ++step) {
        const auto i = static_cast<std::int16_t>((list->selected + step) % list->numopts);
        if (matches(list, i, c)) {
            return i;
        }
    }
    return list->selected;
}

void choose_by_key(run_state& r) {
    list_rec* list = r.list;
    lst_select(list, static_cast<std::int16_t>(search(list, ascii) - list->selected));
    const bool chosen = list->alpha_confirm != 0 && matches(list, list->selected, ascii);
    if (chosen && list->list_type == SELECT_ONE && lst_toggle(list, list->selected) == 1) {
        r.result = EXIT_CONFIRM;
        db_priority(CONFIRM);
        lst_freestorage(&list->insurance);
    } else if (chosen && list->list_type == SELECT_MANY) {
        lst_toggle(list, list->selected);
    }
    if (r.result == 0) {
        db_priority(SYNCH);
    }
}

// A key that is another question's shortcut ends the list and goes on to the dialog.
void hand_on(const run_state& r, std::uint16_t word) {
    if (run_window(r.list->handle, r.list->tile_handle, word) != 0 || r.db == nullptr || word <= 256) {
        return;
    }
    std::uint16_t key = word;
    std::int16_t value = 0;
    std::uint8_t index = 0;
    std::uint8_t button_matched = 0;
    if (db_touchbuttonk(r.db, &key, &value, &index, &button_matched) != 0) {
        db_priority(word);
        db_priority(ASCEND);
    }
}

void perform_default(run_state& r, std::uint16_t word) {
    if (ascii > 32) {
        choose_by_key(r);
    } else {
        hand_on(r, word);
    }
    ascii = 0;
}

std::int16_t leave(list_rec* list, std::int16_t code) {
    lst_freestorage(&list->insurance);
    return code;
}

void abort_run(run_state& r) {
    r.result = EXIT_ABORT;
    lst_restoreanswers(r.list, &r.list->insurance);
    lst_display(r.list, 1);
    db_priority(ABORT);
}

void confirm(run_state& r) {
    if (r.list->list_type == SELECT_ONE && lst_toggle(r.list, r.list->selected) == 0) {
        return;
    }
    r.result = EXIT_CONFIRM;
    db_priority(CONFIRM);
    lst_freestorage(&r.list->insurance);
}

void mouse_event(run_state& r) {
    r.last_click = prev_click;
    std::uint16_t x = prev_x;
    std::uint16_t y = prev_y;
    lst_interpmouse(r.list, prev_click, &x, &y, &mouse_timeout, r.sensitivity, -1);
}

void mouse_confirm(run_state& r) {
    if (r.list->list_type == SELECT_ONE) {
        lst_toggle(r.list, r.list->selected);
    }
    r.result = MOUSED;
    db_priority(MOUSE_EVENT);
}

void next_or_previous(const run_state& r, std::uint16_t word) {
    if (r.db != nullptr) {
        db_priority(word);
        db_priority(ASCEND);
    } else {
        db_priority(word == NEXT ? DOWN : UP);
    }
}

void perform(run_state& r, std::uint16_t word) {
    list_rec* list = r.list;
    switch (word) {
    case DO_NOTHING: break;
    case EXECUTE: db_execute(list); break;
    case STORE: lst_storeanswers(list, &list->insurance); break;
    case UP: move_by(list, -1, UP); break;
    case DOWN: move_by(list, 1, DOWN); break;
    case BIG_UP: big_move(list, -1); break;
    case BIG_DOWN: big_move(list, 1); break;
    case HOME: move_to(list, 0, DOWN); break;
    case END: move_to(list, list->numopts - 1, UP); break;
    case RIGHT: across(list, true); break;
    case LEFT: across(list, false); break;
    case ABORT: abort_run(r); break;
    case CONFIRM: confirm(r); break;
    case PRESS_BUTTON: lst_toggle(list, list->selected); break;
    case ASCEND: r.result = leave(list, EXIT_ASCEND); break;
    case DESCEND: r.result = leave(list, EXIT_DESCEND); break;
    case MENU_CHOICE: r.result = leave(list, EXIT_MENU); break;
    case MOUSE_CONFIRM: mouse_confirm(r); break;
    case MOUSE_EVENT: mouse_event(r); break;
    case POSITION: position(list); break;
    case POSITION_TOGGLE: position_toggle(list); break;
    case POSITION_CONFIRM:
        if (position_toggle(list) == 1 && r.last_click == DOUBLE_CLICK) {
            r.result = leave(list, EXIT_DESCEND);
        }
        break;
    case SYNCH: lst_synch(list); break;
    case NEXT:
    case PREVIOUS: next_or_previous(r, word); break;
    default: perform_default(r, word); break;
    }
}

// The next word to perform; false when a macro took it. A key that its table converts
// comes back through the front of the queue; only a key that stays a key is a typed
// character, so that an operation code is never searched for as a letter.
bool take_word(const run_state& r, std::uint16_t* word) {
    *word = db_pop();
    if (*word == 0xFFFF) {
        *word = get_event(r.list);
    }
    if (db_executemacros(*word, r.list->macros) != 0) {
        return false;
    }
    if (*word > 256) {
        const std::uint16_t converted = db_getopcode(*word, r.list->cmds);
        ascii = converted > 256 ? static_cast<std::uint8_t>(converted) : 0;
        db_priority(converted);
        *word = db_pop();
        if (db_executemacros(*word, r.list->macros) != 0) {
            return false;
        }
    }
    return true;
}

// Opens the list, and queues STORE first, then a skip off a heading, then whatever the
// queue held, then the first operation and SYNCH.
bool start(list_rec* list, std::uint16_t first) {
    const window_rec* w = lst_window(list);
    if (w == nullptr || w->hidden != 0) {
        lst_display(list, 0);
    }
    if (lst_tile(list) == nullptr) {
        return false;
    }
    if (list->bg_operation == 0) {
        wn_openw(list->handle);
    }
    if (list->selected < 0 || list->selected >= list->numopts) {
        list->selected = 0; // a highlight off the options would have no cell to show
    }
    lst_displayitem(list, list->selected);
    if (lst_heading(list, list->selected) && has_items(list)) {
        db_priority(DOWN);
    }
    db_priority(STORE);
    if (first != 0) {
        db_push(first);
    }
    db_push(SYNCH);
    return true;
}

} // namespace

std::int16_t lst_runp(list_rec* list, std::uint16_t first, dialog_box* db) {
    if (list == nullptr || list->options == nullptr) {
        db_errorhandler(DB_NULL_POINTER, DB_NAME_LST_RUNP);
        return DB_NULL_POINTER;
    }
    if (queue == nullptr) {
        db_errorhandler(DB_BAD_PARAMETERS, DB_NAME_LST_RUNP);
        return DB_BAD_PARAMETERS;
    }
    if (mouse_installed != 0) {
        mouse_timeout = mouse_sensitivity;
    }
    if (!start(list, first)) {
        return DB_BAD_PARAMETERS;
    }
    run_state r{list, db, mouse_sensitivity};
    while (r.result == 0) {
        ascii = 0;
        std::uint16_t word = 0;
        if (take_word(r, &word)) {
            perform(r, word);
        }
    }
    return r.result;
}

std::int16_t lst_run(list_rec* list, std::uint16_t first) { return lst_runp(list, first, nullptr); }
