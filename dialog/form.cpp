/*
 * Builds a dialog box from calls that add one question at a time, then lays it out, runs it and
 * frees it. Each adding call passes through refusal and append, which put a separate record into
 * the form's arrays; the dialog box reads those same arrays. Positions are worked out by lay_out
 * only while no window exists, so questions are accepted only until the form is shown. form_run
 * displays the window once and can then run it again, and form_free must come last. db_hotkeyof
 * and db_freeall work on plain labels and dialogs and need no form.
 */
#include "dialog/form.h"
#include "dialog/dbparts.h"
#include "records/keys.h"
#include "screen/screen.h"
#include "window/window.h"

#include <cstring>
#include <new>

// The dialog box points into the two arrays of this same block, so a form must stay at the address
// form_new gave it and must not be copied.
struct form {
    dialog_box db;
    // The spare slot stays null, so the list is null-ended even with all 64 questions in it;
    // db_freeall walks it until that null.
    void* questions[FORM_MAX_QUESTIONS + 1] = {};
    std::uint8_t available[FORM_MAX_QUESTIONS] = {};
    std::uint8_t count = 0;
    bool failed = false; // a call ran out of memory: the form is not what the program asked for
};

namespace {

// Layout: one blank column and row around the questions, the field frames one column after
// the longest label, two columns between buttons.
enum : std::int16_t { MARGIN = 2, BUTTON_GAP = 2 };

// In alphabetical order, since db_hotkeyof indexes it by the letter's distance from A.
constexpr std::uint16_t alt_letters[26] = {KEY_ALT_A, KEY_ALT_B, KEY_ALT_C, KEY_ALT_D, KEY_ALT_E, KEY_ALT_F, KEY_ALT_G,
                                           KEY_ALT_H, KEY_ALT_I, KEY_ALT_J, KEY_ALT_K, KEY_ALT_L, KEY_ALT_M, KEY_ALT_N,
                                           KEY_ALT_O, KEY_ALT_P, KEY_ALT_Q, KEY_ALT_R, KEY_ALT_S, KEY_ALT_T, KEY_ALT_U,
                                           KEY_ALT_V, KEY_ALT_W, KEY_ALT_X, KEY_ALT_Y, KEY_ALT_Z};
constexpr std::uint16_t alt_digits[10] = {KEY_ALT_0, KEY_ALT_1, KEY_ALT_2, KEY_ALT_3, KEY_ALT_4,
                                          KEY_ALT_5, KEY_ALT_6, KEY_ALT_7, KEY_ALT_8, KEY_ALT_9};

const char ok_caption[] = "   ~OK   ";
const char cancel_caption[] = " Cancel ";

bool shown(const form* f) { return wn_window(f->db.handle) != nullptr; }

// 0 when the form takes `needed` more questions and the arguments are good, else the code
// that refuses them.
std::int16_t refusal(const form* f, bool bad_arguments, int needed = 1) {
    // Tested first because the conditions below read the form.
    if (f == nullptr) {
        return DB_NULL_POINTER;
    }
    // With 63 questions held, one more makes 64 and is taken, while the two of form_okcancel would
    // make 65 and are refused.
    if (bad_arguments || f->count + needed > FORM_MAX_QUESTIONS || shown(f)) {
        return DB_BAD_PARAMETERS;
    }
    return 0;
}

// A question record of type T in a block of its own, appended; its index, or -204.
template <typename T>
std::int16_t append(form* f, const T& record) {
    void* block = wn_malloc(sizeof(T));
    if (block == nullptr) {
        // The mark is never cleared again: every later form_run of this form is refused.
        f->failed = true;
        return DB_OUT_OF_MEMORY;
    }
    // The count goes up only after the slot is filled, so a failed allocation leaves the form
    // unchanged. The form now owns the block, and form_free releases it.
    f->questions[f->count] = new (block) T(record);
    f->available[f->count] = 1;
    return f->count++;
}

question_head head_of(std::uint8_t type, const char* label) {
    return {.type = type, .label = label, .hot_key = db_hotkeyof(label)};
}

// Serves check boxes and radio buttons alike; group 0 makes it a check box.
std::int16_t add_radio(form* f, const char* label, std::uint8_t group, std::uint8_t on, std::uint8_t* answer) {
    if (const std::int16_t code = refusal(f, label == nullptr); code != 0) {
        return code;
    }
    // The mark is followed at once by the label: the form's copy starts with a blank.
    const std::size_t length = std::strlen(label);
    // Two bytes more than the text, for the blank in front and the terminator. The limit keeps the
    // sum within the 16 bits that wn_malloc is given: the longest label, 0xFFFD, asks for 0xFFFF.
    auto* spaced = length < 0xFFFE ? static_cast<char*>(wn_malloc(static_cast<std::uint16_t>(length + 2))) : nullptr;
    if (spaced == nullptr) {
        f->failed = true;
        return DB_OUT_OF_MEMORY;
    }
    spaced[0] = ' ';
    std::memcpy(spaced + 1, label, length + 1);
    // The record ends up with the spaced copy as its label, which makes a radio label the form's
    // property, unlike the labels of other questions.
    radio r{.head = head_of(RADIO, label), .group = group, .state = on != 0, .target = answer};
    r.head.label = spaced;
    const std::int16_t index = append(f, r);
    // No record took the copy over, so it has to be released here; append has already marked the
    // form as failed.
    if (index < 0) {
        wn_free(spaced);
    }
    return index;
}

// Where a question's label and its field go, given the column of the fields and the first
// free row; returns the next free row and widens *right to the last column used. A field
// has its frame on the rows above and below it.
std::int16_t place(void* q, std::int16_t field_x, std::int16_t row, std::int16_t* right) {
    auto widen = [right](int column) { *right = static_cast<std::int16_t>(column > *right ? column : *right); };
    switch (db_qtype(q)) {
    // From free row 2 the frame takes rows 2 and 4, the label and field row 3, and the next
    // question starts on row 5.
    case FILL_IN: {
        auto* ff = static_cast<fill_in*>(q);
        ff->head.label_x = MARGIN;
        ff->head.label_y = ff->y = static_cast<std::int16_t>(row + 1);
        ff->x = field_x;
        // The cells end at x + width - 1, so this is the column of the frame's right side: a field
        // at 9 with 20 cells reaches 29.
        widen(ff->x + ff->width);
        return static_cast<std::int16_t>(row + 3);
    }
    case MULTI_CHOICE: {
        auto* mc = static_cast<multi_choice*>(q);
        mc->head.label_x = MARGIN;
        mc->head.label_y = mc->responsey = static_cast<std::int16_t>(row + 1);
        mc->responsex = field_x;
        widen(mc->responsex + mc->response_width);
        return static_cast<std::int16_t>(row + 3);
    }
    case RADIO: {
        auto* r = static_cast<radio*>(q);
        // Lines the mark up with the left side of the field frames, one column before the fields;
        // without labelled fields it falls back to the margin.
        r->head.label_x = static_cast<std::int16_t>(field_x > MARGIN + 1 ? field_x - 1 : MARGIN);
        r->head.label_y = row;
        widen(r->head.label_x + 3 + vs_markuplen(r->head.label) - 1);
        return static_cast<std::int16_t>(row + 1);
    }
    case TITLE: {
        auto* t = static_cast<title*>(q);
        t->y = row;
        widen(MARGIN + vs_markuplen(t->text) - 1);
        return static_cast<std::int16_t>(row + 1);
    }
    // Buttons take no row here; lay_out places them once every other question is down.
    default: return row;
    }
}

// The labels' width decides the fields' column; the questions go down in order, the
// buttons side by side in one row below them, centred; the window fits it all and sits in
// the middle of the screen.
void lay_out(form* f) {
    // Everything is computed afresh from the records, so repeating the layout after more questions
    // were added gives a consistent result.
    std::int16_t label_width = 0;
    for (std::uint8_t i = 0; i < f->count; ++i) {
        const std::uint8_t type = db_qtype(f->questions[i]);
        if (type == FILL_IN || type == MULTI_CHOICE) {
            const std::int16_t w = vs_markuplen(db_qhead(f->questions[i])->label);
            label_width = w > label_width ? w : label_width;
        }
    }
    // A longest label of 5 cells gives 9: label in columns 2 to 6, a blank, the frame's side in 8,
    // the first cell in 9.
    const auto field_x = static_cast<std::int16_t>(label_width > 0 ? MARGIN + label_width + 2 : MARGIN + 1);
    std::int16_t right = MARGIN;
    std::int16_t row = MARGIN;
    // Starts one gap below zero so that the first button's gap cancels out. Two captions of 8
    // cells give -2 + 12 + 12 = 22, and a form without buttons stays negative, which the test
    // below relies on.
    std::int16_t buttons_width = -BUTTON_GAP;
    for (std::uint8_t i = 0; i < f->count; ++i) {
        row = place(f->questions[i], field_x, row, &right);
        if (db_qtype(f->questions[i]) == BUTTON) {
            buttons_width = static_cast<std::int16_t>(buttons_width + BUTTON_GAP + 2 +
                                                      vs_markuplen(static_cast<button*>(f->questions[i])->head.label));
        }
    }
    // One blank column is kept to the right of the widest question; the button row or the heading
    // may still widen the window.
    std::int16_t columns = right + 1;
    const std::int16_t heading = f->db.major_head != nullptr ? vs_markuplen(f->db.major_head) + 4 : 0;
    for (const std::int16_t wanted : {static_cast<std::int16_t>(buttons_width + 2 * MARGIN), heading}) {
        columns = wanted > columns ? wanted : columns;
    }
    if (buttons_width > 0) {
        // With 30 columns and 22 for the buttons, 4 remain on either side and the row starts in
        // column 5; after a caption of 8 cells the next button starts in 17.
        auto x = static_cast<std::int16_t>((columns - buttons_width) / 2 + 1);
        // Leaves a blank row above the buttons, which then take three rows with their frames.
        ++row;
        for (std::uint8_t i = 0; i < f->count; ++i) {
            if (db_qtype(f->questions[i]) == BUTTON) {
                auto* b = static_cast<button*>(f->questions[i]);
                b->head.label_x = x;
                b->head.label_y = row;
                x = static_cast<std::int16_t>(x + 2 + vs_markuplen(b->head.label) + BUTTON_GAP);
            }
        }
        row = static_cast<std::int16_t>(row + 3);
    }
    dialog_box& db = f->db;
    // row is the first free row, so using it as the height leaves one blank row at the bottom.
    db.virtual_rows = db.rows = row;
    db.virtual_columns = db.columns = columns;
    // 30 columns on a screen of 80 start at 25. The 2 allows for the window's frame; a form that
    // leaves no room beyond it starts at 1.
    db.physical_x = static_cast<std::int16_t>(physical_columns > columns + 2 ? (physical_columns - columns) / 2 : 1);
    db.physical_y = static_cast<std::int16_t>(physical_rows > row + 2 ? (physical_rows - row) / 2 : 1);
}

void free_text(char** text, char** target) {
    if (*text != nullptr) {
        // The program's variable is cleared only if it still points at this very text; one that
        // has since been set to something else is left alone.
        if (target != nullptr && *target == *text) {
            *target = nullptr;
        }
        wn_free(*text);
        *text = nullptr;
    }
}

} // namespace

