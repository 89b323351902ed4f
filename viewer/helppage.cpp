#include "dialog/dialog.h"
#include "platform/platform.h"
#include "records/keys.h"
#include "screen/screen.h"
#include "viewer/helpfile.h"
#include "viewer/viewer.h"
#include "window/window.h"

#include <algorithm>
#include <cstring>

std::array<std::uint8_t, 246> help_available = [] {
    std::array<std::uint8_t, 246> ones{};
    ones.fill(1);
    return ones;
}();

namespace {

enum : std::uint16_t {
    LINK_KEYS = 35000, // key words no keyboard produces: one per link
};
enum : std::int16_t { GREY = 7, BLACK = 0, BUTTON_ROW = 17 };

button standard_button(const char* caption, std::int16_t x, std::uint16_t hot, std::uint16_t press,
                       std::int16_t value) {
    return {.head = {.type = BUTTON, .label = caption, .label_x = x, .label_y = BUTTON_ROW, .hot_key = hot},
            .frame_chars = box_sets[1],
            .frame_kind = 5,
            .press_key = press,
            .click_key = press,
            .value = value};
}

// The page's own keys: Alt-Left and l (for "last", as Info readers type it) go back as Esc
// does, without the wait an Esc takes to be told from a key's sequence; Alt-Right forward again, / and
// Alt-S search, n and N the next and previous match, q closes as Alt-C (Continue) does,
// the wheel moves between links as Tab and Shift-Tab do, Ctrl-L paints the screen again.
// They are the page dialog's macros, so no other dialog or the line editor ever sees them:
// a / or a q typed into a field stays itself.
const std::uint16_t back_words[] = {ABORT};
const std::uint16_t forward_words[] = {HELP_FORWARD_SLOT, FN_SEGMENT, EXECUTE};
const std::uint16_t find_words[] = {HELP_FIND_SLOT, FN_SEGMENT, EXECUTE};
const std::uint16_t next_words[] = {HELP_NEXT_SLOT, FN_SEGMENT, EXECUTE};
const std::uint16_t previous_words[] = {HELP_PREVIOUS_SLOT, FN_SEGMENT, EXECUTE};
const std::uint16_t repaint_words[] = {HELP_REPAINT_SLOT, FN_SEGMENT, EXECUTE};
const std::uint16_t close_words[] = {KEY_ALT_C};
const std::uint16_t tab_words[] = {KEY_TAB};
const std::uint16_t shift_tab_words[] = {KEY_SHIFT_TAB};
const macro_rec back_macro = {KEY_ALT_LEFT, 1, back_words};
const macro_rec last_macro = {KEY_L, 1, back_words};
const macro_rec forward_macro = {KEY_ALT_RIGHT, 3, forward_words};
const macro_rec slash_macro = {KEY_SLASH, 3, find_words};
const macro_rec alt_s_macro = {KEY_ALT_S, 3, find_words};
const macro_rec next_macro = {KEY_N, 3, next_words};
const macro_rec previous_macro = {KEY_SHIFT_N, 3, previous_words};
const macro_rec repaint_macro = {KEY_CTRL_L, 3, repaint_words};
const macro_rec close_macro = {KEY_Q, 1, close_words};
const macro_rec wheel_down_macro = {KEY_WHEEL_DOWN, 1, tab_words};
const macro_rec wheel_up_macro = {KEY_WHEEL_UP, 1, shift_tab_words};
const macro_rec* const page_macros[] = {&back_macro,  &last_macro,       &forward_macro,  &slash_macro,
                                        &alt_s_macro, &next_macro,       &previous_macro, &repaint_macro,
                                        &close_macro, &wheel_down_macro, &wheel_up_macro, nullptr};

button continue_button = standard_button(" ~Continue ", 5, KEY_ALT_C, KEY_ENTER, PAGE_CONTINUE);
button previous_button = standard_button(" ~Previous ", 18, KEY_ALT_P, KEY_ESC, PAGE_PREVIOUS);
button topics_button = standard_button("  ~Topics  ", 31, KEY_ALT_T, KEY_ENTER, TOPICS_NODE);
button keys_button = standard_button("   ~Keys   ", 44, KEY_ALT_K, KEY_ENTER, KEYS_NODE);

// The links of a page as buttons, and the questions that run them.
struct page_questions {
    button links[HELP_MAX_LINKS] = {};
    int link_count = 0;
    void** questions = nullptr; // links, the four standard buttons, null
};

// A heap copy through the library's allocator, so the count of live blocks covers it.
char* copy_label(const char* label) {
    std::size_t n = std::strlen(label) + 1;
    char* copy = static_cast<char*>(wn_malloc(static_cast<std::uint16_t>(n)));
    if (copy != nullptr) {
        std::memcpy(copy, label, n);
    }
    return copy;
}

// Links whose label was never found, or was found past the text area, are left off the
// page: their button would lie outside the 60 columns the text occupies. So is a link to a
// number no node can have: its label reads as text rather than leading to another node.
bool placed(const help_link& link) {
    return !link.too_large && link.row >= 1 && link.row <= HELP_TEXT_ROWS && link.column >= 1 &&
           link.column <= HELP_TEXT_COLUMNS;
}

void add_links(const help_node& node, page_questions* page) {
    for (int i = 0; i < node.link_count; ++i) {
        const help_link& link = node.links[i];
        char* label = placed(link) ? copy_label(link.label) : nullptr;
        if (label == nullptr) {
            continue;
        }
        auto key = static_cast<std::uint16_t>(LINK_KEYS + i);
        page->links[page->link_count++] = {
            .head = {.type = BUTTON, .label = label, .label_x = link.column, .label_y = link.row, .hot_key = key},
            .press_key = KEY_ENTER,
            .click_key = key,
            .value = static_cast<std::int16_t>(link.target)};
    }
}

// One text line. A colour set at the very end of the line ("|'", as authors end a coloured
// stretch) has no character to go with, yet colours the rest of the row as it would had
// one followed.
void put_line(std::uint16_t window, std::int16_t row, const char* line) {
    vs_putsmarkup(window, 0, 1, row, HELP_TEXT_COLUMNS, GREY, BLACK, GREY, BLACK, line);
    int attribute = help_endattribute(line);
    int shown = help_cells(line);
    if (attribute < 0 || shown >= HELP_TEXT_COLUMNS) {
        return;
    }
    std::uint8_t cells[2 * HELP_TEXT_COLUMNS];
    int fill = HELP_TEXT_COLUMNS - shown;
    for (int i = 0; i < fill; ++i) {
        cells[2 * i] = 0;
        cells[2 * i + 1] = static_cast<std::uint8_t>(attribute);
    }
    vs_putcells(window, 0, static_cast<std::int16_t>(shown + 1), row, static_cast<std::int16_t>(fill), cells);
}

help_node parsed; // 6 KB: kept off the stack of nested loops

// Writes the node's text into rows 1 to 15 and collects its links; a node missing from
// the index leaves its message and no links.
void fill_text(std::uint16_t node, std::uint16_t window, std::FILE* text, std::FILE* index, page_questions* page) {
    vs_fillchar(window, 0, 1, 1, HELP_TEXT_COLUMNS, HELP_TEXT_ROWS, ' ', GREY, BLACK);
    vs_locatecur(window, 0, 1, 1);
    std::int32_t position = help_findnode(index, node);
    if (position == HELP_NOT_FOUND) {
        vs_printf(window, 0, GREY, BLACK, "Text node %u not found!", static_cast<unsigned>(node));
        return;
    }
    if (position < 0) {
        return;
    }
    parsed = {};
    help_readnode(text, position, &parsed);
    for (int r = 0; r < parsed.line_count; ++r) {
        put_line(window, static_cast<std::int16_t>(r + 1), parsed.lines[r]);
    }
    add_links(parsed, page);
}

// Every place the words stand in the page's text, in the hot-key colours: the matches of
// the search that opened the page.
void mark_words(std::uint16_t window, const help_node& node, const char* words, const std::uint8_t* colors) {
    int n = static_cast<int>(std::strlen(words));
    char plain[HELP_LINE_BUFFER];
    for (int r = 0; r < node.line_count; ++r) {
        help_plaintext(node.lines[r], plain);
        for (int at = help_findtext(plain, words); at >= 0 && at < HELP_TEXT_COLUMNS;
             at = help_findtext(plain, words, at + n)) {
            auto last = static_cast<std::int16_t>(std::min(at + n, static_cast<int>(HELP_TEXT_COLUMNS)));
            auto row = static_cast<std::int16_t>(r + 1);
            vs_fillattr(window, 0, static_cast<std::int16_t>(at + 1), row, last, row, colors[13], colors[12]);
        }
    }
}

bool build_questions(page_questions* page) {
    int count = page->link_count + 4;
    page->questions = static_cast<void**>(wn_malloc(static_cast<std::uint16_t>((count + 1) * sizeof(void*))));
    if (page->questions == nullptr) {
        return false;
    }
    for (int i = 0; i < page->link_count; ++i) {
        page->questions[i] = &page->links[i];
    }
    button* standard[] = {&continue_button, &previous_button, &topics_button, &keys_button};
    for (int i = 0; i < 4; ++i) {
        page->questions[page->link_count + i] = standard[i];
    }
    page->questions[count] = nullptr;
    return true;
}

void free_page(page_questions* page) {
    for (int i = 0; i < page->link_count; ++i) {
        wn_free(const_cast<char*>(page->links[i].head.label));
    }
    if (page->questions != nullptr) {
        wn_free(static_cast<void*>(page->questions));
    }
}

} // namespace

