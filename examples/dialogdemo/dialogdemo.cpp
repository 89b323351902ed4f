// dialogdemo: a pizza order form in one dialog box. Type into the fields (a letter replaces
// the answer, the arrows, Home and End edit it); type the start of a drink and Enter to
// complete it from the drinks, or keypad * for all of them; choose a size by its first
// letter, with Space, or from its pull-down (Down); mark sides in a list of three columns;
// press keypad + or click the slices window to change the slices, and toggle the check
// boxes with Space or a click. The Actions menu (Alt-A) ends the form with the action
// chosen. Tab and Shift-Tab move, Alt and the highlighted letter go to a question, Alt-O
// presses OK, Esc presses Cancel (which gives back the answers the dialog started with),
// Enter confirms. F1 opens the help for the current question, and in the sides list for
// the current side. The answers are printed when the terminal is given back.

#include "dialogdemo.h"
#include "dialog/dialog.h"
#include "input/input.h"
#include "list/list.h"
#include "platform/cp437.h"
#include "records/keys.h"
#include "screen/screen.h"
#include "viewer/viewer.h"
#include "window/window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

enum : std::int16_t { OK_VALUE = 10, CANCEL_VALUE = 20 };
// Question i has help node HELP_BASE + i, side i of the sides list SIDES_HELP_BASE + i.
enum : std::uint16_t { HELP_BASE = 100, SIDES_HELP_BASE = 200 };

std::string report; // printed once the terminal is back

const char* const sizes[] = {"Small", "Medium", "Large", nullptr};
const char* const actions[] = {"~Save draft", "~Print", "~Quit", nullptr};
const char* const drinks[] = {"Cola", "Coffee", "Espresso", "Lemonade", "Lime soda", "Water", nullptr};

// Three columns under their headings, each side marked on its own.
constexpr int SIDE_COUNT = 9;
const char* const sides[SIDE_COUNT + 1] = {"Salads",  "~Green", "~Caesar", "Sweets", "~Tiramisu",
                                           "Ge~lato", "Dips",   "G~arlic", "~BBQ",   nullptr};
std::uint8_t sides_available[SIDE_COUNT] = {OPTION_HEADING, 1, 1, OPTION_HEADING, 1, 1, OPTION_HEADING, 1, 1};
std::uint8_t side_marks[SIDE_COUNT] = {};
std::uint8_t actions_available[] = {1, 1, 1};

struct order {
    char* name = nullptr;
    char* city = nullptr;
    char* note = nullptr;
    char* drink = nullptr;
    std::int16_t size = 0;
    std::uint8_t* sides = nullptr;
    std::uint8_t crust[3] = {};
    std::uint8_t mushrooms = 0;
    std::uint8_t cheese = 0;
    std::int16_t action = 0;
};
order answers;

// The slices window: its count changes each time the question is entered.
const int slice_counts[] = {4, 6, 8, 12};
int slice_choice = 2;
std::uint16_t slices_window = NO_WINDOW;

void show_slices() {
    char text[16];
    std::snprintf(text, sizeof text, "%2d slices", slice_counts[slice_choice]);
    vs_puts(slices_window, 0, 1, 1, 10, 0, 7, text);
}

std::int16_t next_slices(dialog_box*, std::int16_t) {
    slice_choice = (slice_choice + 1) % 4;
    show_slices();
    return 0;
}

title heading{.text = "Vorbix dialog demo", .y = 1, .centred = 1};
fill_in name{.head = {.type = FILL_IN, .label = "~Name:", .label_x = 3, .label_y = 3, .hot_key = KEY_ALT_N},
             .default_answer = "Ada Lovelace",
             .x = 11,
             .y = 3,
             .width = 18,
             .target = &answers.name,
             .first_display = 1};
fill_in city{.head = {.type = FILL_IN, .label = "~City:", .label_x = 3, .label_y = 6, .hot_key = KEY_ALT_C},
             .default_answer = "London",
             .x = 11,
             .y = 6,
             .width = 18,
             .target = &answers.city,
             .first_display = 1};
fill_in note{.head = {.type = FILL_IN, .label = "Not~e:", .label_x = 3, .label_y = 9, .hot_key = KEY_ALT_E},
             .default_answer = "",
             .x = 11,
             .y = 9,
             .width = 20,
             .target = &answers.note,
             .first_display = 1};
fill_in_list drink{
    .head = {.type = FILL_IN_LIST, .label = "~Drink:", .label_x = 3, .label_y = 12, .hot_key = KEY_ALT_D},
    .choices = drinks,
    .default_answer = "Water",
    .x = 11,
    .y = 12,
    .width = 14,
    .list_boxchars = box_sets[1],
    .list_shading = 5,
    .target = &answers.drink,
    .first_display = 1};
