#include "dialog/dbparts.h"
#include "dialog/dialog.h"
#include "list/list.h"
#include "screen/screen.h"
#include "window/window.h"

namespace {

// A choice is found by its first character, markup or not.
std::uint16_t first_character(const char* choice) {
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(static_cast<signed char>(choice[0])));
}

list_rec* make_list(const dialog_box* db, const fill_in_list* q, const char* const* choices, std::uint8_t* avail) {
    auto* list = static_cast<list_rec*>(wn_malloc(sizeof(list_rec)));
    if (list == nullptr) {
        return nullptr;
    }
    *list = list_rec{.handle = q->list_handle,
                     .tile_handle = q->list_tile,
                     .list_type = SELECT_ONE,
                     .auto_vert = 1,
                     .auto_horiz = 1,
                     .on = " ",
                     .off = " ",
                     .options = choices,
                     .available = avail,
                     .colors = db->colors,
                     .macros = q->list_macros,
                     .maxcols = q->list_maxcols,
                     .border = q->list_shading,
                     .name1 = q->list_major_head,
                     .name2 = q->list_minor_head,
                     .boxchars = q->list_boxchars};
    list->numopts = lst_numopts(list);
    if (!db_popuparrays(list, first_character)) {
        wn_free(list);
        return nullptr;
    }
    return list;
}

void free_list(list_rec* list) {
    db_free(const_cast<std::uint16_t*>(list->keybind));
    db_free(list->selections);
    lst_freestorage(&list->insurance);
    wn_free(list);
}

// The frame's top-left corner one row below and one column right of the field's first
// character on the screen.
void place(const dialog_box* db, const fill_in_list* q) {
    const window_rec* w = wn_window(db->handle);
    const tile_rec* tile = wn_tile(w, q->head.tile_handle);
    if (tile == nullptr) {
        return;
    }
    const int b = w->border == 0 ? 1 : 0;
    const int column = w->physical_x + q->x - tile->virtual_x + 2 - b;
    const int row = w->physical_y + tile->offset_y + q->y - tile->virtual_y + 2 - b;
    wn_locatew(q->list_handle, clamp16(column), clamp16(row));
}

// The pointer goes onto the list window's top-left corner: cell (c, r) is driver position
// ((c - 1) * units, (r - 1) * units), which kb_convertcoords takes back to (c, r).
void point_at(std::uint16_t h) {
    const window_rec* w = wn_window(h);
    if (mouse_installed == 0 || w == nullptr || physical_columns == 0 || physical_rows == 0) {
        return;
    }
    const unsigned ux = mouse_x_range / physical_columns;
    const unsigned uy = mouse_y_range / physical_rows;
    ms_setpos(static_cast<std::uint16_t>((w->physical_x - 1) * ux),
              static_cast<std::uint16_t>((w->physical_y - 1) * uy));
}

} // namespace

// Runs the choices as a pick list below the field and, when it is left by choosing (2),
// by Tab or Shift-Tab (3) or by DESCEND (4), makes the highlighted choice the answer.
// No choices, or no memory for the list or its window, shows nothing and returns 0 with
// the answer as it was.
std::int16_t db_ffllist(dialog_box* db, std::uint8_t i, const char* const* choices, char** answer,
                        std::uint8_t* avail) {
    auto* q = static_cast<fill_in_list*>(db_question(db, i));
    if (q == nullptr || db_qtype(q) != FILL_IN_LIST || db_choicecount(choices) == 0 ||
        wn_window(db->handle) == nullptr ||
        !db_popupwindow(&q->list_handle, &q->list_tile, q->list_shading, q->list_major_head, q->list_minor_head,
                        q->list_boxchars)) {
        return 0;
    }
    list_rec* list = make_list(db, q, choices, avail);
    if (list == nullptr) {
        return 0;
    }
    q->list_ptr = list;
    place(db, q);
    lst_display(list, 1);
    point_at(list->handle);
    const std::int16_t r = lst_runp(list, 0, db);
    q_close();
    if (r == EXIT_ABORT || r == EXIT_CONFIRM) {
        db_pop();
    }
    if ((r == EXIT_CONFIRM || r == EXIT_ASCEND || r == EXIT_DESCEND) && list->selected >= 0 &&
        list->selected < list->numopts) {
        if (char* chosen = db_strdup(list->options[list->selected])) {
            db_free(*answer);
            *answer = chosen;
        }
    }
    free_list(list);
    q->list_ptr = nullptr; // nothing is left for it to point to
    return r;
}
