#include "screen/screen.h"
#include "viewer/helpfile.h"
#include "viewer/viewer.h"
#include "window/window.h"

#include <cstring>

const char* help_textfile = nullptr;
const char* help_indexfile = nullptr;
std::uint8_t help_depth = 0;

namespace {

enum : std::int16_t { GREY = 7, BLACK = 0, SEPARATOR_ROW = 16, LAST_ROW = 19, WIDTH = 60 };
enum : std::uint8_t { HORIZONTAL_LINE = 196, FULL_BOX = 5 };
enum : int { MAX_STARS = HELP_HISTORY - 1 };

// The window's name: the title for the nesting depth, then one star per history level
// beyond the first. Owned by the loop, so it has room for every star it may get.
struct window_name {
    char* text = nullptr;
    std::size_t length = 0;

    bool make(const char* title) {
        std::size_t n = std::strlen(title);
        text = static_cast<char*>(wn_malloc(static_cast<std::uint16_t>(n + MAX_STARS + 1)));
        if (text == nullptr) {
            return false;
        }
        std::memcpy(text, title, n + 1);
        length = n;
        return true;
    }
    void add_star(std::uint16_t h) {
        text[length++] = '*';
        text[length] = '\0';
        wn_draww(h);
    }
    void drop_last(std::uint16_t h) {
        if (length > 0) {
            text[--length] = '\0';
        }
        wn_draww(h);
    }
};

// Levels 1 to count lead up to the page shown; levels above count, up to total, are the
// pages left by going back, which Alt-Right walks again. Both share the 100 levels.
struct history {
    std::int16_t count = 0;
    std::int16_t total = 0;
    std::uint16_t nodes[HELP_HISTORY] = {};
    std::int16_t selections[HELP_HISTORY] = {};
};

std::uint16_t create_window(std::uint8_t depth, const char* name) {
    std::int16_t h = wn_createw(19, WIDTH, static_cast<std::uint16_t>(depth + 6), static_cast<std::uint16_t>(depth + 3),
                                1, 1, 19, WIDTH, 0, FULL_BOX, name, nullptr);
    if (h < 0) {
        return NO_WINDOW;
    }
    auto window = static_cast<std::uint16_t>(h);
    wn_chgbord(window, box_sets[1]);
    wdw[window]->tile[0]->scroll_bars = 0;
    vs_fillchar(window, 0, 1, SEPARATOR_ROW, WIDTH, SEPARATOR_ROW, HORIZONTAL_LINE, GREY, BLACK);
    vs_fillattr(window, 0, 1, SEPARATOR_ROW + 1, WIDTH, LAST_ROW, GREY, BLACK);
    return window;
}

// Shows level h.count again with its remembered button; the page's result comes back.
std::int16_t show_level(history& h, std::uint16_t window, std::FILE* text, std::FILE* index) {
    return help_page(h.nodes[h.count - 1], &h.selections[h.count - 1], window, text, index);
}

// Whether the page's result asks to go forward again; the wish is taken either way.
bool forward_wanted(std::int16_t result) {
    bool wanted = result == PAGE_PREVIOUS && help_forward != 0;
    help_forward = 0;
    return wanted;
}

// Walks the history until a page ends the loop: back on Previous, Esc, Alt-Left or keypad
// minus; forward again on Alt-Right; out on Continue or a click outside; on to any node a
// page returns, which drops the pages ahead as a new link does in a browser.
void run_history(std::uint16_t window, window_name* name, std::uint16_t first, std::FILE* text, std::FILE* index) {
    static history levels[2]; // one per nesting depth: kept off the stack
    history& h = levels[help_depth];
    h = {};
    std::int16_t result = static_cast<std::int16_t>(first);
    bool forward = false;
    for (;;) {
        if (forward) {
            if (h.total > h.count) {
                ++h.count;
                name->add_star(window);
            }
            result = show_level(h, window, text, index);
        } else if (result == PAGE_PREVIOUS || result == PAGE_ASCEND) {
            --h.count;
            name->drop_last(window);
            if (h.count <= 0) {
                return;
            }
            result = show_level(h, window, text, index);
        } else if (result == PAGE_CONTINUE || result == PAGE_DESCEND || result == PAGE_MOUSED) {
            return;
        } else {
            if (h.count < HELP_HISTORY) {
                ++h.count;
                if (h.count > 1) {
                    name->add_star(window);
                }
            }
            h.total = h.count;
            h.nodes[h.count - 1] = static_cast<std::uint16_t>(result);
            h.selections[h.count - 1] = -1;
            result = show_level(h, window, text, index);
        }
        forward = forward_wanted(result);
    }
}

} // namespace

void help_loop(std::uint16_t node) {
    if (help_depth >= 2) {
        return;
    }
    std::uint8_t depth = help_depth;
    std::FILE* text = help_openfile(help_textfile);
    if (text == nullptr) {
        help_error("No help file! Help is not available");
        return;
    }
    std::FILE* index = help_openfile(help_indexfile);
    if (index == nullptr) {
        std::fclose(text);
        help_error("No help index file! Help is not available");
        return;
    }
    std::int16_t column = 0;
    std::int16_t row = 0;
    std::uint8_t start = 0;
    std::uint8_t end = 0;
    v_getcursor(&column, &row, &start, &end);
    window_name name;
    if (name.make(depth == 0 ? "Vorbix! " : "Vorbix! Tutorial ")) {
        std::uint16_t window = create_window(depth, name.text);
        if (window != NO_WINDOW) {
            run_history(window, &name, node, text, index);
            wn_delw(window);
        }
        wn_free(name.text);
    }
    v_gotoxy(column, row);
    v_setcursortype(start, end);
    std::fclose(index);
    std::fclose(text);
}
