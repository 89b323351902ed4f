#include "dialog/dialog.h"
#include "list/list.h"
#include "records/keys.h"
#include "screen/screen.h"
#include "viewer/helpfile.h"
#include "viewer/viewer.h"
#include "window/window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

std::int32_t help_chosen = -1;

namespace {

enum : std::int16_t {
    SEARCH_VALUE = 10,
    CANCEL_VALUE = 20,
    BOX_ROWS = 7,
    BOX_COLUMNS = 46,
    BOX_ROW = 8,
    MESSAGE_ROW = 4,
    LIST_COLUMNS = 60,
    LIST_ROWS = 15,
    LIST_ROW = 4,
    WHITE = 15,
    RED = 4,
};
// Cells of the line shown after the node number. A line whose match would end past them
// is shown from a word start before the match, marked by two dots, so that the match is
// always in view with up to CONTEXT characters after it.
enum : int { SHOWN = 51, CONTEXT = 12, OPTION_BYTES = 8 + 2 * SHOWN + 1 };
constexpr std::uint16_t TEXT_BYTES = int{HELP_MAX_HITS} * int{OPTION_BYTES};
static_assert(int{HELP_MAX_HITS} * int{OPTION_BYTES} <= UINT16_MAX, "the options' text is one block");

char last_text[HELP_LINE_BUFFER] = {}; // offered again by the next search
bool searching = false;

// The matches of the search that last opened a page, for n and N, and the one open now.
struct match_walk {
    std::uint16_t nodes[HELP_MAX_HITS] = {};
    int count = 0;
    int at = 0;
    char words[HELP_LINE_BUFFER] = {};
    bool mark_next = false; // the next page shown is one the search opened
};
match_walk matches;

// Ends the page with match i, which the next page marks.
void open_match(int i) {
    matches.at = i;
    matches.mark_next = true;
    help_chosen = matches.nodes[i];
    db_priority(ABORT);
}

fill_in find_field{.head = {.type = FILL_IN, .label = "~Find:", .label_x = 3, .label_y = 2, .hot_key = KEY_ALT_F},
                   .x = 10,
                   .y = 2,
                   .width = 34,
                   .first_display = 1};
button search_button{.head = {.type = BUTTON, .label = " ~Search ", .label_x = 10, .label_y = 5, .hot_key = KEY_ALT_S},
                     .frame_chars = box_sets[1],
                     .frame_kind = 5,
                     .press_key = KEY_ENTER,
                     .click_key = KEY_ALT_S,
                     .value = SEARCH_VALUE};
button cancel_button{.head = {.type = BUTTON, .label = " Cancel ", .label_x = 26, .label_y = 5, .hot_key = KEY_ESC},
                     .frame_chars = box_sets[1],
                     .frame_kind = 5,
                     .press_key = KEY_ESC,
                     .click_key = KEY_ESC,
                     .value = CANCEL_VALUE};
void* find_questions[] = {&find_field, &search_button, &cancel_button, nullptr};

// The matches as list options, with the node each leads to.
struct hit_list {
    const char** options = nullptr; // HELP_MAX_HITS + 1 entries, null after the last
    char* texts = nullptr;          // the options' text, OPTION_BYTES for each: one block for all
    std::uint16_t* nodes = nullptr;
    int count = 0;
    std::int32_t total = 0; // nodes found, also those past HELP_MAX_HITS
};

// The first character shown of a line whose match ends past SHOWN cells.
int excerpt_start(const help_hit& hit, int n) {
    int length = static_cast<int>(std::strlen(hit.line));
    int tail = std::min<int>(CONTEXT, length - (hit.at + n));
    int start = std::max(0, std::min<int>(hit.at, hit.at + n + tail - (SHOWN - 2)));
    while (start > 0 && start < hit.at && hit.line[start - 1] != ' ') {
        ++start;
    }
    return start;
}

} // namespace

