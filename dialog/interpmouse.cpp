#include "dialog/dbmouse.h"
#include "input/input.h"
#include "screen/screen.h"
#include "window/window.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

enum : std::uint8_t { HORIZONTAL = 1, VERTICAL = 2, FULL_BOX = 5, SHADED_SET = 4 };

bool held(std::int16_t click) { return click == PRESS || click == HOLDING; }

// One mouse action on the dialog's window: x and y are the caller's, and hold the cell.
struct mouse_action {
    dialog_box* db;
    std::uint16_t h;
    std::uint8_t t;
    std::int16_t click;
    std::uint16_t* x;
    std::uint16_t* y;
    std::int16_t* timeout;
};

// Words go in front of the queue so that the run loop reads them in the order given.
void send(std::initializer_list<std::uint16_t> words) {
    for (auto word = std::rbegin(words); word != std::rend(words); ++word) {
        db_priority(*word);
    }
}

// The next step of a drag, its cell through x and y. A key or an action that fits no class
// (0) leaves the cell alone: the position ms_click has then may be none at all.
bool next_step(mouse_action& a) {
    *a.timeout = -1;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    a.click = ms_click(1, -1, &x, &y);
    if (a.click == 0) {
        return false;
    }
    kb_convertcoords(&x, &y);
    *a.x = x;
    *a.y = y;
    return true;
}

// Follows the pointer while the button stays down and the dialog allows it; the run loop's
// timeout is the drag's only while the button is down.
template <typename Allowed, typename Step>
void drag(mouse_action& a, Allowed allowed, Step step) {
    while (held(a.click) && allowed() && next_step(a)) {
        step();
    }
    *a.timeout = held(a.click) ? -1 : mouse_sensitivity;
}

// The frame shows the shaded set for as long as the drag lasts.
template <typename Body>
void with_shaded_frame(std::uint16_t h, Body body) {
    const std::uint8_t* saved = wdw[h]->boxchars;
    wn_chgbord(h, box_sets[SHADED_SET]);
    body();
    wn_chgbord(h, saved);
}

void drag_window(mouse_action& a) {
    with_shaded_frame(a.h, [&] {
        drag(
            a, [&] { return a.db->move_ok != 0; },
            [&] {
                wn_locatew(a.h, static_cast<std::int16_t>(*a.x), static_cast<std::int16_t>(*a.y));
                if (a.db->move_fn != nullptr) {
                    a.db->move_fn(a.db);
                }
            });
    });
}

// The bars a tile needs at its size, with thumbs on them, placed by its view.
void fit_scroll_bars(std::uint16_t h, std::uint8_t t) {
    const window_rec& w = *wdw[h];
    const tile_rec& tile = *w.tile[t];
    const std::uint8_t bars = static_cast<std::uint8_t>((tile.virtual_rows > tile.rows ? VERTICAL : 0) |
                                                        (tile.virtual_columns > w.columns ? HORIZONTAL : 0));
    if (tile.scroll_bars != bars) {
        wn_togscroll(h, t, bars);
    }
    if (tile.thumbs != bars) {
        wn_togthumb(h, t, bars);
    }
    wn_sync_tw_to_vs(h, t);
}

// Puts the window's right edge on the pointer's column and the tile's divider row (the
// bottom edge for the last tile) on its row, each only where asked. Grabbing a divider
// between two tiles moves that divider, not the bottom edge.
void size_step(mouse_action& a, bool columns, bool rows) {
    const window_rec& w = *wdw[a.h];
    const tile_rec& tile = *w.tile[a.t];
    const int dx = columns ? *a.x - (w.physical_x + w.columns + 1) : 0;
    const int dy = rows ? *a.y - (w.physical_y + tile.offset_y + tile.rows + 1) : 0;
    wn_sizet(a.h, a.t, clamp16(dx), clamp16(dy));
    fit_scroll_bars(a.h, a.t);
}

// However it ended (let go, refused by the dialog, broken off by a key), a size drag leaves
// the standing timeout: a button still held on a dialog that is not sized then reports at
// the usual pace instead of at the drag's.
void drag_size(mouse_action& a, bool columns, bool rows) {
    with_shaded_frame(a.h, [&] {
        drag(
            a, [&] { return a.db->size_ok != 0; }, [&] { size_step(a, columns, rows); });
    });
    *a.timeout = mouse_sensitivity;
    if (a.db->size_fn != nullptr) {
        a.db->size_fn(a.db);
    }
}