std::uint16_t db_hotkeyof(const char* label) {
    for (const char* p = label; p != nullptr && *p != '\0'; ++p) {
        // Steps over both bytes, so the second can't be taken for a mark. A backslash or bar at
        // the very end is not skipped, which keeps the scan from passing the terminator.
        if ((*p == '\\' || *p == '|') && p[1] != '\0') {
            ++p; // an escaped character or an attribute byte
        } else if (*p == '~') {
            // The first mark decides and the search ends here either way. "~Name:" gives index 13,
            // KEY_ALT_N, and so does "~name:"; a mark at the end of the label gives 0.
            const char c = p[1];
            if (c >= 'a' && c <= 'z') {
                return alt_letters[c - 'a'];
            }
            if (c >= 'A' && c <= 'Z') {
                return alt_letters[c - 'A'];
            }
            return c >= '0' && c <= '9' ? alt_digits[c - '0'] : 0;
        }
    }
    return 0;
}

form* form_new(const char* heading) {
    void* block = wn_malloc(sizeof(form));
    if (block == nullptr) {
        return nullptr;
    }
    // wn_malloc gives raw memory; constructing the form in it applies the member initialisers,
    // among them the null question list and the zero count.
    form* f = new (block) form;
    // Leaves the questions and the window-creation fields alone, so those are set by hand below.
    db_setdefaults(&f->db);
    f->db.questions = f->questions;
    f->db.available = f->available;
    f->db.shading = 5;
    f->db.major_head = heading;
    f->db.clear_fg = f->db.colors[3];
    f->db.clear_bg = f->db.colors[2];
    return f;
}