multi_choice size{.head = {.type = MULTI_CHOICE, .label = "Si~ze:", .label_x = 3, .label_y = 15, .hot_key = KEY_ALT_Z},
                  .response_list = sizes,
                  .response_offset = 1,
                  .responsex = 11,
                  .responsey = 15,
                  .response_width = 8,
                  .boxchars = box_sets[1],
                  .shading = 5,
                  .target = &answers.size,
                  .first_display = 1};
list_question side_list{
    .head = {.type = LIST_QUESTION, .label = "S~ides:", .label_x = 3, .label_y = 18, .hot_key = KEY_ALT_I},
    .list_type = SELECT_MANY,
    .virtual_rows = 3,
    .virtual_columns = 39,
    .x = 10,
    .y = 17,
    .rows = 3,
    .columns = 39,
    .shading = 5,
    .boxchars = box_sets[1],
    .options = sides,
    .available = sides_available,
    .selections = side_marks,
    .on = "[x] ",
    .off = "[ ] ",
    .target = &answers.sides,
    .first_display = 1,
    .maxcols = 3};
title crust_title{.text = "Crust", .x = 36, .y = 2};
radio thin{.head = {.type = RADIO, .label = " ~Thin", .label_x = 36, .label_y = 3, .hot_key = KEY_ALT_T},
           .group = 1,
           .state = 1,
           .target = &answers.crust[0]};
radio thick{.head = {.type = RADIO, .label = " Thic~k", .label_x = 36, .label_y = 4, .hot_key = KEY_ALT_K},
            .group = 1,
            .target = &answers.crust[1]};
radio stuffed{.head = {.type = RADIO, .label = " ~Stuffed", .label_x = 36, .label_y = 5, .hot_key = KEY_ALT_S},
              .group = 1,
              .target = &answers.crust[2]};
radio mushrooms{.head = {.type = RADIO, .label = " ~Mushrooms", .label_x = 36, .label_y = 7, .hot_key = KEY_ALT_M},
                .target = &answers.mushrooms};
radio cheese{.head = {.type = RADIO, .label = " E~xtra cheese", .label_x = 36, .label_y = 8, .hot_key = KEY_ALT_X},
             .state = 1,
             .target = &answers.cheese};
multi_choice menu{.head = {.type = MULTI_CHOICE, .hot_key = KEY_ALT_A},
                  .response_mask = "~Actions",
                  .response_list = actions,
                  .available = actions_available,
                  .responsex = 36,
                  .responsey = 10,
                  .response_width = 7,
                  .boxchars = box_sets[1],
                  .shading = 5,
                  .target = &answers.action};
title slices_title{.text = "Slices:", .x = 36, .y = 13};
window_question slices{.head = {.type = WINDOW_QUESTION}, .callback = next_slices, .x = 44, .y = 12};
button ok{.head = {.type = BUTTON, .label = "  ~OK  ", .label_x = 54, .label_y = 18, .hot_key = KEY_ALT_O},
          .frame_chars = box_sets[1],
          .frame_kind = 5,
          .press_key = KEY_ENTER,
          .value = OK_VALUE};
button cancel{.head = {.type = BUTTON, .label = " Cancel ", .label_x = 65, .label_y = 18, .hot_key = KEY_ESC},
              .frame_chars = box_sets[1],
              .frame_kind = 5,
              .press_key = KEY_ESC,
              .click_key = KEY_ESC,
              .value = CANCEL_VALUE};
title keys{.text = "Tab move  Alt+letter go  F1 help  Alt-O OK  Esc cancel", .y = 22, .centred = 1};

void* questions[] = {&heading,      &name,   &city,  &note,    &drink,     &size,   &side_list,
                     &crust_title,  &thin,   &thick, &stuffed, &mushrooms, &cheese, &menu,
                     &slices_title, &slices, &ok,    &cancel,  &keys,      nullptr};
