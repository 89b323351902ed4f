/*
 * Shows and runs list questions, each a pick list with a window of its own whose picture is also
 * painted into the dialog's tile. db_listq gathers the state of one call in a listq_call, sets up
 * the record and window on a first display, moves the window over the question, runs the list in
 * mode 0 or refreshes its look in other modes, and at last copies the window into the dialog.
 * Record and window stay with the question between calls until db_freelists gives them back. While
 * input waits, painting of the current question is put off unless the mode is 2.
 */
#include "dialog/dbparts.h"
#include "dialog/dialog.h"
#include "list/list.h"
#include "list/lstparts.h"
#include "window/window.h"

#include <algorithm>

std::int16_t db_fullredraw = 0;

namespace {

// What a call works with: the question and its state in the dialog.
struct listq_call {
    dialog_box* db;
    std::uint8_t index;
    list_question* q;
    list_rec* list;
    bool available;
    // Taken before the run and not refreshed after it, unlike pending.
    bool current;
    bool pending; // input waits in the queue
};

// The settings a question's list is given once, when it is made.
list_rec* make_list(const list_question* q) {
    // The whole record is assigned, not just the members named: free_keys reads keybind before
    // anything has set it, so raw memory from wn_malloc would not do.
    auto* list = static_cast<list_rec*>(wn_malloc(sizeof(list_rec)));
    if (list == nullptr) {
        return nullptr;
    }
    *list = list_rec{.on = q->on,
                     .off = q->off,
                     .maxcols = q->maxcols,
                     .physical_x = q->x,
                     .physical_y = q->y,
                     .virtual_x = q->virtual_x,
                     .virtual_y = q->virtual_y,
                     .virtual_rows = q->virtual_rows,
                     .virtual_columns = q->virtual_columns,
                     .rows = q->rows,
                     .columns = q->columns,
                     .name1 = q->name1,
                     .name2 = q->name2};
    return list;
}

// Returns 0, or the negative result of wn_createw, in which case list_handle keeps its old value.
// The position given here is in dialog cells; place() moves the window to its screen position
// later.
std::int16_t create_window(list_question* q) {
    const std::int16_t h = wn_createw(
        static_cast<std::uint16_t>(q->virtual_rows), static_cast<std::uint16_t>(q->virtual_columns),
        static_cast<std::uint16_t>(q->x), static_cast<std::uint16_t>(q->y), static_cast<std::uint16_t>(q->virtual_x),
        static_cast<std::uint16_t>(q->virtual_y), static_cast<std::uint16_t>(q->rows),
        static_cast<std::uint16_t>(q->columns), 0, static_cast<std::uint16_t>(q->shading), q->name1, q->name2);
    if (h < 0) {
        return h;
    }
    q->list_handle = static_cast<std::uint16_t>(h);
    if (q->boxchars != nullptr) {
        wn_chgbord(q->list_handle, q->boxchars);
    }
    wn_togscroll(q->list_handle, 0, q->scroll_bars);
    return 0;
}

// The key of an option: the character after its first tilde, else its first character.
std::uint16_t key_of(const char* option) {
    // "E~xit" gives x and "Exit" gives E. An empty option, or one whose first tilde is its last
    // character, gives 0.
    const char* p = option;
    while (*p != '\0' && *p != '~') {
        ++p;
    }
    const char c = *p == '~' ? p[1] : option[0];
    // Widened with its sign whatever the platform's plain char is: 0xE9 becomes 0xFFE9, not
    // 0x00E9.
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(static_cast<signed char>(c)));
}

// The pointer is cleared as well, so that make_keys can return early without leaving the list a
// freed array.
void free_keys(list_rec* list) {
    if (list->keybind != nullptr) {
        wn_free(const_cast<std::uint16_t*>(list->keybind));
        list->keybind = nullptr;
    }
}

void make_keys(list_rec* list, std::int16_t n) {
    free_keys(list);
    if (n < 1) {
        return;
    }
    // The byte count fits 16 bits even for the largest n: 32767 * 2 = 65534. Without memory
    // keybind stays null and the first display still goes on.
    auto* keys = static_cast<std::uint16_t*>(wn_malloc(static_cast<std::uint16_t>(n * sizeof(std::uint16_t))));
    if (keys == nullptr) {
        return;
    }
    for (std::int16_t i = 0; i < n; ++i) {
        keys[i] = key_of(list->options[i]);
    }
    list->keybind = keys;
}

