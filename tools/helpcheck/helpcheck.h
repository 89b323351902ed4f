#pragma once
// helpcheck: what an author would want to fix in a help text and its index, line by line.
// What the viewer shows comes from the viewer's own reader; this tool adds only where each
// part of a node stands in the text, and what lies beyond the reader's limits.

#include "tools/mkindex/mkindex.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// One finding, printed as "NAME.txt:LINE: message"; a note does not make the check fail.
struct hc_report {
    std::int64_t line = 0;
    bool note = false;
    std::string message;
};

// One read of the help text, cut where the viewer's reader cuts it: up to the newline or
// HELP_LINE_BUFFER - 1 characters, a carriage return before a line feed dropped.
struct hc_read {
    std::int64_t position = 0; // byte of the text where the read starts
    std::int64_t end = 0;      // byte after its last one
    std::int64_t line = 0;     // line of the text it starts in, from 1
    std::string text;          // the characters delivered, the newline kept
    bool at_end = false;       // the read met the end of the text
};

// The help text as the check walks it: a window from the node under check on, as far as
// its reads have gone. Nodes are checked in file order, so what lies before the node is
// dropped and the text is never held whole. It reads with pread, which leaves the file's
// position to the viewer's reader on the same file.
struct hc_text {
    int fd = -1;
    std::string bytes;                 // the text from `base` on, as far as read
    std::vector<std::size_t> newlines; // offsets in `bytes` of its line feeds
    std::int64_t base = 0;             // byte of the text where `bytes` starts
    std::int64_t base_line = 1;        // the line that byte lies in
    bool whole = false;                // `bytes` reach the end of the text
    int error = 0;                     // errno of a failed read; the text then ends there
};

// Moves the window's start on to `position`, which lies in line `line`: the bytes before it
// may be dropped, those already read after it are kept. No read goes before it again.
void hc_moveto(hc_text* text, std::int64_t position, std::int64_t line);
// The read at `position` (at or after the window's start).
hc_read hc_readat(hc_text* text, std::int64_t position);

// The reads of one node as the reader walks them from its first header line.
struct hc_layout {
    std::vector<hc_read> links;   // the link-definition lines, every one
    std::vector<hc_read> targets; // the line after each
    std::vector<hc_read> rows;    // text lines, up to the terminator or the end of the text
    std::size_t own_rows = 0;     // rows before a header of another node, when the node runs into one
    bool runs_into_header = false;
    std::int64_t header_line = 0; // the line of that header
    bool ended = false;           // a "#" line ends it (at the very end of the text, without its newline too)
};

// `headers` holds the position of every header line, ascending.
hc_layout hc_layoutnode(hc_text* text, std::int64_t position, const std::vector<std::int32_t>& headers);

// An index entry that mkindex writes, with the line of its header.
struct hc_entry {
    std::uint16_t node = 0;
    std::int32_t position = 0;
    std::int64_t line = 0;
};

// The help under check: the text open for the viewer's reader and read forward for the line
// numbers, and what mkindex makes of it, held as a table.
struct hc_help {
    std::FILE* text = nullptr;
    hc_text raw;
    std::string written;               // the index mkindex writes, every byte
    std::vector<hc_entry> entries;     // its entries, in file order
    std::vector<mk_header> left_out;   // headers whose numbers do not fit, in file order
    std::vector<std::int32_t> headers; // the position of every header line, ascending
    std::vector<std::int32_t> first;   // per node number, its first entry's position; -1: none
    std::int64_t last_line = 1;        // the line of the text's last byte
};

// Indexes help->text as mkindex does and fills the table; false (reported) on a failure.
bool hc_indextext(hc_help* help, const std::string& text_name);

// Links, labels, limits and markup of the node whose first header line is at `position`.
void hc_checknode(hc_help* help, std::int32_t position, std::uint16_t number, std::vector<hc_report>* out);

// Everything: the index held (`held`, named `index_name`) against the one mkindex writes,
// node numbers too large or used twice, each node, and the nodes no link reaches.
std::vector<hc_report> hc_checkhelp(hc_help* help, std::FILE* held, const std::string& index_name);
