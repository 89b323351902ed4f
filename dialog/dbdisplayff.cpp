#include "dialog/dbparts.h"
#include "dialog/dialog.h"
#include "screen/screen.h"

#include <algorithm>
#include <cstring>

namespace {

// The label in the label colours, its hot letter in the hot colours while available.
void draw_label(dialog_box* db, const question_head& head, bool available) {
    const db_pair label = db_colorpair(db, PAIR_LABEL);
    db_putsmarkup(db, head.tile_handle, head.label_x, head.label_y, vs_markuplen(head.label), label,
                  available ? db_colorpair(db, PAIR_HOT) : label, head.label);
}

// A full frame in the label colours around a one-row field.
void draw_frame(dialog_box* db, std::uint8_t t, std::int16_t x, std::int16_t y, std::int16_t width,
                const std::uint8_t* boxchars) {
    db_box(db, t, static_cast<std::int16_t>(x - 1), static_cast<std::int16_t>(y - 1), 1, width, 5, boxchars,
           db_colorpair(db, PAIR_LABEL));
}

} // namespace

// While current, a long answer shows its end, so that the cell after the text, where the
// cursor goes, is in the field: "abcdefgh" in a width-5 field shows "efgh" and a blank.
std::int16_t db_display_ff(dialog_box* db, fill_in* q, bool current, bool available) {
    if (q->answer == nullptr) {
        q->answer = db_strdup(q->default_answer != nullptr ? q->default_answer : "");
        q->cursor = static_cast<std::int16_t>(q->answer != nullptr ? std::strlen(q->answer) : 0);
    }
    const char* text = q->answer != nullptr ? q->answer : "";
    const auto length = static_cast<std::int16_t>(std::min<std::size_t>(std::strlen(text), 0x7FFF));
    const std::uint8_t t = q->head.tile_handle;
    // A cursor beyond the text counts as at its end: never read past it.
    const std::int16_t cursor = std::clamp<std::int16_t>(q->cursor, 0, length);
    if (current && cursor > q->width) {
        text += cursor - q->width + 1;
    }
    if (q->first_display != 0) {
        draw_label(db, q->head, available);
    }
    const auto shown =
        static_cast<std::int16_t>(std::min<std::size_t>(std::strlen(text), std::max<std::int16_t>(q->width, 0)));
    db_puts(db, t, q->x, q->y, shown, db_statepair(db, current, available), text);
    if (shown < q->width) {
        db_puts(db, t, static_cast<std::int16_t>(q->x + shown), q->y, static_cast<std::int16_t>(q->width - shown),
                db_colorpair(db, available ? PAIR_IDLE : PAIR_IDLE_UNAVAILABLE), " ");
    }
    if (q->first_display != 0) {
        draw_frame(db, t, q->x, q->y, q->width, db->chars->ff_box);
    }
    if (current) {
        q->cursor = length;
        force_cur(db->handle, t, static_cast<std::int16_t>(q->x + shown), q->y);
    }
    q->first_display = 0;
    return 0;
}

// The answer always starts at its first character and fills the field in the state
// colours; the cursor waits at the field's first cell.
std::int16_t db_display_ffl(dialog_box* db, fill_in_list* q, bool current, bool available) {
    if (q->answer == nullptr) {
        q->answer = db_strdup(q->default_answer != nullptr ? q->default_answer : "");
    }
    const std::uint8_t t = q->head.tile_handle;
    if (q->first_display != 0) {
        draw_label(db, q->head, available);
    }
    db_puts(db, t, q->x, q->y, q->width, db_statepair(db, current, available), q->answer != nullptr ? q->answer : "");
    if (q->first_display != 0) {
        draw_frame(db, t, q->x, q->y, q->width, db->chars->ffl_box);
    }
    if (current) {
        force_cur(db->handle, t, q->x, q->y);
    }
    q->first_display = 0;
    return 0;
}