// The first display takes the dialog's colours and the question's arrays, makes the
// window when there is none, and lays the list out in it without showing it.
bool first_display(listq_call& c) {
    list_rec* list = c.list;
    list_question* q = c.q;
    list->colors = c.db->colors;
    list->list_type = q->list_type;
    // A window that still exists is reused, so a repeated first display makes no second one.
    if (wn_window(q->list_handle) == nullptr && create_window(q) < 0) {
        return false;
    }
    list->handle = q->list_handle;
    list->available = q->available;
    list->macros = q->macros;
    list->options = q->options;
    list->selected = q->selected;
    if (tile_rec* tile = wn_tile(wn_window(list->handle), 0)) {
        tile->scroll_bars = 0;
        tile->thumbs = 0;
    }
    // The options must be in place by now: they are counted here, and make_keys reads each of
    // them.
    const std::int16_t n = lst_numopts(list);
    make_keys(list, n);
    list->numopts = n;
    // These marks come from the question and are not freed with the record, unlike those of a
    // pull-down.
    list->selections = q->selections;
    lst_display(list, 2);
    return true;
}

// The list window's frame covers the dialog cell (x, y) of the question's tile.
void place(const listq_call& c) {
    // Worked out on each call, since the dialog may have moved or its tile scrolled. With a
    // border, physical_x 10, x 5 and virtual_x 1 the column is 10 + 5 - 1 + 1 = 15; without a
    // border both column and row are one less.
    const window_rec* w = wn_window(c.db->handle);
    const tile_rec* tile = wn_tile(w, c.q->head.tile_handle);
    if (tile == nullptr) {
        return;
    }
    const int b = w->border == 0 ? 1 : 0;
    const int column = w->physical_x - b + c.q->x - tile->virtual_x + 1;
    const int row = (1 - b) + tile->offset_y + w->physical_y + c.q->y - tile->virtual_y;
    wn_locatew(c.list->handle, clamp16(column), clamp16(row));
}

void idle_frame(const listq_call& c) {
    // Foreground in the low four bits, background in the high four: 15 on 1 gives 15 + 16 = 0x1F.
    const db_pair p = db_colorpair(c.db, PAIR_IDLE);
    lst_window(c.list)->frame_attr = static_cast<std::uint8_t>((p.fg & 0x0F) + (p.bg & 0x0F) * 16);
}

std::int16_t run(listq_call& c) {
    idle_frame(c);
    db_pushwindow(c.list->handle);
    const std::int16_t result = lst_runp(c.list, 0, c.db);
    // An aborted run leaves auto_descend as it was.
    if (result != EXIT_ABORT) {
        c.q->auto_descend = 1;
    }
    if (result == EXIT_DESCEND) {
        db_priority(DESCEND);
    }
    if (result == MOUSED) {
        lst_freestorage(&c.list->insurance); // the next run must store its own entry state
    }
    return result;
}

// Outside a run no item is highlighted: the highlight belongs to the running list.
void draw_items(const listq_call& c) {
    list_rec* list = c.list;
    const tile_rec* tile = lst_tile(list);
    if (tile == nullptr) {
        return;
    }
    vs_clear(list->handle, list->tile_handle, lst_color(list, 5), lst_color(list, 4));
    const int width = std::max<int>(1, lst_itemwidth(list)); // none before any option was measured
    // Several columns share the tile's cells: 5 rows of 40 with items 12 wide give 200 / 12 = 16
    // items. A single column has one item per row.
    const int count = list->maxcols > 1 ? tile->virtual_rows * tile->virtual_columns / width : tile->virtual_rows;
    const std::int16_t selected = list->selected;
    // One past the last index matches no option, so none is drawn highlighted. The real selection
    // is put back below, because db_listq reports it to its caller.
    list->selected = list->numopts;
    for (int i = 0; i < count; ++i) {
        lst_displayitem(list, clamp16(i));
    }
    list->selected = selected;
}

void show(const listq_call& c, std::int16_t mode, bool first) {
    // Nothing is painted for an unavailable question, nor for the current one while input waits,
    // except in mode 2.
    if (!c.available || !(!c.pending || mode == 2 || !c.current)) {
        return;
    }
    idle_frame(c);
    if (first) {
        draw_items(c);
    }
    // The cursor goes one cell in from the frame's corner, and only when no waiting input is about
    // to be handled first.
    if (!c.pending && c.current) {
        force_cur(c.db->handle, c.q->head.tile_handle, static_cast<std::int16_t>(c.q->x + 1),
                  static_cast<std::int16_t>(c.q->y + 1));
    }
}

// The list window is painted into the dialog's tile as if that were the screen.
void draw_into_dialog(const listq_call& c) {
    window_rec* w = lst_window(c.list);
    // The position set by place() is kept and put back, since it is where the window really lies
    // on the screen; only the drawing call sees the dialog cell.
    const std::int16_t x = w->physical_x;
    const std::int16_t y = w->physical_y;
    w->physical_x = c.q->x;
    w->physical_y = c.q->y;
    wn_drawinto(c.list->handle, c.db->handle, c.q->head.tile_handle);
    w->physical_x = x;
    w->physical_y = y;
}

