// windows: overlapping framed windows with tiles and scroll bars, moved, sized, zoomed,
// scrolled, hidden and raised from the keyboard. The legend at the bottom lists the keys;
// its last row says which window and tile are active. q or Esc quits.

#include "input/input.h"
#include "records/keys.h"
#include "screen/screen.h"
#include "window/window.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

enum : std::int16_t { BLACK = 0, BLUE = 1, GREEN = 2, CYAN = 3, BROWN = 6, GREY = 7, YELLOW = 14, WHITE = 15 };

constexpr int demo_count = 3;

struct demo_state {
    std::uint16_t legend = NO_WINDOW;
    std::uint16_t windows[demo_count] = {NO_WINDOW, NO_WINDOW, NO_WINDOW};
    std::vector<std::uint16_t> hidden; // most recently hidden last
    std::string message;
};

void fill_editor(std::uint16_t h) {
    static const char* const words[] = {
        "Windows overlap in the order of the stacking list.",
        "The active window is always drawn on top of the others.",
        "Each tile is a view onto a virtual screen larger than itself.",
        "Scroll the view and the thumbs on the scroll bars follow.",
        "Zoom the active window to the whole screen and back again.",
    };
    char line[80];
    for (int row = 1; row <= 100; ++row) {
        std::snprintf(line, sizeof line, "%03d  %s", row, words[(row - 1) % 5]);
        vs_puts(h, 0, 1, static_cast<std::int16_t>(row), 90, row % 10 == 0 ? YELLOW : GREY, BLUE, line);
    }
}

void fill_table(std::uint16_t h) {
    char cell[16];
    for (int row = 1; row <= 40; ++row) {
        for (int column = 0; column < 12; ++column) {
            std::snprintf(cell, sizeof cell, " r%02d c%02d  ", row, column + 1);
            vs_puts(h, 0, static_cast<std::int16_t>(column * 10 + 1), static_cast<std::int16_t>(row), 10,
                    column % 2 == 0 ? BLACK : BLUE, column % 2 == 0 ? CYAN : GREY, cell);
        }
    }
}

void fill_notes(std::uint16_t h) {
    static const char* const lines[] = {
        "Tab brings the next window",
        "to the top and makes it the",
        "active one.",
        "",
        "h hides the active window,",
        "u shows it again.",
        "",
        "t moves to the next tile,",
        "o splits the active tile,",
        "c closes it.",
        "",
        "z zooms and unzooms.",
    };
    std::int16_t row = 1;
    for (const char* text : lines) {
        vs_puts(h, 0, 1, row++, 30, BLACK, GREEN, text);
    }
}

// The legend is a frameless window along the bottom three rows, opened first so that it
// lies under every other window.
std::uint16_t make_legend() {
    std::int16_t h = wn_createw(3, 80, 1, 23, 1, 1, 1, 78, 0, 0, nullptr, nullptr);
    vs_puts(h, 0, 1, 1, 80, BLACK, GREY,
            " Arrows move  Ctrl-Left/Right width  PgUp/PgDn height  i j k l scroll  z zoom");
    vs_puts(h, 0, 1, 2, 80, BLACK, GREY,
            " Tab raise next  h hide  u unhide  t next tile  o split  c close tile  q quit");
    wn_openw(static_cast<std::uint16_t>(h));
    return static_cast<std::uint16_t>(h);
}

std::uint16_t make_editor() {
    std::int16_t h = wn_createw(100, 90, 3, 2, 1, 1, 13, 44, 0, 5, "Editor", "upper view");
    fill_editor(static_cast<std::uint16_t>(h));
    // A second view of the same text below the first.
    std::int16_t lower = wn_copyt(static_cast<std::uint16_t>(h), 0, static_cast<std::uint16_t>(h));
    wn_namet(static_cast<std::uint16_t>(h), static_cast<std::uint8_t>(lower), nullptr);
    wn_openabst(static_cast<std::uint16_t>(h), static_cast<std::uint8_t>(lower), 5);
    wn_locatevs(static_cast<std::uint16_t>(h), static_cast<std::uint8_t>(lower), 1, 50);
    return static_cast<std::uint16_t>(h);
}

