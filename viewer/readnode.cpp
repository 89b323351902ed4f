#include "viewer/helpblock.h"
#include "viewer/helpfile.h"
#include "viewer/helpline.h"

#include <cstring>
#include <string_view>

namespace {

// The last character of a link-definition or text line goes as its newline; in a chunk of
// an over-long line that is a real character.
void drop_last(help_line* line) {
    if (line->length > 0)
        line->text[--line->length] = '\0';
}

bool is_terminator(const help_line& line) { return line.length == 2 && line.text[0] == '#' && line.text[1] == '\n'; }

// A target line read as a signed number: blanks, a sign, digits up to the first non-digit,
// no digits giving 0. A number 16 bits hold (-32768 to 65535) is kept as its low 16 bits;
// any other names no node, rather than the node its low bits would wrap to.
void parse_target(const char* text, help_link* link) {
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    long value = 0;
    for (; *text >= '0' && *text <= '9' && value <= 65536; ++text)
        value = value * 10 + (*text - '0');
    link->too_large = negative ? value > 32768 : value > 65535;
    link->target = link->too_large ? 0 : static_cast<std::uint16_t>(negative ? -value : value);
}

// The two ways of reading lines: a stdio stream for a page, a block for a search.
bool read_line(std::FILE* file, help_line* line) { return help_readline(file, line); }
bool read_line(help_block* block, help_line* line) { return help_blockline(block, line); }

// Link definitions, each followed by its target line, until the first other line; only the
// first HELP_MAX_LINKS take effect, the target lines of the others are skipped with them.
template <typename Source>
void read_links(Source* text, help_line* line, help_node* node) {
    while (line->text[0] == '!') {
        line->length = help_decodeline(line->text, line->length);
        drop_last(line);
        if (node->link_count < HELP_MAX_LINKS) {
            help_link* link = &node->links[node->link_count++];
            std::memcpy(link->label, line->text + 1, static_cast<std::size_t>(line->length));
            link->row = link->column = 0;
            read_line(text, line);
            parse_target(line->text, link);
        } else {
            read_line(text, line);
        }
        read_line(text, line);
    }
}

// Each link not yet placed takes the first occurrence of its label in this line (searched
// with the newline still on it). An empty label shows nothing that could be clicked.
void place_links(const help_line& line, std::int16_t row, help_node* node) {
    std::string_view haystack(line.text, static_cast<std::size_t>(line.length));
    for (int i = 0; i < node->link_count; ++i) {
        help_link* link = &node->links[i];
        if (link->row != 0 || link->label[0] == '\0')
            continue;
        std::size_t p = haystack.find(link->label);
        if (p == std::string_view::npos)
            continue;
        link->row = row;
        link->column = static_cast<std::int16_t>(help_cells(line.text, static_cast<int>(p)) + 1);
    }
}

// Text lines up to the terminator or the end of the file. Lines after the last row the page
// has room for are not read: nothing of them could be shown or placed.
template <typename Source>
void read_text(Source* text, help_line* line, help_node* node) {
    while (!is_terminator(*line) && !line->at_end) {
        std::int16_t row = static_cast<std::int16_t>(node->line_count + 1);
        line->length = help_decodeline(line->text, line->length);
        place_links(*line, row, node);
        drop_last(line);
        std::memcpy(node->lines[row - 1], line->text, static_cast<std::size_t>(line->length) + 1);
        node->line_count = static_cast<std::uint8_t>(row);
        if (row == HELP_TEXT_ROWS)
            return;
        read_line(text, line);
    }
}

// The node from the line at the position on: its headers skipped, its links, its text.
template <typename Source>
void read_node(Source* text, help_node* node) {
    help_line line;
    do
        read_line(text, &line);
    while (line.text[0] == '^');
    read_links(text, &line, node);
    read_text(text, &line, node);
}

} // namespace

void help_readnode(std::FILE* text, std::int32_t position, help_node* node) {
    *node = help_node{};
    std::clearerr(text); // a read that ended at the end of the file before must not end this one
    if (position < 0 || std::fseek(text, position, SEEK_SET) != 0)
        return;
    read_node(text, node);
}

// Every field the read sets is set afresh for each link and line it takes, so only the
// counts start again: a search reads thousands of nodes into the same record.
void help_blocknode(help_block* text, std::int32_t position, help_node* node) {
    node->link_count = 0;
    node->line_count = 0;
    if (!help_blockseek(text, position))
        return;
    read_node(text, node);
}