void draw_label(const listq_call& c) {
    // An unavailable question gets the plain label colours for its hot character too, so the key
    // does not stand out. A missing label counts as length 0 and db_putsmarkup writes nothing.
    const db_pair label = db_colorpair(c.db, PAIR_LABEL);
    db_putsmarkup(c.db, c.q->head.tile_handle, c.q->head.label_x, c.q->head.label_y,
                  c.q->head.label != nullptr ? vs_markuplen(c.q->head.label) : 0, label,
                  c.available ? db_colorpair(c.db, PAIR_HOT) : label, c.q->head.label);
}

} // namespace

// A list whose record or window cannot be made is neither shown nor run: the failure has
// been reported, and the next display tries again.
std::int16_t db_listq(dialog_box* db, std::uint16_t index, std::int16_t* selected, std::int16_t mode) {
    auto* q = static_cast<list_question*>(db_question(db, static_cast<std::uint8_t>(index)));
    if (q == nullptr || db_qtype(q) != LIST_QUESTION || wn_window(db->handle) == nullptr) {
        return 0;
    }
    bool first = q->first_display != 0;
    q->first_display = 0;
    // A new record has no handle, options or keys yet, so it needs a first display even when the
    // flag was already cleared.
    if (q->list_ptr == nullptr) {
        q->list_ptr = make_list(q);
        first = true;
    }
    listq_call c{db,
                 static_cast<std::uint8_t>(index),
                 q,
                 q->list_ptr,
                 db_available(db, static_cast<std::uint8_t>(index)),
                 index == db->id_select,
                 !db_queueempty()};
    // The order matters: first_display writes to the record, and lst_tile needs the handle it
    // stores. A failed first display sets the flag again.
    if (c.list == nullptr || (first && !first_display(c)) || lst_tile(c.list) == nullptr) {
        q->first_display = first ? 1 : 0;
        return 0;
    }
    place(c);
    // An unavailable question in mode 0 does not run: the result is 0, but the selection is still
    // reported and on_change still called.
    const bool runs = mode == 0 && c.available;
    const std::int16_t result = runs ? run(c) : 0;
    if (mode != 0) {
        show(c, mode, first);
    }
    *selected = c.list->selected;
    if (runs) {
        // Cleared along with the release, so the saved area is not used again through this
        // pointer.
        scr_freerect(active_save);
        active_save = nullptr;
        q_close();
        // The run may have used up input or queued DESCEND, so the earlier answer no longer holds.
        c.pending = !db_queueempty();
    }
    if (!c.pending || mode == 2 || !c.current) {
        draw_into_dialog(c);
    }
    if (first) {
        draw_label(c);
    }
    if (mode == 0) {
        // This is the question current now, which need not be the one at index.
        if (question_head* head = db_qhead(db->questions[db->id_select]);
            head != nullptr && head->on_change != nullptr) {
            head->on_change(db);
        }
    }
    return result;
}

namespace {

// The keys and the saved entry state go before the record that points to them. The null left
// behind makes a second call harmless and the next db_listq build a new record.
void free_record(list_rec** list) {
    if (*list != nullptr) {
        free_keys(*list);
        lst_freestorage(&(*list)->insurance);
        wn_free(*list);
        *list = nullptr;
    }
}

// A handle whose window is already gone is only reset.
void delete_window(std::uint16_t* h) {
    if (wn_window(*h) != nullptr) {
        wn_delw(*h);
    }
    *h = NO_WINDOW;
}

void free_list(list_question* q) {
    free_record(&q->list_ptr);
    delete_window(&q->list_handle);
}

// A pull-down's marks are the library's too.
void free_pulldown(multi_choice* q) {
    // This must come before free_record, which drops the record without freeing its marks.
    if (q->list_ptr != nullptr && q->list_ptr->selections != nullptr) {
        wn_free(q->list_ptr->selections);
    }
    free_record(&q->list_ptr);
    delete_window(&q->aux_handle);
}

} // namespace

void db_freelists(dialog_box* db) {
    // The 8-bit index cannot wrap round: db_count is at most 255, so db_question gives null for
    // 255 at the latest.
    for (std::uint8_t i = 0; db_question(db, i) != nullptr; ++i) {
        void* q = db_question(db, i);
        if (db_qtype(q) == LIST_QUESTION) {
            free_list(static_cast<list_question*>(q));
        } else if (db_qtype(q) == MULTI_CHOICE) {
            free_pulldown(static_cast<multi_choice*>(q));
        } else if (db_qtype(q) == FILL_IN_LIST) {
            delete_window(&static_cast<fill_in_list*>(q)->list_handle); // its list goes when it closes
        }
    }
}
