#include "input/input.h"
#include "list/list.h"
#include "list/lstparts.h"
#include "window/window.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

enum : std::uint8_t { HORIZONTAL = 1, VERTICAL = 2, DRAG_SET = 4 };

bool held(std::int16_t click) { return click == PRESS || click == HOLDING; }

// Words go in front of the queue so that the run loop reads them in the order given.
void send(std::initializer_list<std::uint16_t> words) {
    for (auto word = std::rbegin(words); word != std::rend(words); ++word) {
        db_priority(*word);
    }
}

// One mouse action on the list's window; x and y hold its cell once converted.
struct list_action {
    list_rec* list;
    std::int16_t click;
    std::uint16_t* x;
    std::uint16_t* y;
    std::int16_t* timeout;
    std::int16_t sensitivity;
    std::int16_t drag_timeout;
};

// The next report of a drag. An action that fits no class leaves the cell alone: the
// position the click reader has then may be none at all.
bool next_step(list_action& a) {
    *a.timeout = a.drag_timeout;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    a.click = ms_click(1, *a.timeout, &x, &y);
    if (a.click == 0) {
        return false;
    }
    kb_convertcoords(&x, &y);
    *a.x = x;
    *a.y = y;
    return true;
}

template <typename Step>
void follow(list_action& a, Step step) {
    while (held(a.click) && next_step(a)) {
        step();
    }
    *a.timeout = a.sensitivity;
}

// The frame shows the drag set from the grab to the release, even where nothing may move.
template <typename Step>
void frame_drag(list_action& a, bool allowed, Step step) {
    const std::uint16_t h = a.list->handle;
    const std::uint8_t* saved = wdw[h]->boxchars;
    wn_chgbord(h, box_sets[DRAG_SET]);
    if (allowed) {
        follow(a, step);
    }
    *a.timeout = a.sensitivity;
    wn_chgbord(h, saved);
}

// The bars the list's tile needs at its new size, with thumbs on them.
void fit_scroll_bars(const list_rec* list) {
    const window_rec& w = *lst_window(list);
    const tile_rec& tile = *lst_tile(list);
    const auto bars = static_cast<std::uint8_t>((tile.virtual_rows > tile.rows ? VERTICAL : 0) |
                                                (tile.virtual_columns > w.columns ? HORIZONTAL : 0));
    if (tile.scroll_bars != bars) {
        wn_togscroll(list->handle, list->tile_handle, bars);
    }
    if (tile.thumbs != bars) {
        wn_togthumb(list->handle, list->tile_handle, bars);
    }
    wn_sync_tw_to_vs(list->handle, list->tile_handle);
}

// Puts the right edge on the pointer's column and the bottom edge on its row, each only
// where asked.
void size_drag(list_action& a, bool columns, bool rows) {
    frame_drag(a, a.list->size_ok != 0, [&] {
        const window_rec& w = *lst_window(a.list);
        const int dx = columns ? *a.x - w.columns - w.physical_x - 1 : 0;
        const int dy = rows ? *a.y - w.rows - w.physical_y - 1 : 0;
        wn_sizet(a.list->handle, w.last_tile, clamp16(dx), clamp16(dy));
        fit_scroll_bars(a.list);
    });
}

void move_drag(list_action& a) {
    frame_drag(a, a.list->move_ok != 0,
               [&] { wn_locatew(a.list->handle, static_cast<std::int16_t>(*a.x), static_cast<std::int16_t>(*a.y)); });
}

// The thumb on the pointer's cell of its track; a pointer before the track counts as its
// first cell.
void thumb_to_pointer(const list_action& a, bool horizontal) {
    const window_rec& w = *lst_window(a.list);
    if (horizontal) {
        wn_setthumbs(a.list->handle, a.list->tile_handle, clamp16(std::max(0, *a.x - w.physical_x - 2)), -1);
    } else {
        wn_setthumbs(a.list->handle, a.list->tile_handle, -1, clamp16(std::max(0, *a.y - w.physical_y - 2)));
    }
    wn_sync_vs_to_tw(a.list->handle, a.list->tile_handle);
}

void thumb_drag(list_action& a, bool horizontal) {
    follow(a, [&] { thumb_to_pointer(a, horizontal); });
}

