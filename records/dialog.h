#pragma once
// The dialog box and question records, the colour arrays and the drawing characters.
//
// Every record is plain data that the application owns and usually declares statically;
// the library reads and updates it in place and never copies it.

#include "records/input.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>

struct list_rec;
struct list_insurance;

struct answer_node;
struct dialog_box;

// What a dialog or question calls back when something happened to it.
using db_callback = void (*)(dialog_box* db);
using db_leave_callback = std::int16_t (*)(dialog_box* db); // 0 refuses to leave

// Question types: the first byte of every question record.
enum : std::uint8_t {
    FILL_IN = 1,
    MULTI_CHOICE = 2,
    TITLE = 3,
    BUTTON = 4,
    FILL_IN_LIST = 5,
    LIST_QUESTION = 6,
    WINDOW_QUESTION = 7,
    RADIO = 8
};

// Drawing characters of the questions. Box sets hold 13 characters.
struct db_chars {
    const std::uint8_t* ff_box = nullptr;  // fill-in field frames
    const std::uint8_t* mc_box = nullptr;  // multiple-choice frames
    const std::uint8_t* ffl_box = nullptr; // frames of fill-in fields with list
    const char* radio_on = nullptr;        // radio button that is on
    const char* radio_off = nullptr;       // radio button that is off
    const char* check_on = nullptr;        // check box that is on
    const char* check_off = nullptr;       // check box that is off
};

// Eight background/foreground pairs: title, label, answer, unavailable, unavailable
// current, current, hot key, editing.
extern std::uint8_t default_db_colors[16];
// The same pairs for a monochrome screen: grey and black only.
extern std::uint8_t default_db_monocolors[16];
// The drawing characters dialog boxes get unless they name others (`chars`).
extern db_chars default_db_chars;

// A dialog box: its questions in order, their availability, the current one, the key
// bindings, colours and characters, and the window it runs in (made from the creation
// fields when `handle` names none).
struct dialog_box {
    std::uint16_t handle = 256;                     // the dialog's window; 256 = create one
    db_callback size_fn = nullptr;                  // after a resize by keyboard or mouse
    db_callback move_fn = nullptr;                  // after a move by keyboard or mouse
    std::uint8_t move_ok = 1;                       // the mouse may drag the window
    std::uint8_t size_ok = 0;                       // the mouse may resize the window
    void** questions = nullptr;                     // question records, ended by null
    std::uint8_t* available = nullptr;              // per question: 0 = unavailable
    std::uint8_t id_select = 0;                     // index of the current question
    const std::int16_t* cmds = default_db_cmds;     // key-binding table
    std::uint8_t no_open = 0;                       // non-zero: the run does not raise the window
    const std::uint8_t* colors = default_db_colors; // 16 colour bytes
    // the questions' drawing characters
    const db_chars* chars = &default_db_chars;
    answer_node* storage = nullptr; // stored answers; null before the first run
    macro_list macros = nullptr;    // the dialog's own macros
    std::int16_t virtual_rows = 0;  // window creation from here on
    // the virtual screen's width of the window to create
    std::int16_t virtual_columns = 0;
    std::int16_t physical_x = 0;            // screen column of the frame
    std::int16_t physical_y = 0;            // screen row of the frame
    std::int16_t virtual_x = 1;             // first virtual column shown
    std::int16_t virtual_y = 1;             // first virtual row shown
    std::int16_t rows = 0;                  // interior rows
    std::int16_t columns = 0;               // interior columns
    std::int16_t shading = 0;               // frame style, the window's border
    const char* major_head = nullptr;       // window name
    const char* minor_head = nullptr;       // name of the first tile
    const std::uint8_t* boxchars = nullptr; // box set of the new window
    std::uint8_t scroll_bars = 0;           // scroll bars of tile 0
    std::uint8_t clear_fg = 0;              // colours tile 0 is cleared in
    // and background
    std::uint8_t clear_bg = 0;
};

