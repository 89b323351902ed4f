#include "dialog/dbparts.h"
#include "dialog/dialog.h"
#include "platform/platform.h"

namespace {

// Long enough for the flash to be seen: two ticks of the 18.2 Hz clock.
enum : std::uint32_t { FLASH_TICKS = 2 };

// The flash sleeps until its last tick is over (which also shows the screen on a
// terminal); a key typed ahead cuts it short.
void flash_pause() {
    const std::uint32_t start = pc_bios_ticks();
    while (pc_bios_ticks() - start < FLASH_TICKS && !pc_dos_keywaiting()) {
        pc_wait_until_tick(start + FLASH_TICKS - 1);
    }
}

void call_on_change(dialog_box* db, const question_head& head) {
    if (head.on_change != nullptr) {
        head.on_change(db);
    }
}

// The button shows it was pressed. When the move to it was refused it flashes in the
// current colours and goes back to idle, and the question that stays current keeps the
// cursor; its on_change still sees itself as current.
void flash(dialog_box* db, std::uint8_t index) {
    auto* b = static_cast<button*>(db->questions[index]);
    const bool available = db_available(db, index);
    if (db->id_select == index) {
        db_display_button(db, b, false, available);
        flash_pause();
        db_display_button(db, b, true, available);
        call_on_change(db, b->head);
        return;
    }
    db_display_button(db, b, true, available);
    flash_pause();
    db_display_button(db, b, false, available);
    db_displayq(db, db->id_select);
    const std::uint8_t current = db->id_select;
    db->id_select = index;
    call_on_change(db, b->head);
    db->id_select = current;
}

} // namespace

std::int16_t db_hotkey(dialog_box* db, std::uint16_t* word) {
    std::int16_t value = 0;
    std::uint8_t index = 0;
    std::uint8_t is_button = 0;
    if (db_touchbuttonk(db, word, &value, &index, &is_button) == 0) {
        return 0;
    }
    db_selectq(db, index);
    if (is_button != 0) {
        flash(db, index);
        return value;
    }
    void* q = db->questions[index];
    if (db_qtype(q) == MULTI_CHOICE) {
        db_priority(DESCEND);
    } else if (db_qtype(q) == RADIO && static_cast<radio*>(q)->group == 0) {
        db_priority(PRESS_BUTTON);
    }
    return 1;
}
