#pragma once
// The converter's stages: reading a manual into nodes, finding its links, laying a node out
// in lines of 60 columns, and cutting the lines into pages.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// ==== Reading ===========================================================================

struct info_node {
    std::string name, next, up; // as the header names them, quoting taken off
    std::size_t start = 0;      // offset of its separator in info_manual::text
    std::size_t body = 0;       // offset of the line after its header
    std::size_t end = 0;        // offset of the next separator (or the end)
};

// A place a reference can lead to: a node and a line of its body (0 is the first line after
// the header; -1: the node's start).
struct info_place {
    int node = -1;
    int line = -1;
};

struct info_manual {
    std::string name;                  // the manual's base name: "(name)Node" is this manual
    std::string text;                  // every node of every sub-file, one after another
    std::vector<info_node> nodes;      // in the order of the text
    std::map<std::string, int> byname; // node name to its index
    std::map<std::string, int> bylower;
    std::map<std::string, info_place> anchors; // "Ref:" entries of the tag table
};

// Reads the manual file at `path` (and its sub-files). False with a message on failure.
bool info_readmanual(const std::string& path, info_manual* manual, std::string* error);

// Reads a whole file, gzip-compressed or plain. False with a message on failure.
bool info_readfile(const std::string& path, std::string* bytes, std::string* error);

// The node a reference names ("Name", "(file)Name", whitespace as written); -1 for none or
// another manual's.
info_place info_resolve(const info_manual& manual, std::string_view reference);

// ==== Characters ========================================================================

// Appends the bytes that show `code` on the viewer: itself in ASCII, its code page 437 byte,
// else its closest ASCII form ("--" for an em dash); nothing for a control or a combining
// mark. Never a byte below 0x20, nor 0x7F.
void info_appendchar(char32_t code, std::string* out);

// The code point at text[*i] (UTF-8, or a byte outside UTF-8 read as Latin-1); *i moves on.
char32_t info_nextchar(std::string_view text, std::size_t* i);

// ==== Links =============================================================================

// A link found in a node's body: where its label stands and where it leads.
struct info_link {
    std::size_t begin = 0, end = 0; // the label, offsets into info_manual::text
    info_place target;
};

// Menu entries, index entries and cross references of the node, in the order of the text;
// those that lead out of the manual, or nowhere, are left out.
std::vector<info_link> info_findlinks(const info_manual& manual, const info_node& node);

// ==== Layout ============================================================================

enum : int {
    INFO_COLUMNS = 60,     // cells of a page line
    INFO_LINE_BYTES = 118, // bytes a help line may hold (markup counted)
    INFO_PAGE_ROWS = 15,   // lines of a page, the navigation line included
};

// One cell of laid-out text: a byte the viewer shows, and the link it belongs to (-1: none).
struct info_cell {
    unsigned char ch = ' ';
    int link = -1;
};
using info_line = std::vector<info_cell>;

// A node's body in lines of at most 60 cells (and 118 bytes as stored), with, for each line
// of the body, the first laid-out line that shows it.
struct info_layout {
    std::vector<info_line> lines;
    std::vector<int> line_of; // body line to laid-out line
};

info_layout info_layoutnode(const info_manual& manual, const info_node& node, const std::vector<info_link>& links);

// The line as the help text stores it: markup characters escaped, and a first character
// that the reader or mkindex would take for something else.
std::string info_stored(const info_line& line);
// Where each cell starts in the stored line, and (one more) where it ends.
std::vector<std::size_t> info_offsets(const info_line& line);

// ==== Pages =============================================================================

// The viewer's own pages, copied into every converted manual: their text, and their numbers,
// which the manual's pages must not take.
struct info_viewerpages {
    std::string text;
    std::vector<std::uint16_t> numbers;
};
const info_viewerpages& info_viewerhelp();

// The help text of a whole manual. False with a message when its pages do not fit.
bool info_writehelp(const info_manual& manual, std::string* out, std::string* error);
