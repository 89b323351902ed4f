// dialogdemo: one dialog box with titles, fill-in fields, a multiple choice, a radio group,
// check boxes and buttons, run until a button or Enter or Esc ends it. Tab and Shift-Tab
// move, Ctrl-Home and Ctrl-End jump to the first and last question, a highlighted letter
// selects its question, o presses OK and Esc presses Cancel (which gives back the answers
// the dialog started with). The answers are printed when the terminal is given back.
// Fields are shown but not yet editable: typing into them comes with the line editor.

#include "dialog/dialog.h"
#include "input/input.h"
#include "screen/screen.h"
#include "window/window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

enum : std::uint16_t { KEY_ENTER = 0x1C0D, KEY_ESC = 0x011B };
enum : std::uint16_t { KEY_n = 0x316E, KEY_c = 0x2E63, KEY_z = 0x2C7A, KEY_t = 0x1474, KEY_k = 0x256B };
enum : std::uint16_t { KEY_s = 0x1F73, KEY_m = 0x326D, KEY_e = 0x1265, KEY_o = 0x186F };
enum : std::int16_t { OK_VALUE = 10, CANCEL_VALUE = 20 };

std::string report; // printed once the terminal is back

void print_report() { std::fputs(report.c_str(), stdout); }

const char* const sizes[] = {"Small", "Medium", "Large", nullptr};

struct order {
    char* name = nullptr;
    char* city = nullptr;
    std::int16_t size = 0;
    std::uint8_t crust[3] = {};
    std::uint8_t mushrooms = 0;
    std::uint8_t cheese = 0;
};
order answers;

title heading{.text = "Vorbix dialog demo", .y = 1, .centred = 1};
title note{.text = "Fields are shown; editing them comes later.", .y = 2, .centred = 1};
fill_in name{.head = {.type = FILL_IN, .label = "~Name:", .label_x = 3, .label_y = 4, .hot_key = KEY_n},
             .default_answer = "Ada Lovelace",
             .x = 11,
             .y = 4,
             .width = 18,
             .target = &answers.name,
             .first_display = 1};
fill_in city{.head = {.type = FILL_IN, .label = "~City:", .label_x = 3, .label_y = 7, .hot_key = KEY_c},
             .default_answer = "London",
             .x = 11,
             .y = 7,
             .width = 18,
             .target = &answers.city,
             .first_display = 1};
multi_choice size{.head = {.type = MULTI_CHOICE, .label = "Si~ze:", .label_x = 3, .label_y = 10, .hot_key = KEY_z},
                  .response_list = sizes,
                  .response_offset = 1,
                  .responsex = 11,
                  .responsey = 10,
                  .response_width = 8,
                  .target = &answers.size,
                  .first_display = 1};
title crust_title{.text = "Crust", .x = 34, .y = 3};
radio thin{.head = {.type = RADIO, .label = " ~Thin", .label_x = 34, .label_y = 4, .hot_key = KEY_t},
           .group = 1,
           .state = 1,
           .target = &answers.crust[0]};
radio thick{.head = {.type = RADIO, .label = " Thic~k", .label_x = 34, .label_y = 5, .hot_key = KEY_k},
            .group = 1,
            .target = &answers.crust[1]};
radio stuffed{.head = {.type = RADIO, .label = " ~Stuffed", .label_x = 34, .label_y = 6, .hot_key = KEY_s},
              .group = 1,
              .target = &answers.crust[2]};
radio mushrooms{.head = {.type = RADIO, .label = " ~Mushrooms", .label_x = 34, .label_y = 9, .hot_key = KEY_m},
                .target = &answers.mushrooms};
radio cheese{.head = {.type = RADIO, .label = " ~Extra cheese", .label_x = 34, .label_y = 10, .hot_key = KEY_e},
             .state = 1,
             .target = &answers.cheese};
button ok{.head = {.type = BUTTON, .label = "  ~OK  ", .label_x = 14, .label_y = 13, .hot_key = KEY_o},
          .frame_chars = box_sets[1],
          .frame_kind = 5,
          .press_key = KEY_ENTER,
          .value = OK_VALUE};
button cancel{.head = {.type = BUTTON, .label = " Cancel ", .label_x = 30, .label_y = 13, .hot_key = KEY_ESC},
              .frame_chars = box_sets[1],
              .frame_kind = 5,
              .press_key = KEY_ESC,
              .click_key = KEY_ESC,
              .value = CANCEL_VALUE};
title keys{.text = "Tab/Shift-Tab move  letters select  o OK  Esc cancel", .y = 17, .centred = 1};

void* questions[] = {&heading, &note,      &name,   &city, &size,   &crust_title, &thin,  &thick,
                     &stuffed, &mushrooms, &cheese, &ok,   &cancel, &keys,        nullptr};
std::uint8_t available[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

std::uint16_t ring[256];
std::uint8_t queue_head_index = 0;
std::uint8_t queue_tail_index = 0;

dialog_box make_dialog() {
    dialog_box db;
    db_setdefaults(&db);
    db.questions = questions;
    db.available = available;
    db.virtual_rows = 17;
    db.virtual_columns = 56;
    db.physical_x = 12;
    db.physical_y = 3;
    db.rows = 17;
    db.columns = 56;
    db.shading = 5;
    db.major_head = " Pizza order ";
    db.clear_fg = 0;
    db.clear_bg = 7;
    return db;
}

const char* crust_name() {
    static const char* const names[] = {"thin", "thick", "stuffed"};
    for (int i = 0; i < 3; ++i) {
        if (answers.crust[i] != 0) {
            return names[i];
        }
    }
    return "none";
}

void write_report(std::int16_t result) {
    char line[200];
    std::snprintf(line, sizeof line, "result %d\nname %s\ncity %s\nsize %s\ncrust %s\nmushrooms %s\nextra cheese %s\n",
                  result, answers.name, answers.city, sizes[answers.size], crust_name(),
                  answers.mushrooms ? "yes" : "no", answers.cheese ? "yes" : "no");
    report = line;
}

// The answers belong to the questions until the program frees them.
void free_answers(dialog_box* db) {
    for (fill_in* q : {&name, &city}) {
        if (q->answer != nullptr) {
            wn_free(q->answer);
            q->answer = nullptr;
        }
    }
    db_freestorage(db, &db->storage);
}

// Field output keeps its work buffers once it has written a field; they are taken here so
// that the count at the end shows only what the dialog left.
std::int16_t blocks_in_use() {
    std::int16_t h = wn_createw(1, 1, 1, 1, 1, 1, 1, 1, 0, 0, nullptr, nullptr);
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
        std::fputs("dialogdemo: not enough memory for the screen\n", stderr);
        return 1;
    }
    db_switchqueue(&queue_head_index, &queue_tail_index, ring);
    const std::int16_t blocks = blocks_in_use();
    dialog_box db = make_dialog();
    if (db_display(&db) != 0) {
        return 1;
    }
    const std::int16_t result = db_run(&db, 0);
    db_flushqueue();
    write_report(result);
    free_answers(&db);
    wn_delw(db.handle);
    v_cursoron();
    if (alloc_count != blocks) {
        report += "dialogdemo: " + std::to_string(alloc_count - blocks) + " blocks left allocated\n";
        return 2;
    }
    return 0;
}
