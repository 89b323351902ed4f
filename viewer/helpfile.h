#pragma once
// The help-file reader: finds a node through the help index and reads its link definitions
// and text lines from the help text. It knows nothing of windows; the node page places the
// text and the link buttons.

#include <cstdint>
#include <cstdio>

enum : int {
    HELP_LINE_BUFFER = 120, // bytes of the line buffer: a read delivers at most 119 characters
    HELP_MAX_LINKS = 35,    // link definitions that take effect in one node
    HELP_TEXT_ROWS = 15,    // text lines a page has room for
    HELP_TEXT_COLUMNS = 60, // cells of a text row
};

// Results of help_findnode besides a position.
enum : std::int32_t {
    HELP_NOT_FOUND = -1,    // the index holds no entry for the node: the page says so
    HELP_BAD_POSITION = -2, // the node's first entry holds a negative position: no page text
};

// A link definition of a node: a label in the text and the node it leads to.
struct help_link {
    char label[HELP_LINE_BUFFER] = {}; // label as read (help_decodeline), markup included
    std::uint16_t target = 0;          // node the link leads to (low 16 bits of the number read)
    bool too_large = false;            // the number read does not fit 16 bits: no node, target 0
    std::int16_t row = 0;              // text row of the label's first occurrence; 0: never found
    std::int16_t column = 0;           // cell column of that occurrence: markup takes no cells
};

// What help_readnode reads of a node: its link definitions and its text lines.
struct help_node {
    std::uint8_t link_count = 0; // link definitions taken, in file order
    // the links, link_count of them
    help_link links[HELP_MAX_LINKS] = {};
    std::uint8_t line_count = 0;                       // text lines kept (rows 1 to line_count)
    char lines[HELP_TEXT_ROWS][HELP_LINE_BUFFER] = {}; // as read, without their newline
};

// ==== Characters and cells ==============================================================

// A line read from a help file as the page shows it, in place: a line that is valid UTF-8
// and holds a sequence of more than one byte becomes one byte per character, the code page
// 437 byte that draws it, else its nearest ASCII form ("--" for an em dash, ' and " for
// curly quotes, the letter for an accented letter the code page lacks, ? for the rest);
// marks that only combine with another character take no cell. Any other line is code
// page 437 already and stays as it is. Returns the line's new length; a newline at its
// end is kept. Link labels and text lines pass through it.
int help_decodeline(char* line, int length);
// Cells the first `bytes` bytes of a line as read (all of it when `bytes` is negative or
// past its end) show through the markup writer: "~x" and "\x" show x, "|ax" shows x in
// attribute a - 32, and markup with nothing after it shows nothing. The 60-column rule and
// a label's column count these cells.
[[nodiscard]] int help_cells(const char* line, int bytes = -1);
// In a line as it stands in the file (before help_decodeline), the first character that
// help_decodeline can show only as "?" (no code page 437 form, no ASCII form): its code
// point in *code and its place among the line's characters, from 1; 0 when there is none
// (and for any line that is not UTF-8, which shows as it is).
[[nodiscard]] int help_unshowable(const char* line, int length, char32_t* code);
// The attribute a bar sets at the very end of a line ("...|'"), which colours the cells
// after the text; -1 when the line does not end so.
[[nodiscard]] int help_endattribute(const char* line);

// Opens a help file for reading only; null when it cannot be opened or is not a regular file
// (a directory or a device cannot be read again from its start for every page).
[[nodiscard]] std::FILE* help_openfile(const char* name);

// Rescans the index from its first line for the first entry of `node`.
// Returns its byte position in the text file, HELP_NOT_FOUND or HELP_BAD_POSITION.
[[nodiscard]] std::int32_t help_findnode(std::FILE* index, std::uint16_t node);

// One line of the index as an entry: true with the node and its position when the line
// holds "node,position" with both in range.
[[nodiscard]] bool help_indexentry(const char* line, std::uint16_t* node, std::int32_t* position);

// Reads the node whose header line starts at byte `position` of the text file into `node`.
// A bad position or a damaged file gives fewer (or no) links and lines, never an error.
void help_readnode(std::FILE* text, std::int32_t position, help_node* node);

// ==== Search ============================================================================

// The text a line shows, a character for each cell the page gives it: a tilde or backslash
// before a character, and a bar with its attribute byte, taken out, the character after them
// kept as itself. `plain` holds HELP_LINE_BUFFER bytes.
void help_plaintext(const char* line, char* plain);
// Where `words` first stands in `plain` at or after `from`, capitals and small letters
// alike; -1 when nowhere or when `words` is empty.
[[nodiscard]] int help_findtext(const char* plain, const char* words, int from = 0);

// A node that holds the text: the first of its text lines, else of its link labels, where
// it stands, as plain text.
struct help_hit {
    // the node that holds the text
    std::uint16_t node = 0;
    std::int16_t at = 0;              // where the text starts in `line`
    char line[HELP_LINE_BUFFER] = {}; // plain text, NUL-terminated
};
// What help_search calls for each node that holds the text, with the caller's `data`.
using help_hit_fn = void (*)(const help_hit& hit, void* data);

// Looks for `words` in every node of the index, each node once (its first entry), in index
// order, and calls `found` for each node that holds it. Returns the number of such nodes.
std::int32_t help_search(std::FILE* text, std::FILE* index, const char* words, help_hit_fn found, void* data);