bool hthumb_shown(const tile_rec& tile) { return (tile.thumbs & HORIZONTAL) != 0 && tile.name == nullptr; }
bool vthumb_shown(const tile_rec& tile) { return (tile.thumbs & VERTICAL) != 0; }

void scroll(const list_action& a, std::uint16_t code) {
    if (a.click != RELEASE) {
        send({code});
    }
}

// A click on an item positions on it first, then marks or confirms it.
void on_item(const list_action& a) {
    const list_rec* list = a.list;
    const int column = (*a.x - 1) / std::max<int>(1, lst_itemwidth(list));
    const auto item = static_cast<std::uint16_t>(column * lst_gridrows(list) + *a.y - 1);
    const bool confirms = a.click == DOUBLE_CLICK || a.click == RELEASE;
    if (list->list_type == SELECT_ONE) {
        if (confirms || a.click == CLICK) {
            send({POSITION, item, confirms ? DESCEND : PRESS_BUTTON});
        } else {
            send({POSITION, item});
        }
    } else if (list->list_type == SELECT_MANY) {
        if (confirms) {
            send({DESCEND});
        } else if (a.click == CLICK) {
            send({POSITION, item, PRESS_BUTTON});
        } else {
            send({POSITION, item});
        }
    }
}

void on_region(list_action& a, std::int16_t region) {
    const tile_rec& tile = *lst_tile(a.list);
    switch (region) {
    case ON_TOP_LEFT: move_drag(a); break;
    case ON_BOTTOM_RIGHT: size_drag(a, true, true); break;
    case ON_DIVIDER:
        if (hthumb_shown(tile)) {
            thumb_to_pointer(a, true);
        } else {
            size_drag(a, false, true);
        }
        break;
    case ON_RIGHT_BORDER:
        if (vthumb_shown(tile)) {
            thumb_to_pointer(a, false);
        } else {
            size_drag(a, true, false);
        }
        break;
    case ON_UP_ARROW: scroll(a, SCROLL_UP); break;
    case ON_DOWN_ARROW: scroll(a, SCROLL_DN); break;
    case ON_LEFT_ARROW: scroll(a, SCROLL_LT); break;
    case ON_RIGHT_ARROW: scroll(a, SCROLL_RT); break;
    case ON_VTHUMB: thumb_drag(a, false); break;
    case ON_HTHUMB: thumb_drag(a, true); break;
    case ON_INTERIOR: on_item(a); break;
    default: break;
    }
}

// Outside the list a click or press hands the action on to whoever runs the list; a
// release or hold above the list does too, and a hold beside its top row or below it
// scrolls it.
void outside(const list_rec* list, std::int16_t click) {
    std::uint16_t x = prev_x;
    std::uint16_t y = prev_y;
    kb_convertcoords(&x, &y);
    const int row = y;
    const int top = lst_window(list)->physical_y;
    const int rows = lst_tile(list)->rows;
    if (click == DOUBLE_CLICK || click == CLICK || click == PRESS || row < top) {
        send({MOUSE_CONFIRM});
    } else if (click == HOLDING && row == top) {
        send({SCROLL_UP});
    } else if (click == HOLDING && row > top + rows) {
        send({SCROLL_DN});
    }
}

} // namespace

// x and y come in as driver coordinates and go out as the action's screen cell, or its
// virtual cell inside the list's tile. An action that fits no class does nothing.
std::int16_t lst_interpmouse(list_rec* list, std::int16_t click, std::uint16_t* x, std::uint16_t* y,
                             std::int16_t* timeout, std::int16_t sensitivity, std::int16_t drag_timeout) {
    *timeout = click == HOLDING ? drag_timeout : sensitivity;
    kb_convertcoords(x, y);
    std::uint16_t h = NO_WINDOW;
    std::uint8_t t = 0;
    const std::int16_t region = wn_whereon(&h, &t, x, y);
    if (click < DOUBLE_CLICK || click > HOLDING || lst_tile(list) == nullptr) {
        return 0;
    }
    if (h != list->handle || t != list->tile_handle) {
        outside(list, click);
        return 0;
    }
    list_action a{list, click, x, y, timeout, sensitivity, drag_timeout};
    on_region(a, region);
    return 0;
}