// The head every question record except a title starts with.
struct question_head {
    std::uint8_t type = 0;                // question type; must be set
    std::uint8_t tile_handle = 0;         // tile the question is drawn in
    db_callback on_entry = nullptr;       // after the question became current
    db_leave_callback on_leave = nullptr; // before it is left or the dialog confirmed
    db_callback on_change = nullptr;      // after the answer changed
    const char* label = nullptr;          // label with markup; a button's caption
    std::int16_t label_x = 0;             // column of the label
    std::int16_t label_y = 0;             // row of the label
    std::uint16_t hot_key = 0;            // shortcut key word; 0 = none
};

// A line of text in the dialog; it has no head, takes no input and is never current.
struct title {
    // TITLE
    std::uint8_t type = TITLE;
    // the tile it is drawn in
    std::uint8_t tile_handle = 0;
    const char* text = nullptr; // no markup
    std::int16_t x = 0;         // ignored when centred
    // its row
    std::int16_t y = 0;
    std::uint8_t centred = 0; // centre in the window's columns
};

// A text field: the answer edited in place by the line editor.
struct fill_in {
    // type FILL_IN
    question_head head;
    char* answer = nullptr;               // heap copy owned by the question
    const char* default_answer = nullptr; // not owned
    std::int16_t x = 0;                   // first cell of the field
    // its row
    std::int16_t y = 0;
    // cells shown; the answer may be longer (up to 1000 characters)
    std::int16_t width = 0;
    char* stored = nullptr;         // the line editor's saved copy
    char** target = nullptr;        // receives the answer pointer at the end
    std::int16_t cursor = 0;        // cursor for the next edit
    macro_list macros = nullptr;    // macros of the line editor
    std::uint8_t first_display = 0; // next display draws label and frame
};

// A multiple choice: one of a list of responses, shown in a field after the label and
// chosen by key or from a pull-down list; with a response_mask, a menu entry.
struct multi_choice {
    // type MULTI_CHOICE
    question_head head;
    const char* response_mask = nullptr;        // non-null: a menu showing this text
    const char* const* response_list = nullptr; // responses, ended by null
    std::uint8_t* available = nullptr;          // per response, for the pull-down
    std::int16_t response_offset = 0;           // index of the chosen response
    std::int16_t responsex = 0;                 // where the response is shown
    // the row and the cells of the response field
    std::int16_t responsey = 0;
    std::int16_t response_width = 0;
    std::uint16_t aux_handle = 256; // window of the pull-down
    // and its tile
    std::uint8_t aux_tile = 0;
    const std::uint8_t* boxchars = nullptr; // frame of the pull-down
    // the names of the pull-down's window and tile, and its frame style
    const char* major_head = nullptr;
    const char* minor_head = nullptr;
    std::int8_t shading = 0;
    list_rec* list_ptr = nullptr;   // the pull-down's list, made on first use
    std::int16_t* target = nullptr; // receives response_offset
    macro_list macros = nullptr;    // macros of the pull-down
    std::int16_t maxcols = 0;       // column limit of the pull-down
    // next display draws label and frame
    std::uint8_t first_display = 0;
};

// A button: Space or Enter on it, its hot key or a click puts its press_key in place of
// that key, and a run that this ends returns `value`.
struct button {
    // type BUTTON; the label is the caption
    question_head head;
    const std::uint8_t* frame_chars = nullptr; // null = no frame
    std::uint8_t frame_kind = 0;               // vs_box kind; 5 = full box
    std::uint16_t press_key = 0;               // key put in place of the one that pressed it
    std::uint16_t click_key = 0;               // second shortcut; sent by a click
    std::uint8_t repeat = 0;                   // holding the mouse repeats hot_key
    std::int16_t value = 0;                    // what the run returns when it ends here
};

