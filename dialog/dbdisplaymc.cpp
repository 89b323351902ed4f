#include "dialog/dbparts.h"
#include "dialog/dialog.h"
#include "records/window.h"
#include "screen/screen.h"

#include <algorithm>
#include <cstring>

namespace {

// The response shown: the menu's text, the chosen response, or "Empty List" when there is
// nothing to choose from. An offset outside the responses shows an empty field.
const char* shown_text(const multi_choice* q) {
    if (q->response_mask != nullptr) {
        return q->response_mask;
    }
    if (q->response_list == nullptr || q->response_list[0] == nullptr) {
        return "Empty List";
    }
    for (std::int16_t i = 0; q->response_list[i] != nullptr; ++i) {
        if (i == q->response_offset) {
            return q->response_list[i];
        }
    }
    return "";
}

} // namespace

// A centred title wider than the window starts at the first column and is cut at the
// virtual screen's edge.
std::int16_t db_display_title(dialog_box* db, title* q) {
    const char* text = q->text != nullptr ? q->text : "";
    const auto length = static_cast<std::int16_t>(std::min<std::size_t>(std::strlen(text), 0x7FFF));
    std::int16_t x = q->x;
    if (q->centred != 0) {
        const window_rec* w = wn_window(db->handle);
        const std::int16_t columns = w != nullptr ? w->columns : 0;
        x = static_cast<std::int16_t>(length <= columns ? (columns - length) / 2 + 1 : 1);
    }
    db_puts(db, q->tile_handle, x, q->y, length, db_colorpair(db, PAIR_TITLE), text);
    return 0;
}

// A menu (a response mask) shows its text with no label or frame, its hot letter marked
// while it is available and not current.
std::int16_t db_display_mc(dialog_box* db, multi_choice* q, bool current, bool available) {
    const bool menu = q->response_mask != nullptr;
    const std::uint8_t t = q->head.tile_handle;
    const db_pair label = db_colorpair(db, PAIR_LABEL);
    const db_pair state = db_statepair(db, current, available);
    if (q->first_display != 0 && !menu) {
        db_putsmarkup(db, t, q->head.label_x, q->head.label_y, vs_markuplen(q->head.label), label,
                      available ? db_colorpair(db, PAIR_HOT) : label, q->head.label);
    }
    const db_pair hot = menu && available && !current ? db_colorpair(db, PAIR_HOT) : state;
    db_putsmarkup(db, t, q->responsex, q->responsey, q->response_width, state, hot, shown_text(q));
    if (q->first_display != 0 && !menu) {
        db_box(db, t, static_cast<std::int16_t>(q->responsex - 1), static_cast<std::int16_t>(q->responsey - 1), 1,
               q->response_width, 5, db->chars->mc_box, label);
    }
    if (current) {
        force_cur(db->handle, t, q->responsex, q->responsey);
    }
    q->first_display = 0;
    return 0;
}