// Thumbs are drawn by the frame drawing's rules: a full box with scroll bars, the thumb's
// bit set and a track long enough; a tile name takes the horizontal track's row.
bool hthumb_drawn(const window_rec& w, const tile_rec& t) {
    return w.border == FULL_BOX && t.scroll_bars != 0 && (t.thumbs & HORIZONTAL) != 0 && w.columns > 2 &&
           t.name == nullptr;
}

bool vthumb_drawn(const window_rec& w, const tile_rec& t) {
    return w.border == FULL_BOX && t.scroll_bars != 0 && (t.thumbs & VERTICAL) != 0 && t.rows > 2;
}

// Puts a thumb on the pointer's cell of its track and the view where the thumb says. The
// track begins after the arrow, below the tile's own top row; a pointer before the track
// counts as its first cell, since a negative offset would leave the thumb where it was.
void thumb_to_pointer(const mouse_action& a, bool horizontal) {
    const window_rec& w = *wdw[a.h];
    const tile_rec& tile = *w.tile[a.t];
    if (horizontal) {
        wn_setthumbs(a.h, a.t, clamp16(std::max(0, *a.x - w.physical_x - 2)), -1);
    } else {
        wn_setthumbs(a.h, a.t, -1, clamp16(std::max(0, *a.y - w.physical_y - tile.offset_y - 2)));
    }
    wn_sync_vs_to_tw(a.h, a.t);
}

void drag_thumb(mouse_action& a, bool horizontal) {
    drag(
        a, [] { return true; }, [&] { thumb_to_pointer(a, horizontal); });
}

void scroll(const mouse_action& a, std::uint16_t code) {
    if (a.click != RELEASE) {
        send({code});
    }
}

// The frame: corners and edges drag, tracks jump their thumbs, arrows scroll.
void on_frame(mouse_action& a, std::int16_t region) {
    const window_rec& w = *wdw[a.h];
    const tile_rec& tile = *w.tile[a.t];
    switch (region) {
    case ON_TOP_LEFT: drag_window(a); break;
    case ON_BOTTOM_RIGHT: drag_size(a, true, true); break;
    case ON_DIVIDER:
        if (hthumb_drawn(w, tile)) {
            thumb_to_pointer(a, true);
        } else {
            drag_size(a, false, true);
        }
        break;
    case ON_RIGHT_BORDER:
        if (vthumb_drawn(w, tile)) {
            thumb_to_pointer(a, false);
        } else {
            drag_size(a, true, false);
        }
        break;
    case ON_UP_ARROW: scroll(a, SCROLL_UP); break;
    case ON_DOWN_ARROW: scroll(a, SCROLL_DN); break;
    case ON_LEFT_ARROW: scroll(a, SCROLL_LT); break;
    case ON_RIGHT_ARROW: scroll(a, SCROLL_RT); break;
    case ON_VTHUMB: drag_thumb(a, false); break;
    case ON_HTHUMB: drag_thumb(a, true); break;
    default: break;
    }
}

// Positioning on q: the run loop reads POSITION, q, then the code, if there is one.
void position(std::uint8_t q, std::uint16_t code = DO_NOTHING) {
    if (code == DO_NOTHING) {
        send({POSITION, q});
    } else {
        send({POSITION, q, code});
    }
}

void position_unless_current(const dialog_box* db, std::uint8_t q) {
    if (q != db->id_select) {
        position(q);
    }
}

// A key word with an ASCII code only is sent with a high byte of 1, so that it is not taken
// for an operation code.
std::uint16_t as_key(std::uint16_t key) { return key < 256 ? static_cast<std::uint16_t>(key + 256) : key; }

std::uint16_t multi_choice_code(std::int16_t click, std::uint8_t edge) {
    switch (click) {
    case DOUBLE_CLICK: return DESCEND;
    case CLICK: return PRESS_BUTTON;
    case HOLDING: return edge != 0 ? PRESS_BUTTON : DESCEND;
    default: return DO_NOTHING;
    }
}

// The button is made current before its key is sent: a key that several buttons share
// (Enter, say) would otherwise press whichever one the shortcut search finds, the current
// button first. A button without the key word an action sends (0 is no key) is only
// positioned on.
void press_key(std::uint8_t q, std::uint16_t key) {
    if (key == 0) {
        position(q);
    } else {
        position(q, as_key(key));
    }
}