std::int16_t form_field(form* f, const char* label, std::int16_t width, const char* initial, char** answer) {
    if (const std::int16_t code = refusal(f, label == nullptr || width < 1); code != 0) {
        return code;
    }
    // The record keeps the pointers it is given, label and initial text alike, without copying
    // them.
    return append(f, fill_in{.head = head_of(FILL_IN, label),
                             .default_answer = initial != nullptr ? initial : "",
                             .width = width,
                             .target = answer,
                             .first_display = 1});
}

std::int16_t form_check(form* f, const char* label, std::uint8_t on, std::uint8_t* answer) {
    return add_radio(f, label, 0, on, answer);
}

std::int16_t form_radio(form* f, const char* label, std::uint8_t group, std::uint8_t on, std::uint8_t* answer) {
    // Group 0 would turn the button into a check box, so it is refused here; the null form needs
    // its own test because add_radio is not reached.
    if (group == 0) {
        return f == nullptr ? std::int16_t{DB_NULL_POINTER} : std::int16_t{DB_BAD_PARAMETERS};
    }
    return add_radio(f, label, group, on, answer);
}

std::int16_t form_choice(form* f, const char* label, const char* const* choices, std::int16_t chosen,
                         std::int16_t* answer) {
    const int n = db_choicecount(choices);
    if (const std::int16_t code = refusal(f, label == nullptr || n == 0); code != 0) {
        return code;
    }
    // The response field is made wide enough for the longest choice, plus one cell.
    std::int16_t width = 0;
    for (int i = 0; i < n; ++i) {
        const std::int16_t w = vs_markuplen(choices[i]);
        width = w > width ? w : width;
    }
    // A starting index outside the list falls back to the first choice: with 3 choices, both -1
    // and 3 start on 0.
    return append(f, multi_choice{.head = head_of(MULTI_CHOICE, label),
                                  .response_list = choices,
                                  .response_offset = static_cast<std::int16_t>(chosen >= 0 && chosen < n ? chosen : 0),
                                  .response_width = static_cast<std::int16_t>(width + 1),
                                  .boxchars = box_sets[1],
                                  .shading = 5,
                                  .target = answer,
                                  .first_display = 1});
}