std::uint16_t make_table() {
    std::int16_t h = wn_createw(40, 120, 36, 5, 1, 1, 10, 38, 0, 5, "Table", nullptr);
    fill_table(static_cast<std::uint16_t>(h));
    return static_cast<std::uint16_t>(h);
}

std::uint16_t make_notes() {
    std::int16_t h = wn_createw(12, 30, 52, 12, 1, 1, 7, 26, 0, 5, "Notes", "read me");
    fill_notes(static_cast<std::uint16_t>(h));
    return static_cast<std::uint16_t>(h);
}

int demo_index(const demo_state& s, std::uint16_t h) {
    for (int i = 0; i < demo_count; ++i) {
        if (s.windows[i] == h) {
            return i;
        }
    }
    return -1;
}

// The active demo window, or null when every one is hidden.
window_rec* active_demo(const demo_state& s) {
    window_rec* w = wn_window(active_wdw);
    return w != nullptr && w->hidden == 0 && demo_index(s, active_wdw) >= 0 ? w : nullptr;
}

// Hiding may pass the activation to the legend or to a hidden window: the topmost shown
// demo window takes it instead.
void activate_topmost(const demo_state& s) {
    if (active_demo(s) != nullptr) {
        return;
    }
    for (std::uint16_t h = last_wdw; h != NO_WINDOW; h = wdw[h]->prev_wdw) {
        if (demo_index(s, h) >= 0 && wdw[h]->hidden == 0) {
            wn_openw(h);
            return;
        }
    }
}

void raise_next(demo_state& s) {
    int next = (demo_index(s, active_wdw) + 1) % demo_count;
    for (auto it = s.hidden.begin(); it != s.hidden.end(); ++it) {
        if (*it == s.windows[next]) {
            s.hidden.erase(it);
            break;
        }
    }
    wn_openw(s.windows[next]);
}

void hide_active(demo_state& s) {
    if (active_demo(s) == nullptr) {
        return;
    }
    s.hidden.push_back(active_wdw);
    wn_hidew(active_wdw);
    activate_topmost(s);
}

void unhide(demo_state& s) {
    if (s.hidden.empty()) {
        s.message = "nothing is hidden";
        return;
    }
    std::uint16_t h = s.hidden.back();
    s.hidden.pop_back();
    wn_openw(h);
}

std::uint8_t next_tile(const window_rec& w) {
    std::uint8_t next = w.tile[w.active_tile]->next_tile;
    return next != NO_TILE ? next : w.first_tile;
}

// Splitting reuses a closed tile, or makes a new view of the active tile. It splits the
// tile as it is unzoomed, so the zoom is undone before the tile is measured.
void split(demo_state& s, std::uint16_t h, window_rec& w) {
    wn_unzoom_of(h);
    if (w.tile[w.active_tile]->rows < 3) {
        s.message = "the active tile is too small to split";
        return;
    }
    std::int16_t closed = -1;
    for (std::uint8_t t = 0; t < MAX_TILES && closed < 0; ++t) {
        if (w.tile[t] != nullptr && w.tile[t]->closed != 0) {
            closed = t;
        }
    }
    if (closed < 0) {
        if (wn_nexttile(h) == NO_TILE) {
            s.message = "no more tiles";
            return;
        }
        closed = wn_copyt(h, w.active_tile, h);
        wn_namet(h, static_cast<std::uint8_t>(closed), nullptr);
    }
    wn_opent(h, static_cast<std::uint8_t>(closed));
}

void close_tile(demo_state& s, std::uint16_t h, window_rec& w) {
    if (w.first_tile == w.last_tile) {
        s.message = "the last tile stays open";
        return;
    }
    wn_closet(h, w.active_tile);
}

void scroll(std::uint16_t h, const window_rec& w, std::int16_t dx, std::int16_t dy) {
    wn_scrollvs(h, w.active_tile, dx, dy);
    wn_sync_tw_to_vs(h, w.active_tile);
}

void size(std::uint16_t h, const window_rec& w, std::int16_t dx, std::int16_t dy) {
    wn_sizet(h, w.active_tile, dx, dy);
    wn_sync_tw_to_vs(h, w.active_tile);
}

