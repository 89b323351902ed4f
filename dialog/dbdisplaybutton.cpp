#include "dialog/dbparts.h"
#include "dialog/dialog.h"
#include "screen/screen.h"

#include <algorithm>
#include <cstring>

// A framed button keeps its caption inside the frame, one cell in from its corner; the
// frame takes the current colours while the button is current.
std::int16_t db_display_button(dialog_box* db, button* q, bool current, bool available) {
    const question_head& head = q->head;
    const std::int16_t length = vs_markuplen(head.label);
    const db_pair state = db_statepair(db, current, available);
    const bool framed = q->frame_kind != 0 && q->frame_chars != nullptr;
    std::int16_t x = head.label_x;
    std::int16_t y = head.label_y;
    db_pair hot = state;
    if (framed) {
        db_box(db, head.tile_handle, x, y, 1, length, q->frame_kind, q->frame_chars,
               db_colorpair(db, current ? PAIR_CURRENT : PAIR_LABEL));
        ++x;
        ++y;
        if (available && !current) {
            hot = db_colorpair(db, PAIR_HOT);
        }
    } else if (available && current) {
        hot = db_colorpair(db, PAIR_HOT);
    }
    db_putsmarkup(db, head.tile_handle, x, y, length, state, hot, head.label);
    if (current) {
        force_cur(db->handle, head.tile_handle, x, y);
    }
    return 0;
}

// The mark, then the label after the wider of the two marks. The label's count is its
// length in bytes, so it is followed by a blank cell for every markup character.
std::int16_t db_display_r(dialog_box* db, radio* q, bool current, bool available) {
    const question_head& head = q->head;
    const db_chars* chars = db->chars;
    const char* on = q->group != 0 ? chars->radio_on : chars->check_on;
    const char* off = q->group != 0 ? chars->radio_off : chars->check_off;
    on = on != nullptr ? on : "";
    off = off != nullptr ? off : "";
    const auto width = static_cast<std::int16_t>(std::max(std::strlen(on), std::strlen(off)));
    const db_pair label = db_colorpair(db, PAIR_LABEL);
    if (head.label != nullptr) {
        db_putsmarkup(db, head.tile_handle, static_cast<std::int16_t>(head.label_x + width), head.label_y,
                      static_cast<std::int16_t>(std::min<std::size_t>(std::strlen(head.label), 0x7FFF)), label,
                      available ? db_colorpair(db, PAIR_HOT) : label, head.label);
    }
    const char* mark = q->state != 0 ? on : off;
    db_puts(db, head.tile_handle, head.label_x, head.label_y, static_cast<std::int16_t>(std::strlen(mark)),
            db_statepair(db, current, available), mark);
    if (current) {
        force_cur(db->handle, head.tile_handle, static_cast<std::int16_t>(head.label_x + 1), head.label_y);
    }
    return 0;
}
