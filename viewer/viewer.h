#pragma once
// The viewer: the node page, the help loop with its history, the error box, and the
// context-help registry that ties dialog boxes and lists to help nodes.

#include "records/dialog.h"
#include "records/keys.h"
#include "records/list.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

// Node numbers with fixed meanings, and the page results that are commands.
enum : std::uint16_t { TOPICS_NODE = 9999, VIEWER_NODE = 11000, SEARCH_NODE = 11100, KEYS_NODE = 12000 };
enum : std::int16_t { PAGE_PREVIOUS = 1, PAGE_CONTINUE = 2, PAGE_ASCEND = 3, PAGE_DESCEND = 4, PAGE_MOUSED = 5 };
// The pages the help loop's history holds, back and forward together.
enum : std::uint16_t { HELP_HISTORY = 100 };

// ==== Viewer program and help loop ======================================================

// The help text and index files the viewer reads (set by help_start); the caller's strings.
extern const char* help_textfile;
extern const char* help_indexfile;
extern std::uint8_t help_depth; // help pages running now: 0, 1, or 2 inside nested help

// The colours the viewer gives every dialog: labels and idle buttons white on black, the
// current question black on grey, hot letters red on black.
void help_setcolors();
// Prepares a program for help: starts the screen (wn_init), installs the viewer's event
// queue, binds F1 to help_hook in every dialog and list (help_install) and names the help
// text and index files, which must outlive the program's use of help. Call it once, first.
void help_start(const char* text, const char* index);
// Shows the help from `node` in a window of its own until the reader closes it (Continue,
// or going back from the first page), following links with a history; a missing help file
// gives the error box instead. The window and everything the pages made are gone when it
// returns.
void help_loop(std::uint16_t node);
// A box with `message` (red) and a Continue button, over everything; returns when the
// reader presses it: the run's result, or the window library's code when the box cannot be
// made. F1 does nothing in it.
std::int16_t help_error(const char* message);
// Writes `text` centred in row `row` of tile t's virtual screen (from column 1 when it is
// wider); vs_puts's result.
std::int16_t vs_centre(std::uint16_t h, std::uint8_t t, const char* text, std::int16_t fg, std::int16_t bg,
                       std::int16_t row);

// The program: parses the command line, then shows the viewer until the reader answers the
// exit question with yes. Returns only for --help, --version or a refused argument, with
// the exit status.
int vorbix_main(int argc, char** argv);
// The line the program writes on standard error as it ends, once the terminal is given
// back (a help file that is missing); empty when there is none.
const std::string& vorbix_exitmessage();

// ==== Node page =========================================================================

// Every question of a page is available; the error box shares the array.
extern std::array<std::uint8_t, 246> help_available;

// Shows node `node` as a page in `window` and runs it until a link or button ends it:
// the node to go to, or a PAGE_ command; *selection is the button current at the start
// and at the end.
std::int16_t help_page(std::uint16_t node, std::int16_t* selection, std::uint16_t window, std::FILE* text,
                       std::FILE* index);
// Set when the page ended because the reader asked to go forward again (Alt-Right); the
// page's result is then 1, as for going back.
extern std::uint8_t help_forward;
// The dialog box of the page that runs now, or null. The page's functions (help_goforward,
// help_find) act only when EXECUTE hands them this record: a stray EXECUTE word in another
// dialog or a list reaches them with a record of another kind.
extern const dialog_box* help_page_box;
// What Alt-Right runs through EXECUTE: notes the wish and ends the page like Esc.
std::int16_t help_goforward(void* record);

// ==== Search ============================================================================

// The most matches a search lists: one window's virtual screen holds that many rows.
enum : int { HELP_MAX_HITS = 500 };
// The node a search chose, for the page to return as a followed link would; -1 for none.
extern std::int32_t help_chosen;
// What / and Alt-S run through EXECUTE on a page (record: the page's dialog box): asks for
// the text, lists the nodes that hold it in the page's colours and, when one is chosen,
// ends the page with it (help_chosen). Does nothing while a search is already open, as in
// the help of the search dialog.
std::int16_t help_find(void* record);
// A found node as a line of the search's list, in list markup: its number right-aligned in
// five columns, two blanks, then the line (from just before the match when the match would
// end past the line's room, after two dots), every match in it in the hot-key colours,
// markup characters of the text escaped. `out` holds 8 + 2 * 51 + 1 bytes.
struct help_hit;
void help_optiontext(const help_hit& hit, const char* words, char* out);
// What n and N run on a page: once a search has opened a page, the next or the previous of
// its matches (after the last, the first again), opened as the search opened it.
std::int16_t help_nextmatch(void* record);
std::int16_t help_previousmatch(void* record);
// The text a search looked for, when the page about to be shown is one it opened (its
// matches are then shown in the hot-key colours); null otherwise. Taken by that page.
const char* help_takemark();
// Forgets the last search, its text and its matches: help_start begins with none.
void help_forgetsearch();
// What Ctrl-L runs on a page: the whole screen painted again.
std::int16_t help_repaint(void* record);

// ==== Context help registry =============================================================

enum : std::uint8_t { HELP_FIXED = 0, HELP_BY_QUESTION = 1, HELP_BY_ITEM = 3 };
enum : std::int16_t { HELP_REGISTRY_FULL = -1, HELP_REREGISTERED = -2, HELP_NO_OBJECT = -3 };
enum : std::uint16_t {
    HELP_REGISTRY_SIZE = 100,
    HELP_KEY = 0x3B00,
    HELP_HOOK_SLOT = 1,
    HELP_FORWARD_SLOT = 2,
    HELP_FIND_SLOT = 3,
    HELP_NEXT_SLOT = 4,
    HELP_PREVIOUS_SLOT = 5,
    HELP_REPAINT_SLOT = 6
};

// One registration: which node F1 opens for a dialog box or list.
struct help_entry {
    const void* object = nullptr; // dialog_box or list_rec, compared by address only
    // HELP_FIXED: `node`; HELP_BY_QUESTION: `node` + the dialog's id_select;
    // HELP_BY_ITEM: `node` + the list's selected; any other kind opens nothing.
    std::uint8_t kind = HELP_FIXED;
    // The node, or the base the current question or item is counted from.
    std::uint16_t node = 0;
};
// The registrations in force: entries 0 to help_count - 1.
extern help_entry help_registry[HELP_REGISTRY_SIZE];
// How many entries of help_registry are in use.
extern std::uint16_t help_count;

// Ties a dialog box or list (by address; it is never read through) to help: F1 in it opens
// the node its kind says. The entry's index (for help_unregister); HELP_REREGISTERED when
// the object was registered already (its kind and node are updated); HELP_REGISTRY_FULL
// when all HELP_REGISTRY_SIZE entries are taken; HELP_NO_OBJECT for a null object with a
// kind that reads its node from the object. A null object is never found, so the help key
// without an object (in the line editor) always opens the topics. Register around the run,
// newest last.
std::int16_t help_register(const void* object, std::uint8_t kind, std::uint16_t node);
// Takes back the registration that help_register returned `index` for, when it is still
// the newest entry; anything else is left alone, so an unbalanced call never removes
// another object's entry.
void help_unregister(std::int16_t index, const void* object);
// What F1 runs (through EXECUTE) in a dialog box, list or line editor: opens the help loop
// at the node registered for `object`, TOPICS_NODE for an object not registered (or null),
// nothing for a kind that opens none. The dialog's button_value is kept. Always 1.
std::int16_t help_hook(void* object);
// Binds F1 to help_hook in every dialog and list (global_macros; EXECUTE slot
// HELP_HOOK_SLOT). help_start does it.
void help_install();