// For "link" in a long line: "  100  ..a ~l~i~n~k is a word".
void help_optiontext(const help_hit& hit, const char* words, char* out) {
    const int n = static_cast<int>(std::strlen(words));
    const int start = hit.at + n > SHOWN ? excerpt_start(hit, n) : 0;
    std::memset(out, ' ', 7); // the node number right-aligned in five columns, then two blanks
    for (unsigned number = hit.node, i = 4;; --i, number /= 10) {
        out[i] = static_cast<char>('0' + number % 10);
        if (number < 10) {
            break;
        }
    }
    char* p = out + 7;
    int room = SHOWN;
    if (start > 0) {
        *p++ = '.';
        *p++ = '.';
        room -= 2;
    }
    const char* line = hit.line;
    const auto last = static_cast<int>(start + strnlen(line + start, static_cast<std::size_t>(room)));
    const auto is_markup = [](char c) { return c == '~' || c == '|' || c == '\\'; };
    // The text up to each match a run at a time, then the match in the hot-key colours (a
    // markup character in it escaped instead). The first match from `start` on is the hit's.
    for (int i = start, next = hit.at; i < last; next = help_findtext(line, words, i)) {
        for (const int end = next >= 0 ? std::min(next, last) : last; i < end;) {
            int plain = std::min(end, i + static_cast<int>(std::strcspn(line + i, "~|\\")));
            std::memcpy(p, line + i, static_cast<std::size_t>(plain - i));
            p += plain - i;
            if (plain < end) {
                *p++ = '\\';
                *p++ = line[plain++];
            }
            i = plain;
        }
        if (next < 0) {
            break;
        }
        for (const int end = std::min(next + n, last); i < end; ++i) {
            *p++ = is_markup(line[i]) ? '\\' : '~';
            *p++ = line[i];
        }
    }
    *p = '\0';
}

