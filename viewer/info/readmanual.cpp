/*
 * Reads an Info manual, plain or gzip-compressed, into one text with tables of its nodes and
 * anchors, and looks references up in them. info_readmanual loads the main file, picks out its
 * indirect and tag tables, and joins the sub-files into one text when an indirect table is
 * present. Segments recorded on the way turn the tag table's positions into offsets in that text.
 * Nodes have to be read before anchors, because an anchor is placed by searching the node list.
 * info_resolve then needs only the finished manual.
 */
#include "viewer/info/infoparts.h"
#include "viewer/quote.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <zlib.h>

namespace {

// Changes only A to Z, whatever the locale, so the bytes of UTF-8 letters pass through untouched.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Blanks and line ends in a reference as one blank; none at either end.
std::string squeeze(std::string_view text) {
    std::string out;
    for (char c : text) {
        bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r';
        if (!blank)
            out.push_back(c);
        else if (!out.empty() && out.back() != ' ')
            out.push_back(' ');
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// A section of the text: from its separator to the next one. `first` is its first line.
struct section {
    std::size_t start = 0, content = 0, end = 0;
    std::string_view first;
};

// Text before the first separator belongs to no section and is skipped. The views handed to fn
// point into the text, so it must not change during the walk.
template <typename Fn>
void each_section(std::string_view text, Fn fn) {
    std::size_t at = text.find('\x1f');
    while (at != std::string_view::npos) {
        std::size_t next = text.find('\x1f', at + 1);
        section s;
        s.start = at;
        s.end = next == std::string_view::npos ? text.size() : next;
        std::size_t p = at + 1;
        while (p < s.end && (text[p] == '\f' || text[p] == '\r'))
            ++p;
        // Takes one newline only: for "\x1f\nFile: a" at offset 0, content is 2. A blank line
        // after that would count as the section's first line.
        if (p < s.end && text[p] == '\n')
            ++p;
        s.content = p;
        // The search may run into the next section when this one has no newline, hence the clamp
        // to its end.
        std::size_t eol = text.find('\n', p);
        if (eol == std::string_view::npos || eol > s.end)
            eol = s.end;
        s.first = text.substr(p, eol - p);
        fn(s);
        at = next;
    }
}

bool starts_with(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

// The value of a header field at `at`: quoted between DEL bytes, or up to a comma or tab.
std::string field_value(std::string_view line, std::size_t* at) {
    std::size_t p = *at;
    while (p < line.size() && line[p] == ' ')
        ++p;
    std::size_t begin = p, end = p;
    if (p < line.size() && line[p] == '\x7f') {
        begin = p + 1;
        end = line.find('\x7f', begin);
        if (end == std::string_view::npos)
            end = line.size();
        // Steps over the closing DEL; when that is missing, the value runs to the end of the line
        // and min keeps the position inside it.
        p = std::min(line.size(), end + 1);
    } else {
        while (p < line.size() && line[p] != ',' && line[p] != '\t')
            ++p;
        end = p;
    }
    *at = p;
    return squeeze(line.substr(begin, end - begin));
}

// Walks "Key: value" pairs, so "Node: A,  Next: B" sets name to "A" and next to "B". A comma
// inside a value would end it unless the value is quoted.
void parse_header(std::string_view line, info_node* node) {
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == ',' || line[at] == '\t'))
            ++at;
        std::size_t colon = line.find(':', at);
        if (colon == std::string_view::npos)
            return;
        std::string_view key = line.substr(at, colon - at);
        at = colon + 1;
        // The value is read even for keys not kept, such as File, because this is what moves the
        // position on to the next key.
        std::string value = field_value(line, &at);
        if (key == "Node")
            node->name = value;
        else if (key == "Next")
            node->next = value;
        else if (key == "Up")
            node->up = value;
    }
}

// Where the sub-files' bytes stand: the manual's own positions (as its tag table counts
// them) from `position` on are the text's from `offset` on.
struct segment {
    long long position = 0;
    std::size_t offset = 0;
};

// The list must not be empty. The last segment starting at or before the position wins, which
// relies on ascending positions. With segments {300, 0} and {5000, 4700}, position 5200 gives 4700
// + 200 = 4900.
std::size_t text_offset(const std::vector<segment>& segments, long long position) {
    const segment* found = &segments.front();
    for (const segment& s : segments)
        if (s.position <= position)
            found = &s;
    long long offset = static_cast<long long>(found->offset) + (position - found->position);
    // A position before the first segment comes out negative and is raised to 0 before the
    // unsigned cast.
    return static_cast<std::size_t>(std::max(0LL, offset));
}

// The slash is kept so a name can be appended directly; a path without one gives an empty folder,
// meaning the current one.
std::string folder_of(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool regular(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A sub-file as the indirect table names it, or compressed beside it.
bool read_subfile(const std::string& main_path, std::string_view name, std::string* bytes, std::string* error) {
    // The plain name is tried before the .gz one, and a failure while reading the first file found
    // is final.
    std::string base = folder_of(main_path) + std::string(name);
    for (const std::string& path : {base, base + ".gz"})
        if (regular(path))
            return info_readfile(path, bytes, error);
    *error = "the sub-file " + help_quoted(std::string(name)) + " of " + help_quoted(main_path) + " is missing";
    return false;
}

bool read_indirect(const std::string& path, std::string_view table, info_manual* manual, std::vector<segment>* segments,
                   std::string* error) {
    std::size_t at = 0;
    std::string bytes;
    while (at < table.size()) {
        std::size_t eol = std::min(table.find('\n', at), table.size());
        std::string_view line = table.substr(at, eol - at);
        at = eol + 1;
        // The last colon splits the line, so a file name may itself hold colons.
        std::size_t colon = line.rfind(':');
        if (colon == std::string_view::npos || colon == 0)
            continue;
        long long position = std::atoll(std::string(line.substr(colon + 1)).c_str());
        if (!read_subfile(path, line.substr(0, colon), &bytes, error))
            return false;
        // Whatever precedes the sub-file's first separator is dropped, so the table's position is
        // matched to that separator.
        std::size_t first = bytes.find('\x1f');
        if (first == std::string::npos)
            continue;
        // Must come before the append: the text's size at this moment is where the new bytes will
        // begin.
        segments->push_back({position, manual->text.size()});
        manual->text.append(bytes, first, std::string::npos);
    }
    return true;
}

void read_nodes(info_manual* manual) {
    each_section(manual->text, [&](const section& s) {
        // The tables are sections too and a tag table can mention "Node:", so they are ruled out
        // by how their first line starts.
        if (s.first.find("Node:") == std::string_view::npos || starts_with(s.first, "Tag Table:") ||
            starts_with(s.first, "Indirect:"))
            return;
        info_node node;
        parse_header(s.first, &node);
        if (node.name.empty())
            return;
        node.start = s.start;
        // The body begins after the header line and its newline; min covers a header that ends the
        // section without one.
        node.body = std::min(s.end, s.content + s.first.size() + 1);
        node.end = s.end;
        int index = static_cast<int>(manual->nodes.size());
        // emplace keeps the first node when a name occurs twice; the later one stays in the list
        // but is not found by name.
        manual->byname.emplace(node.name, index);
        manual->bylower.emplace(lower(node.name), index);
        manual->nodes.push_back(std::move(node));
    });
}

// An anchor's place: the node its position falls in, and the line it stands on.
info_place place_of(const info_manual& manual, std::size_t offset) {
    // The nodes are in ascending order of start, as the section walk leaves them. With starts 0,
    // 500 and 900, offset 600 stops at the third node, so the one before it, index 1, is taken.
    auto after = std::upper_bound(manual.nodes.begin(), manual.nodes.end(), offset,
                                  [](std::size_t o, const info_node& n) { return o < n.start; });
    if (after == manual.nodes.begin())
        return {};
    const info_node& node = *(after - 1);
    info_place place{static_cast<int>(after - 1 - manual.nodes.begin()), -1};
    if (offset > node.body) {
        std::size_t to = std::min(offset, node.end);
        place.line = static_cast<int>(std::count(manual.text.begin() + static_cast<std::ptrdiff_t>(node.body),
                                                 manual.text.begin() + static_cast<std::ptrdiff_t>(to), '\n'));
    }
    return place;
}

void read_anchors(std::string_view table, const std::vector<segment>& segments, info_manual* manual) {
    std::size_t at = 0;
    while (at < table.size()) {
        std::size_t eol = std::min(table.find('\n', at), table.size());
        std::string_view line = table.substr(at, eol - at);
        at = eol + 1;
        std::size_t del = line.rfind('\x7f');
        if (!starts_with(line, "Ref:") || del == std::string_view::npos)
            continue;
        // "Ref: Foo" before the DEL yields " Foo" after the four-character prefix, and squeeze
        // removes the blank.
        std::string name = squeeze(line.substr(4, del - 4));
        long long position = std::atoll(std::string(line.substr(del + 1)).c_str());
        manual->anchors.emplace(name, place_of(*manual, text_offset(segments, position)));
    }
}

} // namespace

bool info_readfile(const std::string& path, std::string* bytes, std::string* error) {
    bytes->clear();
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        *error = "cannot read " + help_quoted(path) + ": " + std::strerror(errno);
        return false;
    }
    // Checked before opening, since opening a FIFO for reading would wait for a writer.
    if (!S_ISREG(st.st_mode)) {
        *error = help_quoted(path) + " is not a regular file";
        return false;
    }
    // zlib passes a file without a gzip header through unchanged, so plain and compressed manuals
    // share this path.
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) {
        *error = "cannot open " + help_quoted(path) + ": " + std::strerror(errno);
        return false;
    }
    // Has to precede the first read, after which zlib no longer accepts a new buffer size.
    gzbuffer(file, 1 << 17);
    char chunk[1 << 16];
    int n = 0;
    while ((n = gzread(file, chunk, sizeof chunk)) > 0)
        bytes->append(chunk, static_cast<std::size_t>(n));
    int code = Z_OK;
    const char* message = gzerror(file, &code);
    // Z_BUF_ERROR: the file ends inside its compressed stream, so the manual is cut short.
    bool ok = n == 0 && code == Z_OK;
    if (!ok)
        *error = "cannot read " + help_quoted(path) + ": " +
                 (code == Z_ERRNO       ? std::strerror(errno)
                  : code == Z_BUF_ERROR ? "the compressed file is cut short"
                                        : message);
    // Closing frees the message gzerror returned, so it comes after the error text is built.
    gzclose(file);
    return ok;
}