// One key on the active window. Returns false for the keys that quit.
bool act(demo_state& s, std::uint16_t key) {
    char letter = static_cast<char>(key & 0xFF);
    if (key == KEY_ESC || letter == 'q') {
        return false;
    }
    if (key == KEY_TAB) {
        raise_next(s);
        return true;
    }
    if (letter == 'u') {
        unhide(s);
        return true;
    }
    window_rec* w = active_demo(s);
    if (w == nullptr) {
        s.message = "every window is hidden: u shows one again";
        return true;
    }
    std::uint16_t h = active_wdw;
    switch (key) {
    case KEY_UP: wn_movew(h, 0, -1); return true;
    case KEY_DOWN: wn_movew(h, 0, 1); return true;
    case KEY_LEFT: wn_movew(h, -1, 0); return true;
    case KEY_RIGHT: wn_movew(h, 1, 0); return true;
    case KEY_CTRL_LEFT: size(h, *w, -1, 0); return true;
    case KEY_CTRL_RIGHT: size(h, *w, 1, 0); return true;
    case KEY_PGUP: size(h, *w, 0, -1); return true;
    case KEY_PGDN: size(h, *w, 0, 1); return true;
    default: break;
    }
    switch (letter) {
    case 'i': scroll(h, *w, 0, -1); break;
    case 'k': scroll(h, *w, 0, 1); break;
    case 'j': scroll(h, *w, -1, 0); break;
    case 'l': scroll(h, *w, 1, 0); break;
    case 'z': wn_zoomw(); break;
    case 'h': hide_active(s); break;
    case 't': wn_actt(h, next_tile(*w)); break;
    case 'o': split(s, h, *w); break;
    case 'c': close_tile(s, h, *w); break;
    default: s.message = "that key does nothing here"; break;
    }
    return true;
}

int open_tiles(const window_rec& w) {
    int count = 0;
    for (std::uint8_t t = w.first_tile; t != NO_TILE && count < MAX_TILES; t = w.tile[t]->next_tile) {
        ++count;
    }
    return count;
}

// The last row tells what a refused key was refused for, or else the active window's
// state; both would not fit the row together.
void show_status(demo_state& s) {
    char line[120];
    const window_rec* w = active_demo(s);
    if (!s.message.empty()) {
        std::snprintf(line, sizeof line, " %s", s.message.c_str());
    } else if (w == nullptr) {
        std::snprintf(line, sizeof line, " No window is shown");
    } else {
        const tile_rec& t = *w->tile[w->active_tile];
        std::snprintf(line, sizeof line, " Active: %s  at %d,%d  size %dx%d  tile %d of %d, %d rows  view %d,%d%s",
                      w->name, w->physical_x, w->physical_y, w->columns, w->rows, w->active_tile, open_tiles(*w),
                      t.rows, t.virtual_x, t.virtual_y, zoomed != 0 ? "  zoomed" : "");
    }
    vs_puts(s.legend, 0, 1, 3, 80, WHITE, BROWN, line);
    s.message.clear();
}

// Field output keeps its work buffer for the rest of the program once it has written a
// field; it is taken here, so that the count at the end shows only what the windows left.
std::int16_t blocks_in_use() {
    std::int16_t h = wn_createw(1, 1, 1, 1, 1, 1, 1, 1, 0, 0, nullptr, nullptr);
    vs_puts(static_cast<std::uint16_t>(h), 0, 1, 1, 1, BLACK, GREY, " ");
    wn_delw(static_cast<std::uint16_t>(h));
    return alloc_count;
}

} // namespace

int main() {
    if (wn_init() != 0) {
        std::fputs("windows: not enough memory for the screen\n", stderr);
        return 1;
    }
    v_cursoroff();
    std::int16_t blocks = blocks_in_use();
    demo_state s;
    s.legend = make_legend();
    s.windows[0] = make_editor();
    s.windows[1] = make_table();
    s.windows[2] = make_notes();
    for (std::uint16_t h : s.windows) {
        wn_openw(h);
    }
    show_status(s);
    while (act(s, kb_getkey())) {
        show_status(s);
    }
    if (zoomed != 0) {
        wn_zoomw();
    }
    for (std::uint16_t h : s.windows) {
        wn_delw(h);
    }
    wn_delw(s.legend);
    v_cursoron();
    // Every window is gone, and everything they held should be too.
    if (alloc_count != blocks) {
        std::fprintf(stderr, "windows: %d blocks left allocated\n", alloc_count - blocks);
        return 2;
    }
    return 0;
}