// A text field with a pick list: typed like a fill-in field, completed from `choices`
// through a list that drops down below it.
struct fill_in_list {
    // type FILL_IN_LIST
    question_head head;
    const char* const* choices = nullptr; // ended by null
    // per choice: 0 = unavailable; null: all are
    std::uint8_t* choice_available = nullptr;
    // heap copy owned by the question
    char* answer = nullptr;
    // not owned
    const char* default_answer = nullptr;
    // the field's first cell, its row and its width in cells
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t width = 0;
    std::uint16_t list_handle = 256; // window of the pick list
    // the pick list's tile, frame, window and tile names, and frame style
    std::uint8_t list_tile = 0;
    const std::uint8_t* list_boxchars = nullptr;
    const char* list_major_head = nullptr;
    const char* list_minor_head = nullptr;
    std::uint8_t list_shading = 0;
    list_rec* list_ptr = nullptr; // only while the pick list shows
    // the line editor's saved copy
    char* stored = nullptr;
    // receives the answer pointer at the end
    char** target = nullptr;
    // cursor for the next edit
    std::int16_t cursor = 0;
    macro_list list_macros = nullptr; // macros of the pick list
    macro_list macros = nullptr;      // macros of the line editor
    // column limit of the pick list
    std::int16_t list_maxcols = 0;
    // next display draws label and frame
    std::uint8_t first_display = 0;
};

// A list inside the dialog: a list_rec the library makes, in a window of its own drawn into
// the dialog's tile at (x, y).
struct list_question {
    // type LIST_QUESTION
    question_head head;
    std::uint8_t list_type = 0;      // selection kind of the list
    std::uint16_t list_handle = 256; // the list's window
    // the list window's virtual screen
    std::int16_t virtual_rows = 0;
    std::int16_t virtual_columns = 0;
    std::int16_t x = 0; // place in the dialog's tile
    // its row: (x, y) is the frame's top-left corner, in virtual cells of the dialog's tile
    std::int16_t y = 0;
    // the first virtual cell shown
    std::int16_t virtual_x = 1;
    std::int16_t virtual_y = 1;
    // the list window's interior and frame style
    std::int16_t rows = 0;
    std::int16_t columns = 0;
    std::int16_t shading = 0;
    const char* name1 = nullptr; // window name
    const char* name2 = nullptr; // tile name
    // its box set (null: the default) and scroll bars
    const std::uint8_t* boxchars = nullptr;
    std::uint8_t scroll_bars = 0;
    std::int16_t selected = 0;            // current item
    const char* const* options = nullptr; // items, ended by null
    std::uint8_t* available = nullptr;    // per item
    std::uint8_t* selections = nullptr;   // per item: the answer
    const char* on = nullptr;             // marks of selected and other items
    // of the other items
    const char* off = nullptr;
    list_rec* list_ptr = nullptr;    // made on first display
    std::uint8_t** target = nullptr; // receives the selections pointer
    // the list's macros, and whether the next display draws the label
    macro_list macros = nullptr;
    std::uint8_t first_display = 0;
    std::uint8_t auto_descend = 0; // selecting the question enters the list
    // most columns of the list; 0 counts as 1
    std::int16_t maxcols = 0;
};

// A window of the application's own, drawn into the dialog's tile at (x, y); entering it
// calls `callback`.
struct window_question {
    // type WINDOW_QUESTION
    question_head head;
    std::int16_t (*callback)(dialog_box* db, std::int16_t arg) = nullptr; // on entering
    std::uint32_t app_data = 0;                                           // the application's
    std::int16_t x = 0;                                                   // where the window is drawn
    // its row: (x, y) is the frame's top-left corner, in virtual cells of the dialog's tile
    std::int16_t y = 0;
    std::uint16_t window = 256; // the application's window
};

// A radio button (group non-zero; the buttons of a group exclude each other) or a check
// box.
struct radio {
    // type RADIO
    question_head head;
    std::uint8_t group = 0;         // 0 = check box, else the radio group
    std::uint8_t state = 0;         // 0 off, 1 on
    std::uint8_t* target = nullptr; // receives state
};

// Type and tile are the first two bytes of every question, titles included.
inline std::uint8_t db_qtype(const void* question) { return static_cast<const std::uint8_t*>(question)[0]; }
inline std::uint8_t db_qtile(const void* question) { return static_cast<const std::uint8_t*>(question)[1]; }
// The common head of a question; null for a title.
inline question_head* db_qhead(void* question) {
    return db_qtype(question) == TITLE ? nullptr : static_cast<question_head*>(question);
}

