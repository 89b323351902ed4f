#include "tools/helpcheck/helpcheck.h"
#include "viewer/helpfile.h"

#include <algorithm>

void hc_settext(hc_text* text, std::string bytes) {
    text->bytes = std::move(bytes);
    text->newlines.clear();
    for (std::size_t i = 0; i < text->bytes.size(); ++i)
        if (text->bytes[i] == '\n')
            text->newlines.push_back(i);
}

int hc_lineof(const hc_text& text, std::size_t position) {
    auto before = std::lower_bound(text.newlines.begin(), text.newlines.end(), position);
    return static_cast<int>(before - text.newlines.begin()) + 1;
}

int hc_lastline(const hc_text& text) {
    if (text.bytes.empty())
        return 1;
    return hc_lineof(text, text.bytes.size() - 1);
}

// The viewer seeks to a byte and reads from there, so a read is made from any position,
// not cut out of the text's lines: a long line splits where the reads from its node split it.
hc_read hc_readat(const hc_text& text, std::int32_t position) {
    hc_read read;
    read.position = position;
    read.line = hc_lineof(text, static_cast<std::size_t>(position));
    const std::string& bytes = text.bytes;
    std::size_t p = static_cast<std::size_t>(position);
    while (read.text.size() < HELP_LINE_BUFFER - 1) {
        if (p >= bytes.size()) {
            read.at_end = true;
            break;
        }
        char c = bytes[p++];
        if (c == '\r' && p < bytes.size() && bytes[p] == '\n')
            c = bytes[p++];
        read.text.push_back(c == '\0' ? ' ' : c);
        if (c == '\n')
            break;
    }
    read.end = static_cast<std::int32_t>(p);
    return read;
}

namespace {

hc_read next_read(const hc_text& text, const hc_read& read) { return hc_readat(text, read.end); }

bool starts_with(const hc_read& read, char c) { return !read.text.empty() && read.text[0] == c; }

} // namespace

// The reader's walk: header lines, link definitions each with its target line, then text to
// the terminator. A node that runs into another node's header goes on as the viewer shows it,
// but only as far as the page has rows: what lies beyond belongs to the next node.
hc_layout hc_layoutnode(const hc_text& text, std::int32_t position, const std::set<std::int32_t>& headers) {
    hc_layout layout;
    hc_read read = hc_readat(text, position);
    while (starts_with(read, '^'))
        read = next_read(text, read);
    while (starts_with(read, '!')) {
        layout.links.push_back(read);
        layout.targets.push_back(next_read(text, read));
        read = next_read(text, layout.targets.back());
    }
    for (;; read = next_read(text, read)) {
        if (read.text == "#\n" || (read.at_end && read.text == "#")) {
            layout.ended = true;
            break;
        }
        if (read.at_end)
            break;
        if (!layout.runs_into_header && headers.count(read.position) != 0) {
            layout.runs_into_header = true;
            layout.own_rows = layout.rows.size();
            layout.header_line = read.line;
        }
        if (layout.runs_into_header && layout.rows.size() >= HELP_TEXT_ROWS)
            break;
        layout.rows.push_back(read);
    }
    if (!layout.runs_into_header)
        layout.own_rows = layout.rows.size();
    return layout;
}