std::int16_t form_title(form* f, const char* text) {
    if (const std::int16_t code = refusal(f, text == nullptr); code != 0) {
        return code;
    }
    return append(f, title{.text = text, .centred = 1});
}

std::int16_t form_button(form* f, const char* caption, std::int16_t value) {
    if (const std::int16_t code = refusal(f, caption == nullptr || value <= EXIT_CONFIRM); code != 0) {
        return code;
    }
    // click_key stays unset, so a mouse click sends the caption's hot key instead, as on_button
    // does it.
    return append(f, button{.head = head_of(BUTTON, caption),
                            .frame_chars = box_sets[1],
                            .frame_kind = 5,
                            .press_key = KEY_ENTER,
                            .value = value});
}

std::int16_t form_okcancel(form* f) {
    // Asks for two places at once, so that OK is never added to a form with no room for Cancel.
    if (const std::int16_t code = refusal(f, false, 2); code != 0) {
        return code;
    }
    const std::int16_t ok = append(f, button{.head = head_of(BUTTON, ok_caption),
                                             .frame_chars = box_sets[1],
                                             .frame_kind = 5,
                                             .press_key = KEY_ENTER,
                                             .value = FORM_OK});
    if (ok < 0) {
        return ok;
    }
    // Esc presses Cancel, and pressing it is Esc: the run ends with ABORT, which gives the
    // answers back.
    const std::int16_t cancel = append(f, button{.head = {.type = BUTTON, .label = cancel_caption, .hot_key = KEY_ESC},
                                                 .frame_chars = box_sets[1],
                                                 .frame_kind = 5,
                                                 .press_key = KEY_ESC,
                                                 .click_key = KEY_ESC,
                                                 .value = FORM_CANCEL});
    // Takes OK back out so that the pair is added whole or not at all. OK was the last question
    // appended, so lowering the count removes exactly it, and the null keeps the list properly
    // ended.
    if (cancel < 0) {
        wn_free(f->questions[ok]);
        f->questions[ok] = nullptr;
        --f->count;
        return cancel;
    }
    return ok;
}