static_assert(std::is_standard_layout_v<fill_in> && std::is_standard_layout_v<multi_choice> &&
                  std::is_standard_layout_v<button> && std::is_standard_layout_v<fill_in_list> &&
                  std::is_standard_layout_v<list_question> && std::is_standard_layout_v<window_question> &&
                  std::is_standard_layout_v<radio>,
              "a question record converts to its head");
static_assert(offsetof(title, tile_handle) == offsetof(question_head, tile_handle));

// ==== Stored answers ====================================================================

// What a node keeps of its question: the text of a fill-in field (with or without list),
// the response of a multiple choice, the state of a radio button or check box, or the
// stored copy a list question's list made.
union answer_saved {
    char* text; // heap copy, owned by the node
    // a multiple choice's response_offset
    std::int16_t offset;
    // a radio button's or check box's state
    std::uint8_t state;
    list_insurance* list; // owned by the node
};

// One stored answer; the list runs from the last question back to the first.
struct answer_node {
    std::uint8_t type = 0;       // the question's type
    std::uint8_t question = 0;   // the question's index
    answer_node* next = nullptr; // null at the end
    // what was stored
    answer_saved saved = {};
};

// ==== Results and reports of the dialog library ========================================

// How a run loop ended: the exit codes of the dialog and list loops and the line editor.
enum : std::int16_t { EXIT_ABORT = 1, EXIT_CONFIRM = 2, EXIT_ASCEND = 3, EXIT_DESCEND = 4, MOUSED = 5, EXIT_MENU = 11 };

enum : std::int16_t {
    DB_INVALID_TYPE = -201,
    DB_BAD_PARAMETERS = -202,
    DB_NULL_POINTER = -203,
    DB_OUT_OF_MEMORY = -204,
};

// Messages of db_errorhandler, from code -201 on.
inline constexpr const char* db_error_messages[] = {
    "Invalid question type in",
    "Passed bad parameters to",
    "Passed NULL pointer to",
    "Out of memory in",
};
static_assert(std::size(db_error_messages) == DB_INVALID_TYPE - DB_OUT_OF_MEMORY + 1);

// The names db_errorhandler reports under; index 0 is no name.
enum : std::int16_t {
    DB_NAME_DISPLAY = 1,
    DB_NAME_DISPLAY_TITLE,
    DB_NAME_DISPLAY_FF,
    DB_NAME_DISPLAY_MC,
    DB_NAME_DISPLAY_BUTTON,
    DB_NAME_DISPLAYQ,
    DB_NAME_SELECTQ,
    DB_NAME_RUN,
    DB_NAME_TOUCHBUTTON,
    DB_NAME_DISPLAY_R,
    DB_NAME_EDLIN,
    DB_NAME_STOREANSWERS,
    DB_NAME_RESTOREANSWERS,
    DB_NAME_FREESTORAGE,
    DB_NAME_UPDATETARGETS,
    DB_NAME_UPDATETARGETFF,
    DB_NAME_UPDATETARGETR,
    DB_NAME_UPDATETARGETMC,
    DB_NAME_UPDATETARGETLIST,
    DB_NAME_UPDATETARGETQ,
    DB_NAME_LST_DISPLAY,
    DB_NAME_LST_RUNP,
    DB_NAME_COUNT = DB_NAME_LST_RUNP
};

// The operation names db_errorhandler reports under, by DB_NAME_ index; entry 0 names
// nothing.
inline constexpr const char* db_function_names[] = {
    "",
    "db_display",
    "db_display_title",
    "db_display_ff",
    "db_display_mc",
    "db_display_button",
    "db_displayq",
    "db_selectq",
    "db_run",
    "db_touchbutton",
    "db_display_r",
    "db_edlin",
    "db_storeanswers",
    "db_restoreanswers",
    "db_freestorage",
    "db_updatetargets",
    "db_updatetargetff",
    "db_updatetargetr",
    "db_updatetargetmc",
    "db_updatetargetlist",
    "db_updatetargetq",
    "lst_display",
    "lst_runp",
};
static_assert(std::size(db_function_names) == DB_NAME_COUNT + 1);