namespace {

struct collect_state {
    hit_list* hits;
    const char* words;
};

void collect(const help_hit& hit, void* data) {
    auto* state = static_cast<collect_state*>(data);
    hit_list* hits = state->hits;
    if (hits->count == HELP_MAX_HITS) {
        return;
    }
    char* option = hits->texts + hits->count * int{OPTION_BYTES};
    help_optiontext(hit, state->words, option);
    hits->nodes[hits->count] = hit.node;
    hits->options[hits->count++] = option;
    hits->options[hits->count] = nullptr;
}

void free_hits(hit_list* hits) {
    if (hits->texts != nullptr) {
        wn_free(hits->texts);
    }
    if (hits->options != nullptr) {
        wn_free(static_cast<void*>(hits->options));
    }
    if (hits->nodes != nullptr) {
        wn_free(hits->nodes);
    }
    *hits = {};
}

// Searches the help the viewer shows; false when its files or the memory are missing.
bool search(const char* words, hit_list* hits) {
    free_hits(hits);
    hits->options = static_cast<const char**>(wn_malloc((HELP_MAX_HITS + 1) * sizeof(char*)));
    hits->nodes = static_cast<std::uint16_t*>(wn_malloc(HELP_MAX_HITS * sizeof(std::uint16_t)));
    hits->texts = static_cast<char*>(wn_malloc(TEXT_BYTES));
    std::FILE* text = help_openfile(help_textfile);
    std::FILE* index = help_openfile(help_indexfile);
    bool ready = hits->options != nullptr && hits->nodes != nullptr && hits->texts != nullptr && text != nullptr &&
                 index != nullptr;
    if (ready) {
        hits->options[0] = nullptr;
        collect_state state{hits, words};
        hits->total = help_search(text, index, words, collect, &state);
    }
    if (text != nullptr) {
        std::fclose(text);
    }
    if (index != nullptr) {
        std::fclose(index);
    }
    return ready;
}

std::uint16_t create_box() {
    auto x = static_cast<std::uint16_t>((physical_columns - BOX_COLUMNS - 2) / 2);
    std::int16_t h =
        wn_createw(BOX_ROWS, BOX_COLUMNS, x, BOX_ROW, 1, 1, BOX_ROWS, BOX_COLUMNS, 0, 5, "Search", nullptr);
    if (h < 0) {
        return NO_WINDOW;
    }
    auto window = static_cast<std::uint16_t>(h);
    wn_chgbord(window, box_sets[1]);
    wdw[window]->tile[0]->scroll_bars = 0;
    return window;
}

void say(std::uint16_t window, const char* message) {
    vs_fillchar(window, 0, 1, MESSAGE_ROW, BOX_COLUMNS, MESSAGE_ROW, ' ', WHITE, 0);
    vs_centre(window, 0, message, WHITE, RED, MESSAGE_ROW);
}

// Runs the search dialog until a search finds something (true) or the reader gives up.
// A search that finds nothing says so and keeps the field for another try.
bool ask(dialog_box* db, hit_list* hits) {
    for (;;) {
        db->id_select = 0;
        std::int16_t result = db_run(db, 0);
        db_flushqueue(); // the CONFIRM or ABORT that ended it must not reach the page
        if (result != EXIT_CONFIRM && result != SEARCH_VALUE) {
            return false;
        }
        const char* words = find_field.answer != nullptr ? find_field.answer : "";
        std::snprintf(last_text, sizeof last_text, "%s", words);
        if (last_text[0] == '\0') {
            say(db->handle, "Type the text to find.");
        } else if (!search(last_text, hits)) {
            say(db->handle, "The help cannot be searched.");
        } else if (hits->count == 0) {
            say(db->handle, "Not found.");
        } else {
            return true;
        }
    }
}

// The search dialog over the page; true when something was found.
bool run_box(hit_list* hits) {
    std::uint16_t window = create_box();
    if (window == NO_WINDOW) {
        return false;
    }
    dialog_box db{.handle = window, .questions = find_questions, .available = help_available.data()};
    db_setdefaults(&db);
    find_field.answer = nullptr;
    find_field.default_answer = last_text;
    find_field.first_display = 1;
    db_display(&db);
    std::int16_t entry = help_register(&db, HELP_FIXED, SEARCH_NODE);
    bool found = ask(&db, hits);
    help_unregister(entry, &db);
    if (find_field.answer != nullptr) {
        wn_free(find_field.answer);
        find_field.answer = nullptr;
    }
    db_freestorage(&db, &db.storage);
    wn_delw(window);
    return found;
}

// The list window's name: how many nodes hold the text, and whether all are listed.
const char* list_name(const hit_list& hits) {
    static char name[64];
    if (hits.total > hits.count) {
        std::snprintf(name, sizeof name, "Found on %ld pages, the first %d", static_cast<long>(hits.total), hits.count);
    } else {
        std::snprintf(name, sizeof name, "Found on %d page%s", hits.count, hits.count == 1 ? "" : "s");
    }
    return name;
}

// The list of matches over the page, in the page's colours: the node chosen, or -1.
std::int32_t choose(const hit_list& hits, const std::uint8_t* colors) {
    auto* marks = static_cast<std::uint8_t*>(wn_malloc(static_cast<std::uint16_t>(hits.count)));
    if (marks == nullptr) {
        return -1;
    }
    std::fill(marks, marks + hits.count, 0);
    auto rows = static_cast<std::int16_t>(std::min<int>(hits.count, LIST_ROWS));
    list_rec list{.list_type = SELECT_ONE,
                  .on = " ",
                  .off = " ",
                  .options = hits.options,
                  .selections = marks,
                  .colors = colors,
                  .physical_x = static_cast<std::int16_t>((physical_columns - LIST_COLUMNS - 2) / 2),
                  .physical_y = LIST_ROW,
                  .virtual_rows = rows,
                  .virtual_columns = LIST_COLUMNS,
                  .rows = rows,
                  .columns = LIST_COLUMNS,
                  .border = 5,
                  .name1 = list_name(hits),
                  .boxchars = box_sets[1]};
    std::int32_t chosen = -1;
    if (lst_display(&list, 0) == 0) {
        std::int16_t entry = help_register(&list, HELP_FIXED, SEARCH_NODE);
        std::int16_t result = lst_run(&list, 0);
        help_unregister(entry, &list);
        db_flushqueue();
        if ((result == EXIT_CONFIRM || result == EXIT_DESCEND) && list.selected >= 0 && list.selected < hits.count) {
            chosen = hits.nodes[list.selected];
            std::copy(hits.nodes, hits.nodes + hits.count, matches.nodes);
            matches.count = hits.count;
            matches.at = list.selected;
            std::snprintf(matches.words, sizeof matches.words, "%s", last_text);
        }
    }
    lst_freestorage(&list.insurance);
    if (wn_window(list.handle) != nullptr) {
        wn_delw(list.handle);
    }
    wn_free(marks);
    return chosen;
}

} // namespace

std::int16_t help_find(void* record) {
    if (searching || record == nullptr || record != help_page_box) {
        return 1;
    }
    searching = true;
    const std::int16_t pressed = button_value; // the box's buttons must not become the page's
    hit_list hits;
    std::int32_t node = run_box(&hits) ? choose(hits, static_cast<dialog_box*>(record)->colors) : -1;
    free_hits(&hits);
    button_value = pressed;
    searching = false;
    if (node >= 0) {
        open_match(matches.at); // ends the page, which returns the chosen node
    }
    return 1;
}

std::int16_t help_nextmatch(void* record) {
    if (record != nullptr && record == help_page_box && matches.count > 0) {
        open_match((matches.at + 1) % matches.count);
    }
    return 1;
}

std::int16_t help_previousmatch(void* record) {
    if (record != nullptr && record == help_page_box && matches.count > 0) {
        open_match((matches.at + matches.count - 1) % matches.count);
    }
    return 1;
}

void help_forgetsearch() {
    matches = {};
    last_text[0] = '\0';
}

const char* help_takemark() {
    bool mark = matches.mark_next;
    matches.mark_next = false;
    return mark ? matches.words : nullptr;
}
