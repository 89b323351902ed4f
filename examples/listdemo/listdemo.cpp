// listdemo: a free-standing list of toppings in three columns under three headings, where
// each item is marked on its own (SELECT_MANY). The arrows move, PgUp and PgDn page, Home
// and End jump, Space or a click marks and unmarks, a highlighted letter marks the next
// item with it, Enter confirms and Esc gives back the marks the list started with. The
// frame's top-left corner drags the window. The marks are printed when the terminal is
// given back.

#include "dialog/dialog.h"
#include "input/input.h"
#include "list/list.h"
#include "screen/screen.h"
#include "window/window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string report; // printed once the terminal is back

void print_report() { std::fputs(report.c_str(), stdout); }

constexpr int COUNT = 13;

const char* const toppings[COUNT + 1] = {"Vegetables",  "~Mushrooms",  "~Onions", "~Peppers", "~Tomatoes",
                                         "Meat",        "~Ham",        "~Salami", "~Bacon",   "Cheese",
                                         "Mo~zzarella", "~Gorgonzola", "~Feta",   nullptr};
std::uint8_t available[COUNT] = {2, 1, 1, 1, 1, 2, 1, 1, 1, 2, 1, 1, 1};
std::uint8_t marks[COUNT] = {};
std::uint16_t keys[COUNT] = {};

std::uint16_t ring[256];
std::uint8_t queue_head_index = 0;
std::uint8_t queue_tail_index = 0;

// The key of an option is the letter after its tilde.
void fill_keys() {
    for (int i = 0; i < COUNT; ++i) {
        for (const char* p = toppings[i]; *p != '\0'; ++p) {
            if (*p == '~') {
                keys[i] = static_cast<std::uint8_t>(p[1]);
                break;
            }
        }
    }
}

list_rec make_list() {
    return list_rec{.list_type = SELECT_MANY,
                    .move_ok = 1,
                    .size_ok = 1,
                    .auto_vert = 1,
                    .auto_horiz = 1,
                    .alpha_confirm = 1,
                    .on = "[x] ",
                    .off = "[ ] ",
                    .options = toppings,
                    .selections = marks,
                    .available = available,
                    .keybind = keys,
                    .colors = default_db_colors,
                    .maxcols = 3,
                    .physical_x = 10,
                    .physical_y = 4,
                    .virtual_rows = 1,
                    .virtual_columns = 1,
                    .rows = 1,
                    .columns = 1,
                    .border = 5,
                    .name1 = " Toppings ",
                    .boxchars = box_sets[1]};
}

// The option without its markup.
std::string plain(const char* option) {
    std::string out;
    for (const char* p = option; *p != '\0'; ++p) {
        if (*p != '~') {
            out += *p;
        }
    }
    return out;
}

void write_report(std::int16_t result, const list_rec& list) {
    std::string marked;
    for (int i = 0; i < COUNT; ++i) {
        if (marks[i] != 0) {
            marked += (marked.empty() ? "" : ", ") + plain(toppings[i]);
        }
    }
    report = "result " + std::to_string(result) + "\nmarked " + (marked.empty() ? "none" : marked) + "\ncurrent " +
             plain(toppings[list.selected]) + "\n";
}

// A line of keys along the bottom of the screen, in a frameless window of its own.
std::uint16_t show_keys() {
    const std::int16_t h = wn_createw(1, 80, 1, 25, 1, 1, 1, 80, 0, 0, nullptr, nullptr);
    if (h < 0) {
        return NO_WINDOW;
    }
    const auto w = static_cast<std::uint16_t>(h);
    vs_puts(w, 0, 1, 1, 80, 0, 7, " Arrows move  Space/click mark  letters mark  Enter done  Esc undo");
    wn_openw(w);
    return w;
}

// Field output keeps its work buffers once it has written a field; they are taken here so
// that the count at the end shows only what the list left.
std::int16_t blocks_in_use() {
    const std::int16_t h = wn_createw(1, 1, 1, 1, 1, 1, 1, 1, 0, 0, nullptr, nullptr);
    vs_puts(static_cast<std::uint16_t>(h), 0, 1, 1, 1, 0, 7, " ");
    vs_putsmarkup(static_cast<std::uint16_t>(h), 0, 1, 1, 1, 0, 7, 0, 7, " ");
    wn_delw(static_cast<std::uint16_t>(h));
    return alloc_count;
}

} // namespace

int main() {
    // Registered before the terminal is taken, so it runs after the terminal is given back.
    std::atexit(print_report);
    if (wn_init() != 0) {
        std::fputs("listdemo: not enough memory for the screen\n", stderr);
        return 1;
    }
    db_switchqueue(&queue_head_index, &queue_tail_index, ring);
    const std::int16_t blocks = blocks_in_use();
    fill_keys();
    const std::uint16_t keys_window = show_keys();
    list_rec list = make_list();
    const std::int16_t result = lst_run(&list, 0);
    db_flushqueue();
    write_report(result, list);
    lst_freestorage(&list.insurance);
    wn_delw(list.handle);
    if (keys_window != NO_WINDOW) {
        wn_delw(keys_window);
    }
    v_cursoron();
    if (alloc_count != blocks) {
        report += "listdemo: " + std::to_string(alloc_count - blocks) + " blocks left allocated\n";
        return 2;
    }
    return 0;
}
