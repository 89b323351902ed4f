#include "input/input.h"
#include "records/dialog.h"

namespace {

std::uint8_t upper(std::uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 'a' + 'A') : c; }

// A shortcut matches by its whole key word, or by its character alone in either case.
// A shortcut of 0 is no shortcut.
bool shortcut_matches(std::uint16_t shortcut, std::uint16_t key_upper, std::uint8_t c) {
    if (shortcut == 0)
        return false;
    return key_upper == shortcut || (c != 0 && upper(c) == upper(static_cast<std::uint8_t>(shortcut)));
}

bool claims(void* question, std::uint16_t key_upper, std::uint8_t c) {
    const question_head* head = db_qhead(question);
    switch (db_qtype(question)) {
    case BUTTON:
        return shortcut_matches(head->hot_key, key_upper, c) ||
               shortcut_matches(static_cast<button*>(question)->click_key, key_upper, c);
    case FILL_IN:
    case MULTI_CHOICE:
    case FILL_IN_LIST:
    case LIST_QUESTION:
    case RADIO: return shortcut_matches(head->hot_key, key_upper, c);
    default: return false; // titles, window questions and unknown types take no shortcut
    }
}

std::uint8_t count_questions(const dialog_box* db) {
    std::uint8_t n = 0;
    while (n < 255 && db->questions[n])
        ++n;
    return n;
}

bool current_button_operates(const dialog_box* db, std::uint8_t n, std::uint16_t key_upper) {
    if (db->id_select >= n || db_qtype(db->questions[db->id_select]) != BUTTON || !db->available[db->id_select])
        return false;
    return key_upper == static_cast<std::uint16_t>(db->cmds[PRESS_BUTTON - 1]) ||
           key_upper == static_cast<std::uint16_t>(db->cmds[CONFIRM - 1]);
}

} // namespace

// Which question claims a key: on the current button its own Space and Enter, otherwise
// the questions after the current one in turn, wrapping, the current one last. A button
// takes the key and leaves its press_key in its place; any other question consumes it.
std::int16_t db_touchbuttonk(dialog_box* db, std::uint16_t* key, std::int16_t* value, std::uint8_t* index,
                             std::uint8_t* button_matched) {
    if (!key || !db || !db->questions)
        return 0;
    const auto c = static_cast<std::uint8_t>(*key);
    const auto key_upper = static_cast<std::uint16_t>((*key & 0xFF00) | upper(c));
    const std::uint8_t n = count_questions(db);
    int found = -1;
    if (current_button_operates(db, n, key_upper))
        found = db->id_select;
    for (int step = 1; found < 0 && step <= n; ++step) {
        const int i = (db->id_select + step) % n;
        if (db->available[i] && claims(db->questions[i], key_upper, c))
            found = i;
    }
    if (found < 0)
        return 0;
    const auto i = static_cast<std::uint8_t>(found);
    if (index)
        *index = i;
    if (db_qtype(db->questions[i]) != BUTTON) {
        *key = 0;
        if (value)
            *value = 0;
        return 1;
    }
    const auto* b = static_cast<const button*>(db->questions[i]);
    *key = b->press_key;
    if (value)
        *value = b->value;
    if (button_matched)
        *button_matched = 1;
    return 1;
}
