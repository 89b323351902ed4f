#include "tools/helpcheck/helpcheck.h"
#include "viewer/helpfile.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <unistd.h>

namespace {

enum : std::size_t { CHUNK = 65536 };

// The next chunk of the text onto the window's end; false at the end (or on a read error).
bool load(hc_text* text) {
    if (text->whole)
        return false;
    std::size_t old = text->bytes.size();
    text->bytes.resize(old + CHUNK);
    ssize_t n = 0;
    do
        n = pread(text->fd, text->bytes.data() + old, CHUNK, static_cast<off_t>(text->base + old));
    while (n < 0 && errno == EINTR);
    if (n < 0)
        text->error = errno;
    text->bytes.resize(old + static_cast<std::size_t>(n > 0 ? n : 0));
    if (n <= 0) {
        text->whole = true;
        return false;
    }
    for (std::size_t i = old; i < text->bytes.size(); ++i)
        if (text->bytes[i] == '\n')
            text->newlines.push_back(i);
    return true;
}

// The byte at `offset` in the window, loading as far as it; false beyond the text's end.
bool byte_at(hc_text* text, std::size_t offset, char* c) {
    while (offset >= text->bytes.size())
        if (!load(text))
            return false;
    *c = text->bytes[offset];
    return true;
}

std::int64_t line_of(const hc_text& text, std::size_t offset) {
    auto before = std::lower_bound(text.newlines.begin(), text.newlines.end(), offset);
    return text.base_line + (before - text.newlines.begin());
}

} // namespace

// The bytes before `position` go only once they are the larger part of the window, so that
// moving from node to node copies each byte a bounded number of times.
void hc_moveto(hc_text* text, std::int64_t position, std::int64_t line) {
    assert(position >= text->base);
    auto drop = static_cast<std::size_t>(position - text->base);
    if (drop >= text->bytes.size()) {
        text->bytes.clear();
        text->newlines.clear();
        text->base = position;
        text->base_line = line;
        return;
    }
    if (drop < text->bytes.size() / 2)
        return;
    text->bytes.erase(0, drop);
    auto kept = std::lower_bound(text->newlines.begin(), text->newlines.end(), drop);
    text->base_line += kept - text->newlines.begin();
    text->newlines.erase(text->newlines.begin(), kept);
    for (std::size_t& offset : text->newlines)
        offset -= drop;
    text->base = position;
}

// The viewer seeks to a byte and reads from there, so a read is made from any position,
// not cut out of the text's lines: a long line splits where the reads from its node split it.
hc_read hc_readat(hc_text* text, std::int64_t position) {
    assert(position >= text->base);
    hc_read read;
    read.position = position;
    auto p = static_cast<std::size_t>(position - text->base);
    char c = 0;
    while (read.text.size() < HELP_LINE_BUFFER - 1) {
        if (!byte_at(text, p, &c)) {
            read.at_end = true;
            break;
        }
        ++p;
        char next = 0;
        if (c == '\r' && byte_at(text, p, &next) && next == '\n')
            c = text->bytes[p++];
        read.text.push_back(c == '\0' ? ' ' : c);
        if (c == '\n')
            break;
    }
    read.line = line_of(*text, static_cast<std::size_t>(position - text->base));
    read.end = text->base + static_cast<std::int64_t>(p);
    return read;
}

namespace {

hc_read next_read(hc_text* text, const hc_read& read) { return hc_readat(text, read.end); }

bool starts_with(const hc_read& read, char c) { return !read.text.empty() && read.text[0] == c; }

bool is_header(const std::vector<std::int32_t>& headers, std::int64_t position) {
    return std::binary_search(headers.begin(), headers.end(), position,
                              [](std::int64_t a, std::int64_t b) { return a < b; });
}

} // namespace

// The reader's walk: header lines, link definitions each with its target line, then text to
// the terminator. A node that runs into another node's header goes on as the viewer shows it,
// but only as far as the page has rows: what lies beyond belongs to the next node.
hc_layout hc_layoutnode(hc_text* text, std::int64_t position, const std::vector<std::int32_t>& headers) {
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
        if (!layout.runs_into_header && is_header(headers, read.position)) {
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