std::uint8_t available[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// The default colours, with the field being edited in yellow on blue.
std::uint8_t colors[16];

dialog_box make_dialog() {
    dialog_box db;
    db_setdefaults(&db);
    std::memcpy(colors, db.colors, sizeof colors);
    colors[14] = 1;
    colors[15] = 14;
    db.colors = colors;
    db.questions = questions;
    db.available = available;
    db.virtual_rows = 22;
    db.virtual_columns = 76;
    db.physical_x = 2;
    db.physical_y = 1;
    db.rows = 22;
    db.columns = 76;
    db.shading = 5;
    db.major_head = " Pizza order ";
    db.clear_fg = 0;
    db.clear_bg = 7;
    return db;
}

// A framed window of one row that the dialog draws into itself.
bool make_slices_window() {
    const std::int16_t h = wn_createw(1, 10, 1, 1, 1, 1, 1, 10, 0, 5, nullptr, nullptr);
    if (h < 0) {
        return false;
    }
    slices_window = static_cast<std::uint16_t>(h);
    slices.window = slices_window;
    wn_chgbord(slices_window, box_sets[1]);
    wdw[slices_window]->tile[0]->scroll_bars = 0;
    show_slices();
    return true;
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

// An answer as the terminal shows it: code page 437 in UTF-8.
std::string text_of(const char* answer) { return cp437_utf8(answer != nullptr ? answer : ""); }

// A text without its markup.
std::string plain(const char* text) {
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p != '~') {
            out += *p;
        }
    }
    return out;
}

std::string sides_marked() {
    std::string marked;
    for (int i = 0; i < SIDE_COUNT; ++i) {
        if (answers.sides != nullptr && answers.sides[i] != 0) {
            marked += (marked.empty() ? "" : ", ") + plain(sides[i]);
        }
    }
    return marked.empty() ? "none" : marked;
}

void write_report(std::int16_t result) {
    const std::string note_text = text_of(answers.note);
    const std::size_t note_length = answers.note != nullptr ? std::strlen(answers.note) : 0;
    report = "result " + std::to_string(result) + "\nname " + text_of(answers.name) + "\ncity " +
             text_of(answers.city) + "\nnote " + note_text + "\nnote length " + std::to_string(note_length) +
             "\ndrink " + text_of(answers.drink) + "\nsize " + sizes[answers.size] + "\nsides " + sides_marked() +
             "\ncrust " + crust_name() + "\nmushrooms " + (answers.mushrooms ? "yes" : "no") + "\nextra cheese " +
             (answers.cheese ? "yes" : "no") + "\naction " + plain(actions[answers.action]) + "\nslices " +
             std::to_string(slice_counts[slice_choice]) + "\n";
}

// The answers belong to the questions until the program frees them, with what the
// library made for the lists.
void free_answers(dialog_box* db) {
    for (char** answer : {&name.answer, &city.answer, &note.answer, &drink.answer}) {
        if (*answer != nullptr) {
            wn_free(*answer);
            *answer = nullptr;
        }
    }
    db_freestorage(db, &db->storage);
    db_freelists(db);
}

// Field output keeps its work buffers once it has written a field; they are taken here so
// that the count at the end shows only what the dialog and the help left.
std::int16_t blocks_in_use() {
    std::int16_t h = wn_createw(1, 1, 1, 1, 1, 1, 1, 1, 0, 0, nullptr, nullptr);
    vs_puts(static_cast<std::uint16_t>(h), 0, 1, 1, 1, 0, 7, " ");
    vs_putsmarkup(static_cast<std::uint16_t>(h), 0, 1, 1, 1, 0, 7, 0, 7, " ");
    vs_printf(static_cast<std::uint16_t>(h), 0, 0, 7, "%s", " ");
    wn_delw(static_cast<std::uint16_t>(h));
    return alloc_count;
}

} // namespace

void dialogdemo_print_report() { std::fputs(report.c_str(), stdout); }

int dialogdemo_main() {
    help_start(DIALOGDEMO_HELP ".txt", DIALOGDEMO_HELP ".idx");
    const std::int16_t blocks = blocks_in_use();
    dialog_box db = make_dialog();
    if (!make_slices_window() || db_display(&db) != 0) {
        // What was made before memory ran out goes back, as at a normal end.
        free_answers(&db);
        if (wn_window(db.handle) != nullptr) {
            wn_delw(db.handle);
        }
        if (wn_window(slices_window) != nullptr) {
            wn_delw(slices_window);
        }
        report = "dialogdemo: not enough memory for the dialog\n";
        return 1;
    }
    const std::int16_t entry = help_register(&db, HELP_BY_QUESTION, HELP_BASE);
    // The sides list's record is made by the first display.
    const std::int16_t sides_entry = help_register(side_list.list_ptr, HELP_BY_ITEM, SIDES_HELP_BASE);
    const std::int16_t result = db_run(&db, 0);
    help_unregister(sides_entry, side_list.list_ptr);
    help_unregister(entry, &db);
    db_flushqueue();
    write_report(result);
    free_answers(&db);
    wn_delw(db.handle);
    wn_delw(slices_window);
    v_cursoron();
    if (alloc_count != blocks) {
        report += "dialogdemo: " + std::to_string(alloc_count - blocks) + " blocks left allocated\n";
        return 2;
    }
    return 0;
}
