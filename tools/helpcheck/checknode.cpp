#include "tools/helpcheck/helpcheck.h"
#include "viewer/helpfile.h"

#include <cstdio>
#include <memory>
#include <string_view>

namespace {

// What a text line shows through the markup writer: its cells, and the markup character
// left with nothing after it at the end, if any. "~x" and "\x" show x, "|ax" shows x in
// attribute a - 32; a "|a" at the very end shows nothing and is no fault (authors end a
// coloured stretch so).
struct shown_line {
    int cells = 0;
    char stray = '\0';
};

shown_line show(std::string_view line) {
    shown_line shown;
    shown.cells = help_cells(line.data(), static_cast<int>(line.size()));
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        std::size_t left = line.size() - i;
        if ((c == '~' || c == '\\' || c == '|') && left == 1) {
            shown.stray = c;
            break;
        }
        i += c == '|' ? 3 : c == '~' || c == '\\' ? 2 : 1;
    }
    return shown;
}

// Built by appending: GCC 12 takes the concatenation of a literal and a temporary for an
// overlapping copy and warns.
std::string quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

void report(std::vector<hc_report>* out, std::int64_t line, std::string message) {
    out->push_back({.line = line, .note = false, .message = std::move(message)});
}

// 1 and 3 act as Previous, 0, 2, 4 and 5 end the help: such a link is a command, not a page.
std::string command_of(std::uint16_t target) { return target == 1 || target == 3 ? "goes back" : "closes the viewer"; }

// A target line's number as written, when it lies outside 0 to 65535: the viewer wraps -1 to
// -32768 into the top of that range and takes no larger number for a link. Blanks, a sign
// and the digits, as the reader takes them.
bool out_of_range(const std::string& line, std::string* number) {
    std::size_t i = line.find_first_not_of(" \t\n\v\f\r");
    if (i == std::string::npos)
        return false;
    bool negative = line[i] == '-';
    if (line[i] == '-' || line[i] == '+')
        ++i;
    std::size_t digits = i;
    while (digits < line.size() && line[digits] == '0')
        ++digits;
    std::size_t end = digits;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9')
        ++end;
    if (end == digits) // no digits, or zeros only
        return false;
    if (!negative && (end - digits < 5 || (end - digits == 5 && line.compare(digits, 5, "65535") <= 0)))
        return false;
    number->clear();
    if (negative)
        number->push_back('-');
    number->append(line, i, end - i);
    return true;
}

void check_target(const hc_help& help, const help_link& link, const hc_read& target_read, std::vector<hc_report>* out) {
    std::string label = quoted(link.label);
    std::string target = std::to_string(link.target);
    std::string written;
    if (link.too_large && out_of_range(target_read.text, &written))
        report(out, target_read.line,
               "link " + label + " leads to " + written +
                   ", which does not fit a node number (0 to 65535): the viewer shows its label as plain text");
    else if (out_of_range(target_read.text, &written))
        report(out, target_read.line,
               "link " + label + " leads to " + written +
                   ", which is no node number (0 to 65535): the viewer takes it as " + target);
    else if (link.target <= 5)
        report(out, target_read.line, "link " + label + " leads to " + target + ", which " + command_of(link.target));
    else if (help.first[link.target] < 0)
        report(out, target_read.line, "link " + label + " leads to node " + target + ", which is not in the index");
}

void check_links(const hc_help& help, const help_node& shown, const hc_layout& layout, std::vector<hc_report>* out) {
    for (std::size_t i = 0; i < layout.links.size(); ++i) {
        if (i == HELP_MAX_LINKS) {
            report(out, layout.links[i].line, "more than 35 links: the viewer ignores this one and those after it");
            break;
        }
        if (i >= shown.link_count) // the walk reads what the reader reads; this guards the array
            break;
        const help_link& link = shown.links[i];
        std::string label = quoted(link.label);
        check_target(help, link, layout.targets[i], out);
        if (link.row == 0) {
            report(out, layout.links[i].line, "label " + label + " is not found in the node's text: no button");
        } else if (link.column > HELP_TEXT_COLUMNS && static_cast<std::size_t>(link.row) <= layout.rows.size()) {
            report(out, layout.rows[static_cast<std::size_t>(link.row - 1)].line,
                   "label " + label + " is first found at column " + std::to_string(link.column) +
                       ", past column 60: no button");
        }
    }
}

void check_rows(const help_node& shown, const hc_layout& layout, std::vector<hc_report>* out) {
    for (std::size_t r = 0; r < layout.own_rows; ++r) {
        if (r == HELP_TEXT_ROWS) {
            report(out, layout.rows[r].line,
                   "more than 15 text lines: the page does not show this one and those after it");
            break;
        }
        if (r >= shown.line_count)
            break;
        shown_line line = show(shown.lines[r]);
        if (line.cells > HELP_TEXT_COLUMNS)
            report(out, layout.rows[r].line,
                   "text line shows " + std::to_string(line.cells) + " columns, more than the page's 60");
        if (line.stray != '\0')
            report(out, layout.rows[r].line,
                   "stray " + quoted(std::string(1, line.stray)) +
                       " at the end of the line: markup with nothing after it");
    }
}

// A character the page can show only as "?": reported with its code point.
void check_unshowable(const hc_read& read, std::vector<hc_report>* out) {
    char32_t code = 0;
    const int place = help_unshowable(read.text.data(), static_cast<int>(read.text.size()), &code);
    if (place == 0)
        return;
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    report(out, read.line,
           "character " + std::to_string(place) + " (" + name + ") has no form on the screen: the viewer shows \"?\"");
}

// A full read without a newline is a line the viewer cuts into pieces, each losing a byte.
void check_length(const hc_read& read, std::vector<hc_report>* out) {
    if (read.text.size() == HELP_LINE_BUFFER - 1 && read.text.back() != '\n')
        report(out, read.line, "line longer than 118 characters: the viewer reads it in pieces");
}

void check_lengths(hc_help* help, std::int32_t position, const hc_layout& layout, std::vector<hc_report>* out) {
    for (hc_read read = hc_readat(&help->raw, position); read.text[0] == '^'; read = hc_readat(&help->raw, read.end))
        check_length(read, out);
    for (const hc_read& row : layout.rows)
        check_unshowable(row, out);
    for (std::size_t i = 0; i < layout.links.size(); ++i) {
        check_length(layout.links[i], out);
        check_length(layout.targets[i], out);
    }
    for (std::size_t r = 0; r < layout.own_rows; ++r)
        check_length(layout.rows[r], out);
}

void check_end(const hc_help& help, std::uint16_t number, const hc_layout& layout, std::vector<hc_report>* out) {
    std::string node = "node " + std::to_string(number);
    if (layout.runs_into_header)
        report(out, layout.header_line,
               "no \"#\" line ends " + node + " before this header: the page shows it as text");
    else if (!layout.ended)
        report(out, help.last_line, "no \"#\" line ends " + node + ": the text ends inside it");
}

} // namespace

void hc_checknode(hc_help* help, std::int32_t position, std::uint16_t number, std::vector<hc_report>* out) {
    auto shown = std::make_unique<help_node>(); // 6 KB: off the stack
    help_readnode(help->text, position, shown.get());
    hc_layout layout = hc_layoutnode(&help->raw, position, help->headers);
    check_lengths(help, position, layout, out);
    check_links(*help, *shown, layout, out);
    check_rows(*shown, layout, out);
    check_end(*help, number, layout, out);
}