dialog_box* form_dialog(form* f) {
    if (f == nullptr) {
        return nullptr;
    }
    // Before the window exists each call lays the form out again, and so does form_run, so
    // positions changed through the returned dialog do not last until the first run.
    if (!shown(f)) {
        lay_out(f);
    }
    return &f->db;
}

std::int16_t form_run(form* f) {
    if (f == nullptr) {
        return DB_NULL_POINTER;
    }
    if (f->failed) {
        return DB_OUT_OF_MEMORY;
    }
    // The window stays up after a run, so a second run skips layout and display and goes straight
    // to the questions.
    if (!shown(f)) {
        lay_out(f);
        const std::int16_t code = db_display(&f->db);
        if (code < 0 || !shown(f)) {
            // Without a window the handle is reset, so the form counts as not shown and a later
            // form_run tries again.
            f->db.handle = NO_WINDOW;
            return code < 0 ? code : std::int16_t{DB_OUT_OF_MEMORY};
        }
    }
    const std::int16_t result = db_run(&f->db, 0);
    // The run leaves the word that ended it queued for an enclosing loop; a form is the
    // whole of its own run.
    db_flushqueue();
    return result;
}

void form_free(form* f) {
    if (f == nullptr) {
        return;
    }
    // Comes first because it reads the question records and clears the program's variables through
    // them; the records are freed further down.
    db_freeall(&f->db);
    if (shown(f)) {
        wn_delw(f->db.handle);
    }
    for (std::uint8_t i = 0; i < f->count; ++i) {
        if (db_qtype(f->questions[i]) == RADIO) {
            // Only radio labels are copies made by the form; the other labels belong to the
            // program. The label must go before the record that holds its pointer.
            wn_free(const_cast<char*>(static_cast<radio*>(f->questions[i])->head.label));
        }
        wn_free(f->questions[i]);
    }
    // Counterpart of the placement new in form_new: the object is ended by hand, then its block is
    // returned.
    f->~form();
    wn_free(f);
}

void db_freeall(dialog_box* db) {
    if (db == nullptr) {
        return;
    }
    db_freestorage(db, &db->storage);
    db_freelists(db);
    // Only the two kinds of field hold text answers to free here; the other types are passed over.
    for (std::uint8_t i = 0; db_question(db, i) != nullptr; ++i) {
        void* q = db_question(db, i);
        if (db_qtype(q) == FILL_IN) {
            auto* ff = static_cast<fill_in*>(q);
            free_text(&ff->answer, ff->target);
            // The line editor's copy is never handed to the program, so there is no variable to
            // clear.
            free_text(&ff->stored, nullptr);
            // Labels and frames are drawn only while this is set, so a later display draws them
            // again.
            ff->first_display = 1;
        } else if (db_qtype(q) == FILL_IN_LIST) {
            auto* ffl = static_cast<fill_in_list*>(q);
            free_text(&ffl->answer, ffl->target);
            free_text(&ffl->stored, nullptr);
            ffl->first_display = 1;
        }
    }
}
