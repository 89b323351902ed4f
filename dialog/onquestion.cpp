#include "dialog/dbmouse.h"
#include "records/window.h"
#include "screen/screen.h"

#include <algorithm>
#include <cstring>

namespace {

// A question's hit area in its tile's virtual cells, inclusive on every side.
struct hit_rect {
    int left, top, right, bottom;
};

bool contains(const hit_rect& r, int column, int row) {
    return column >= r.left && column <= r.right && row >= r.top && row <= r.bottom;
}

// An embedded window with its frame, placed with its frame at (x, y).
bool window_rect(std::int16_t x, std::int16_t y, std::uint16_t handle, hit_rect* r) {
    const window_rec* w = wn_window(handle);
    if (w == nullptr) {
        return false;
    }
    *r = {x, y, x + w->columns + 1, y + w->rows + 1};
    return true;
}

// A button takes its frame only when it is drawn with one.
hit_rect button_rect(const button& b) {
    const int f = b.frame_chars != nullptr && b.frame_kind != 0 ? 2 : 0;
    const int shown = vs_markuplen(b.head.label);
    return {b.head.label_x, b.head.label_y, b.head.label_x + shown + f - 1, b.head.label_y + f};
}

int mark_width(const char* on, const char* off) {
    return static_cast<int>(std::max(on != nullptr ? std::strlen(on) : 0, off != nullptr ? std::strlen(off) : 0));
}

// The mark and then the label, written after the wider of the two marks.
hit_rect radio_rect(const radio& q, const db_chars* chars) {
    int mark = 1;
    if (chars != nullptr) {
        mark = q.group != 0 ? mark_width(chars->radio_on, chars->radio_off)
                            : mark_width(chars->check_on, chars->check_off);
    }
    const int shown = vs_markuplen(q.head.label);
    return {q.head.label_x, q.head.label_y, q.head.label_x + mark + shown - 1, q.head.label_y};
}

// A list question's window is its list_handle, which its list_rec is given; before the
// list exists that window may be missing or not yet of the list's size, so nothing is hit.
bool list_rect(const list_question& q, hit_rect* r) {
    return q.list_ptr != nullptr && window_rect(q.x, q.y, q.list_handle, r);
}

// Fill-in fields take a cell on either side for their frame; a multiple choice takes the
// cell before its response.
bool rect_of(const dialog_box* db, void* question, hit_rect* r) {
    switch (db_qtype(question)) {
    case FILL_IN: {
        const auto* q = static_cast<const fill_in*>(question);
        *r = {q->x - 1, q->y, q->x + q->width, q->y};
        return true;
    }
    case MULTI_CHOICE: {
        const auto* q = static_cast<const multi_choice*>(question);
        *r = {q->responsex - 1, q->responsey, q->responsex + q->response_width - 1, q->responsey};
        return true;
    }
    case BUTTON: *r = button_rect(*static_cast<const button*>(question)); return true;
    case FILL_IN_LIST: {
        const auto* q = static_cast<const fill_in_list*>(question);
        *r = {q->x - 1, q->y, q->x + q->width, q->y};
        return true;
    }
    case LIST_QUESTION: return list_rect(*static_cast<const list_question*>(question), r);
    case WINDOW_QUESTION: {
        const auto* q = static_cast<const window_question*>(question);
        return window_rect(q->x, q->y, q->window, r);
    }
    case RADIO: *r = radio_rect(*static_cast<const radio*>(question), db->chars); return true;
    default: return false; // titles are never hit
    }
}

// Every question record, titles included, has its tile in the second byte.
std::uint8_t tile_of(const void* question) { return static_cast<const std::uint8_t*>(question)[1]; }

} // namespace

// Edge 1 is the hit area's left column, 2 its right column. An unavailable question is
// still found and reported, with 0.
std::int16_t db_onquestion(dialog_box* db, std::uint8_t* question, std::int16_t column, std::int16_t row,
                           std::uint8_t tile, std::uint8_t* edge) {
    if (db == nullptr || db->questions == nullptr) {
        return 0;
    }
    for (int i = 0; i < 255 && db->questions[i] != nullptr; ++i) {
        void* q = db->questions[i];
        hit_rect r{};
        if (tile_of(q) != tile || !rect_of(db, q, &r) || !contains(r, column, row)) {
            continue;
        }
        *question = static_cast<std::uint8_t>(i);
        *edge = column == r.left ? 1 : column == r.right ? 2 : 0;
        return db->available == nullptr || db->available[i] != 0 ? 1 : 0;
    }
    return 0;
}
