// A dialog window that the mouse moves and sizes, with a status row that move_fn and
// size_fn write; q ends it. The run loop's mouse handling, without the run loop.
#include "dialog/dbmouse.h"
#include "input/input.h"
#include "window/window.h"

#include <cstdio>

namespace {

std::uint16_t status = NO_WINDOW;

void show_place(dialog_box* db) {
    const window_rec* w = wdw[db->handle];
    char line[80];
    std::snprintf(line, sizeof line, "at %d,%d size %dx%d", w->physical_x, w->physical_y, w->columns, w->rows);
    vs_puts(status, 0, 1, 1, 78, 7, 0, line);
}

} // namespace

int main() {
    if (wn_init() != 0) {
        return 1;
    }
    std::uint16_t ring[256] = {};
    std::uint8_t head = 0;
    std::uint8_t tail = 0;
    db_switchqueue(&head, &tail, ring);
    status = static_cast<std::uint16_t>(wn_createw(1, 78, 1, 25, 1, 1, 1, 78, 0, 0, nullptr, nullptr));
    const auto h = static_cast<std::uint16_t>(wn_createw(30, 60, 10, 3, 1, 1, 6, 20, 0, 5, "Drag", nullptr));
    wn_chgbord(h, box_sets[1]);
    wn_togscroll(h, 0, 0);
    wn_openw(status);
    wn_openw(h);
    dialog_box db{.handle = h, .size_fn = show_place, .move_fn = show_place, .size_ok = 1};
    show_place(&db);
    for (;;) {
        const std::uint16_t event = get_event(nullptr);
        if (event != MOUSE_EVENT) {
            if ((event & 0xFF) == 'q') {
                break;
            }
            continue;
        }
        std::uint16_t x = prev_x;
        std::uint16_t y = prev_y;
        db_interpmouse(&db, prev_click, &x, &y, &mouse_timeout);
        db_flushqueue();
    }
    wn_delw(h);
    wn_delw(status);
    return 0;
}
