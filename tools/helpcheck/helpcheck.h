#pragma once
// helpcheck: what an author would want to fix in a help text and its index, line by line.
// What the viewer shows comes from the viewer's own reader; this tool adds only where each
// part of a node stands in the text, and what lies beyond the reader's limits.

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

// One finding, printed as "NAME.txt:LINE: message"; a note does not make the check fail.
struct hc_report {
    int line = 0;
    bool note = false;
    std::string message;
};

// One read of the help text, cut where the viewer's reader cuts it: up to the newline or
// HELP_LINE_BUFFER - 1 characters, a carriage return before a line feed dropped.
struct hc_read {
    std::int32_t position = 0; // byte of the text where the read starts
    std::int32_t end = 0;      // byte after its last one
    int line = 0;              // line of the text it starts in, from 1
    std::string text;          // the characters delivered, the newline kept
    bool at_end = false;       // the read met the end of the text
};

// The help text in memory, with the start of each of its lines.
struct hc_text {
    std::string bytes;
    std::vector<std::size_t> newlines; // offsets of the line feeds
};

void hc_settext(hc_text* text, std::string bytes);
int hc_lineof(const hc_text& text, std::size_t position);
int hc_lastline(const hc_text& text); // 1 for an empty text
hc_read hc_readat(const hc_text& text, std::int32_t position);

// The reads of one node as the reader walks them from its first header line.
struct hc_layout {
    std::vector<hc_read> links;   // the link-definition lines, every one
    std::vector<hc_read> targets; // the line after each
    std::vector<hc_read> rows;    // text lines, up to the terminator or the end of the text
    std::size_t own_rows = 0;     // rows before a header of another node, when the node runs into one
    bool runs_into_header = false;
    int header_line = 0; // the line of that header
    bool ended = false;  // a "#" line ends it (at the very end of the text, without its newline too)
};

// `headers` holds the position of every header line that mkindex indexes.
hc_layout hc_layoutnode(const hc_text& text, std::int32_t position, const std::set<std::int32_t>& headers);

// The help under check: the text open for the viewer's reader, the index that mkindex writes
// for it (open the same way), and the text in memory for the line numbers.
struct hc_help {
    std::FILE* text = nullptr;
    std::FILE* index = nullptr;
    hc_text raw;
    std::set<std::int32_t> headers;
};

// Links, labels, limits and markup of the node whose first header line is at `position`.
void hc_checknode(const hc_help& help, std::int32_t position, std::uint16_t number, std::vector<hc_report>* out);

// Everything: the index held (`held_index`, its name `index_name`) against the one mkindex
// writes (`written_index`), duplicate node numbers, each node, and the nodes no link reaches.
std::vector<hc_report> hc_checkhelp(hc_help* help, const std::string& written_index, const std::string& held_index,
                                    const std::string& index_name);
