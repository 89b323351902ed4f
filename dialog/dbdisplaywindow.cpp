#include "dialog/dbparts.h"
#include "dialog/dialog.h"
#include "records/window.h"
#include "screen/screen.h"

// The embedded window is drawn into the dialog's tile at the question's place, its frame
// in the question's state colours. A question naming no window draws nothing.
std::int16_t db_display_window(dialog_box* db, std::uint8_t i) {
    auto* q = static_cast<window_question*>(db_question(db, i));
    window_rec* embedded = wn_window(q->window);
    if (embedded == nullptr) {
        return 0;
    }
    const bool current = i == db->id_select;
    const db_pair state = db_statepair(db, current, db_available(db, i));
    embedded->frame_attr = static_cast<std::uint8_t>((state.fg & 0x0F) + (state.bg & 0x0F) * 16);
    embedded->physical_x = q->x;
    embedded->physical_y = q->y;
    wn_drawinto(q->window, db->handle, q->head.tile_handle);
    if (current) {
        force_cur(db->handle, q->head.tile_handle, q->x, q->y);
    }
    return 0;
}