std::uint8_t help_forward = 0;

const dialog_box* help_page_box = nullptr;

std::int16_t help_repaint(void* record) {
    if (record != nullptr && record == help_page_box) {
        wn_redraw();
        pc_repaint();
    }
    return 1;
}

std::int16_t help_goforward(void* record) {
    if (record == nullptr || record != help_page_box) {
        return 1; // only the page that runs now can be left forwards
    }
    help_forward = 1;
    db_priority(ABORT);
    return 1;
}

std::int16_t help_page(std::uint16_t node, std::int16_t* selection, std::uint16_t window, std::FILE* text,
                       std::FILE* index) {
    page_questions page;
    const char* mark = help_takemark();
    parsed.line_count = 0;
    fill_text(node, window, text, index, &page);
    std::int16_t result = PAGE_CONTINUE;
    if (build_questions(&page)) {
        dialog_box db{.handle = window, .questions = page.questions, .available = help_available.data()};
        db_setdefaults(&db);
        db.macros = page_macros;
        bool remembered = *selection >= 0 && *selection < page.link_count + 4;
        db.id_select = static_cast<std::uint8_t>(remembered ? *selection : page.link_count);
        if (mark != nullptr) {
            mark_words(window, parsed, mark, db.colors);
        }
        db_display(&db);
        std::int16_t entry = help_register(&db, HELP_FIXED, VIEWER_NODE);
        ++help_depth;
        help_forward = 0;
        help_chosen = -1;
        const dialog_box* outer = help_page_box;
        help_page_box = &db;
        result = db_run(&db, 0);
        help_page_box = outer;
        if (help_chosen >= 0) {
            result = static_cast<std::int16_t>(help_chosen);
            help_chosen = -1;
        }
        --help_depth;
        *selection = db.id_select;
        help_unregister(entry, &db);
    }
    free_page(&page);
    db_flushqueue();
    return result;
}