bool info_readmanual(const std::string& path, info_manual* manual, std::string* error) {
    std::string main;
    if (!info_readfile(path, &main, error))
        return false;
    // Both views point into main, which therefore stays unchanged until the anchors are read.
    std::string_view indirect, tags;
    each_section(main, [&](const section& s) {
        std::string_view body = std::string_view(main).substr(s.content, s.end - s.content);
        if (starts_with(s.first, "Indirect:"))
            indirect = body.substr(std::min(body.size(), s.first.size() + 1));
        else if (starts_with(s.first, "Tag Table:"))
            tags = body.substr(std::min(body.size(), s.first.size() + 1));
    });
    std::vector<segment> segments;
    if (!indirect.empty()) {
        if (!read_indirect(path, indirect, manual, &segments, error))
            return false;
    } else if (std::size_t first = main.find('\x1f'); first != std::string::npos) {
        // Positions count from the file's start but the kept text starts at the first separator:
        // if that is at 120, position 620 becomes offset 500.
        segments.push_back({static_cast<long long>(first), 0});
        manual->text = main.substr(first);
    }
    read_nodes(manual);
    if (manual->nodes.empty()) {
        *error = help_quoted(path) + " is not an Info manual: it holds no node";
        return false;
    }
    read_anchors(tags, segments, manual);
    return true;
}

info_place info_resolve(const info_manual& manual, std::string_view reference) {
    // Node names were squeezed in the same way, so a reference broken across two lines still
    // matches.
    std::string name = squeeze(reference);
    // "(find)Tests" looks up "Tests" if this manual is find, and "(find)" alone means "Top". A
    // reference into another manual gets a default place.
    if (!name.empty() && name[0] == '(') {
        std::size_t close = name.find(')');
        if (close == std::string::npos)
            return {};
        std::string file = lower(name.substr(1, close - 1));
        std::string own = lower(manual.name);
        if (file != own && file != own + ".info")
            return {};
        name = squeeze(std::string_view(name).substr(close + 1));
        if (name.empty())
            name = "Top";
    }
    if (auto it = manual.byname.find(name); it != manual.byname.end())
        return {it->second, -1};
    // Exact anchors come before the case-blind node search, so a node differing only in case
    // cannot hide an anchor.
    if (auto it = manual.anchors.find(name); it != manual.anchors.end())
        return it->second;
    if (auto it = manual.bylower.find(lower(name)); it != manual.bylower.end())
        return {it->second, -1};
    return {};
}
