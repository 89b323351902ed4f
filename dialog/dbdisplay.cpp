#include "dialog/dbparts.h"
#include "dialog/dialog.h"
#include "list/list.h"
#include "window/window.h"

namespace {

// The dialog's window from its window fields. The box set and scroll bars are the
// record's; a null box set keeps the window's default frame.
std::int16_t create_window(dialog_box* db) {
    std::int16_t h =
        wn_createw(static_cast<std::uint16_t>(db->virtual_rows), static_cast<std::uint16_t>(db->virtual_columns),
                   static_cast<std::uint16_t>(db->physical_x), static_cast<std::uint16_t>(db->physical_y),
                   static_cast<std::uint16_t>(db->virtual_x), static_cast<std::uint16_t>(db->virtual_y),
                   static_cast<std::uint16_t>(db->rows), static_cast<std::uint16_t>(db->columns), 0,
                   static_cast<std::uint16_t>(db->shading), db->major_head, db->minor_head);
    db->handle = static_cast<std::uint16_t>(h);
    if (h < 0) {
        return h;
    }
    if (db->boxchars != nullptr) {
        wn_chgbord(db->handle, db->boxchars);
    }
    wn_togscroll(db->handle, 0, db->scroll_bars);
    vs_clear(db->handle, 0, db->clear_fg, db->clear_bg);
    return 0;
}

} // namespace

// A window that cannot be created leaves its code in `handle` (so that the next display
// tries again) and nothing is drawn: every write would only report the bad handle.
std::int16_t db_display(dialog_box* db) {
    if (db == nullptr) {
        db_errorhandler(DB_NULL_POINTER, DB_NAME_DISPLAY);
        return DB_NULL_POINTER;
    }
    if (wn_window(db->handle) == nullptr) {
        std::int16_t code = create_window(db);
        if (code < 0) {
            return code;
        }
    }
    const std::uint8_t n = db_count(db);
    for (std::uint8_t i = 0; i < n; ++i) {
        db_displayq(db, i);
    }
    if (wdw[db->handle]->hidden != 0) {
        wn_openw(db->handle);
    }
    return 0;
}

std::int16_t db_displayq(dialog_box* db, std::uint8_t i) {
    void* q = db_question(db, i);
    if (q == nullptr) {
        return 0;
    }
    const bool current = i == db->id_select;
    const bool available = db_available(db, i);
    switch (db_qtype(q)) {
    case FILL_IN: return db_display_ff(db, static_cast<fill_in*>(q), current, available);
    case MULTI_CHOICE: return db_display_mc(db, static_cast<multi_choice*>(q), current, available);
    case TITLE: return db_display_title(db, static_cast<title*>(q));
    case BUTTON: return db_display_button(db, static_cast<button*>(q), current, available);
    case FILL_IN_LIST: return db_display_ffl(db, static_cast<fill_in_list*>(q), current, available);
    case LIST_QUESTION:
        db_listq(db, i, &static_cast<list_question*>(q)->selected, db_fullredraw != 0 ? 2 : 1);
        return 0;
    case WINDOW_QUESTION: return db_display_window(db, i);
    case RADIO: return db_display_r(db, static_cast<radio*>(q), current, available);
    default: return 0;
    }
}
