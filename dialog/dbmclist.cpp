#include "dialog/dbmouse.h"
#include "dialog/dbparts.h"
#include "dialog/dialog.h"
#include "list/list.h"
#include "window/window.h"

namespace {

// The pull-down's list: made once with its fixed settings.
list_rec* list_of(multi_choice* q) {
    if (q->list_ptr == nullptr) {
        auto* list = static_cast<list_rec*>(wn_malloc(sizeof(list_rec)));
        if (list != nullptr) {
            *list = list_rec{.list_type = SELECT_ONE, .auto_vert = 1, .auto_horiz = 1, .on = " ", .off = " "};
        }
        q->list_ptr = list;
    }
    return q->list_ptr;
}

bool is_menu(const void* q) {
    return q != nullptr && db_qtype(q) == MULTI_CHOICE && static_cast<const multi_choice*>(q)->response_mask != nullptr;
}

void refresh(const dialog_box* db, const multi_choice* q, list_rec* list) {
    list->handle = q->aux_handle;
    list->tile_handle = q->aux_tile;
    list->name1 = q->major_head;
    list->name2 = q->minor_head;
    list->maxcols = q->maxcols;
    list->alpha_confirm = is_menu(db_question(db, db->id_select)) ? 1 : 0;
    list->available = q->available;
    list->options = q->response_list;
    list->colors = db->colors;
    list->macros = q->macros;
    list->selected = q->response_offset;
    list->bg_operation = 0;
    list->move_ok = q->response_mask != nullptr ? 0 : 1;
    list->size_ok = list->move_ok;
}

// The character after the first tilde, else the first character.
std::uint16_t key_of(const char* response) {
    const char* p = response;
    while (*p != '\0' && *p != '~') {
        ++p;
    }
    const char c = *p == '~' ? p[1] : response[0];
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(static_cast<signed char>(c)));
}

// The frame's top-left corner one row below and one column right of the response field.
void place(const dialog_box* db, const multi_choice* q) {
    const window_rec* w = wn_window(db->handle);
    const tile_rec* tile = wn_tile(w, q->head.tile_handle);
    if (tile == nullptr) {
        return;
    }
    const int b = w->border == 0 ? 1 : 0;
    const int column = w->physical_x + q->responsex - tile->virtual_x + 2 - b;
    const int row = w->physical_y + tile->offset_y + 2 + q->responsey - tile->virtual_y - b;
    wn_locatew(q->aux_handle, clamp16(column), clamp16(row));
}

// Whether the button, held outside the list, is over the current question.
bool held_over_question(dialog_box* db) {
    if (prev_click != HOLDING) {
        return false;
    }
    std::uint16_t x = prev_x;
    std::uint16_t y = prev_y;
    kb_convertcoords(&x, &y);
    std::uint16_t h = NO_WINDOW;
    std::uint8_t t = 0;
    wn_whereon(&h, &t, &x, &y);
    const void* current = db_question(db, db->id_select);
    if (h != db->handle || current == nullptr || t != db_qtile(current)) {
        return false;
    }
    std::uint8_t found = 0;
    std::uint8_t edge = 0;
    return db_onquestion(db, &found, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), t, &edge) != 0 &&
           found == db->id_select;
}

// A hold that wanders back onto the question keeps the pull-down open.
std::int16_t run(dialog_box* db, list_rec* list) {
    std::int16_t result = lst_runp(list, 0, db);
    while (result == MOUSED && held_over_question(db)) {
        db_pop();
        result = lst_runp(list, 0, db);
    }
    if (result == MOUSED) {
        lst_freestorage(&list->insurance); // a later run must store its own entry state
    }
    return result;
}

} // namespace

// When the list or its window cannot be made, the pull-down does not open and the dialog
// goes on as if it had been left with ASCEND, the response unchanged; the allocation has
// been reported.
std::int16_t db_mclist(dialog_box* db, std::uint16_t question, std::int16_t* result_index) {
    auto* q = static_cast<multi_choice*>(db_question(db, static_cast<std::uint8_t>(question)));
    if (q == nullptr || db_qtype(q) != MULTI_CHOICE || wn_window(db->handle) == nullptr) {
        return EXIT_ASCEND;
    }
    list_rec* list = list_of(q);
    if (list == nullptr || !db_popupwindow(&q->aux_handle, &q->aux_tile, static_cast<std::uint16_t>(q->shading),
                                           q->major_head, q->minor_head, q->boxchars)) {
        return EXIT_ASCEND;
    }
    refresh(db, q, list);
    if (!db_popuparrays(list, key_of)) {
        return EXIT_ASCEND;
    }
    place(db, q);
    lst_display(list, 1);
    const std::int16_t result = run(db, list);
    *result_index = list->selected;
    q_close();
    return result;
}