void on_button(const dialog_box* db, std::uint8_t q, std::int16_t click) {
    const auto* b = static_cast<const button*>(db->questions[q]);
    switch (click) {
    case CLICK: press_key(q, b->click_key != 0 ? b->click_key : b->head.hot_key); break;
    case RELEASE: press_key(q, b->head.hot_key); break;
    case HOLDING:
        if (b->repeat != 0) {
            press_key(q, b->head.hot_key);
        } else {
            position_unless_current(db, q);
        }
        break;
    case PRESS: position(q); break;
    default: break;
    }
}

// Held reports on one fill-in field with list: the first starts the count, every later one
// on the same field opens its list. No question is counted before the first.
struct held_count {
    int question = -1;
    int count = 1;
};
held_count list_hold;

bool expand_on_hold(std::uint8_t q) {
    if (list_hold.question != q) {
        list_hold = {q, 1};
        return false;
    }
    if (++list_hold.count > 1) {
        list_hold.count = 1;
        return true;
    }
    return false;
}

std::uint16_t fill_in_list_code(std::uint8_t q, std::int16_t click, std::uint8_t edge) {
    if (click == CLICK && edge == 0) {
        return MOUSE_DESCEND;
    }
    if (click == DOUBLE_CLICK && edge == 0) {
        return EXPAND;
    }
    return click == HOLDING && expand_on_hold(q) ? EXPAND : DO_NOTHING;
}

// A radio without a hot key is made current, as its key would; a check box is also
// toggled, as its key would.
void on_radio(const dialog_box* db, std::uint8_t q, std::int16_t click) {
    const auto* r = static_cast<const radio*>(db->questions[q]);
    if (click == CLICK || click == RELEASE) {
        if (r->head.hot_key != 0) {
            send({as_key(r->head.hot_key)});
        } else {
            position(q, r->group == 0 ? PRESS_BUTTON : DO_NOTHING);
        }
    } else if (click == PRESS || click == HOLDING) {
        position_unless_current(db, q);
    }
}

void on_question(const dialog_box* db, std::uint8_t q, std::int16_t click, std::uint8_t edge) {
    switch (db_qtype(db->questions[q])) {
    case FILL_IN: position(q, (click == CLICK || click == RELEASE) && edge == 0 ? MOUSE_DESCEND : DO_NOTHING); break;
    case MULTI_CHOICE: position(q, multi_choice_code(click, edge)); break;
    case BUTTON: on_button(db, q, click); break;
    case FILL_IN_LIST: position(q, fill_in_list_code(q, click, edge)); break;
    case LIST_QUESTION:
    case WINDOW_QUESTION: position(q, MOUSE_DESCEND); break;
    case RADIO: on_radio(db, q, click); break;
    default: break;
    }
}

void on_interior(const mouse_action& a) {
    std::uint8_t q = 0;
    std::uint8_t edge = 0;
    if (db_onquestion(a.db, &q, static_cast<std::int16_t>(*a.x), static_cast<std::int16_t>(*a.y), a.t, &edge) == 0) {
        position(a.db->id_select);
        return;
    }
    on_question(a.db, q, a.click, edge);
}

} // namespace

// x and y come in as driver coordinates and go out as the action's screen cell, or its
// virtual cell when it was inside a tile. A press or hold drags at once, reading the
// mouse until the button is let go; everything else is queued for the run loop.
std::int16_t db_interpmouse(dialog_box* db, std::int16_t click, std::uint16_t* x, std::uint16_t* y,
                            std::int16_t* timeout) {
    *timeout = held(click) ? -1 : mouse_sensitivity;
    kb_convertcoords(x, y);
    std::uint16_t h = NO_WINDOW;
    std::uint8_t t = 0;
    const std::int16_t region = wn_whereon(&h, &t, x, y);
    if (click < DOUBLE_CLICK || click > HOLDING) {
        return 0;
    }
    if (h == NO_WINDOW || h != db->handle || wn_tile(wn_window(h), t) == nullptr) {
        if (click != RELEASE) {
            send({MOUSE_CONFIRM});
        }
        return 0;
    }
    wn_actt(h, t);
    mouse_action a{db, h, t, click, x, y, timeout};
    if (wdw[h]->border != 0) {
        on_frame(a, region);
    }
    if (region == ON_INTERIOR) {
        on_interior(a);
    }
    return 0;
}
