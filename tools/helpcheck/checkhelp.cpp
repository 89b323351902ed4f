#include "tools/helpcheck/helpcheck.h"
#include "viewer/helpfile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The lines of an index, each with its newline, so that comparing them compares every byte.
std::vector<std::string_view> lines_of(const std::string& bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        end = end == std::string::npos ? bytes.size() : end + 1;
        lines.push_back(std::string_view(bytes).substr(start, end - start));
        start = end;
    }
    return lines;
}

// The line from 0 where the index held first differs from `written`: the written lines'
// count when it only goes on after them, -1 when it is the same.
long first_difference(std::FILE* held, const std::vector<std::string_view>& written) {
    std::rewind(held);
    std::string got;
    for (std::size_t i = 0; i < written.size(); ++i) {
        got.resize(written[i].size());
        if (std::fread(got.data(), 1, got.size(), held) != got.size() || got != written[i])
            return static_cast<long>(i);
    }
    return std::fgetc(held) == EOF ? -1 : static_cast<long>(written.size());
}

// Named at the header of the first entry that differs; where the index mkindex writes has
// ended (a node taken out, a damaged tail), at the text's last line.
void check_stale(const hc_help& help, std::FILE* held, const std::string& index_name, std::vector<hc_report>* out) {
    std::vector<std::string_view> written = lines_of(help.written);
    long differs = first_difference(held, written);
    if (differs < 0)
        return;
    auto i = static_cast<std::size_t>(differs);
    std::string stale = index_name + " is stale (run mkindex): ";
    if (i == written.size()) {
        out->push_back({help.last_line, false, stale + "it goes on after the index of this text"});
        return;
    }
    std::string should(written[i].substr(0, written[i].size() - 1));
    // Every line but the trailer is an entry, in the entries' order.
    std::int64_t line = i < help.entries.size() ? help.entries[i].line : help.last_line;
    out->push_back({line, false, stale + "its line " + std::to_string(i + 1) + " should be \"" + should + "\""});
}

// The index cannot hold such a node, so no page can show it and a link to it goes elsewhere.
void check_left_out(const hc_help& help, std::vector<hc_report>* out) {
    for (const mk_header& h : help.left_out)
        out->push_back(
            {h.line, false, "node number " + h.number + " is above 65535: mkindex leaves the node out of the index"});
}

// The viewer shows a node number's first node only.
void check_duplicates(const hc_help& help, std::vector<hc_report>* out) {
    std::vector<std::int64_t> first_line(65536, 0);
    for (const hc_entry& e : help.entries) {
        if (first_line[e.node] == 0) {
            first_line[e.node] = e.line;
            continue;
        }
        out->push_back({e.line, false,
                        "node " + std::to_string(e.node) + " again: the viewer shows only the one at line " +
                            std::to_string(first_line[e.node])});
    }
}

// Header lines in a row make one node with several numbers: it is checked once. Entries
// come in file order, so the headers of one node are neighbours.
void check_nodes(hc_help* help, std::vector<hc_report>* out) {
    std::int64_t checked = -1;
    for (const hc_entry& e : help->entries) {
        hc_moveto(&help->raw, e.position, e.line);
        hc_read read = hc_readat(&help->raw, e.position);
        while (read.text[0] == '^')
            read = hc_readat(&help->raw, read.end);
        if (read.position == checked)
            continue;
        checked = read.position;
        hc_checknode(help, e.position, e.node, out);
    }
}

// The viewer opens 9999 first: without it the help has no first page, only "Text node 9999
// not found!". A text saved with a UTF-8 byte order mark hides the header of its first line
// from mkindex, most often that of 9999, so the mark is named where it stands.
void check_first_page(hc_help* help, std::vector<hc_report>* out) {
    hc_read first = hc_readat(&help->raw, 0);
    if (first.text.rfind("\xef\xbb\xbf^", 0) == 0)
        out->push_back({1, false,
                        "a UTF-8 byte order mark stands before the header: mkindex does not see the header, and "
                        "leaves the node out of the index (save the text without the mark)"});
    if (help->first[9999] < 0)
        out->push_back(
            {1, false, "no node 9999: the viewer opens it first, and shows only \"Text node 9999 not found!\""});
}

// The links a page shows buttons for; the others cannot be followed.
bool placed(const help_link& link) {
    return !link.too_large && link.row >= 1 && link.column >= 1 && link.column <= HELP_TEXT_COLUMNS && link.target > 5;
}

// The viewer opens 9999 first, 11000 on F1 and 12000 from the Keys button.
void note_unreached(const hc_help& help, std::vector<hc_report>* out) {
    std::vector<bool> reached(65536, false);
    std::vector<std::uint16_t> todo = {9999, 11000, 12000};
    for (std::uint16_t n : todo)
        reached[n] = true;
    auto node = std::make_unique<help_node>();
    while (!todo.empty()) {
        std::int32_t position = help.first[todo.back()];
        todo.pop_back();
        if (position < 0)
            continue;
        help_readnode(help.text, position, node.get());
        for (int i = 0; i < node->link_count; ++i)
            if (placed(node->links[i]) && !reached[node->links[i].target]) {
                reached[node->links[i].target] = true;
                todo.push_back(node->links[i].target);
            }
    }
    for (const hc_entry& e : help.entries)
        if (!reached[e.node]) {
            reached[e.node] = true;
            out->push_back({e.line, true, "no link from 9999 leads to node " + std::to_string(e.node)});
        }
}

} // namespace

bool hc_indextext(hc_help* help, const std::string& text_name) {
    char* bytes = nullptr;
    std::size_t size = 0;
    std::FILE* index = open_memstream(&bytes, &size);
    if (index == nullptr) {
        mk_fail(std::string("cannot make the index in memory: ") + std::strerror(errno));
        return false;
    }
    help->first.assign(65536, HELP_NOT_FOUND);
    auto seen = [help](const mk_header& h) {
        help->headers.push_back(h.position);
        if (!h.fits) {
            help->left_out.push_back(h);
            return;
        }
        help->entries.push_back({h.node, h.position, h.line});
        if (help->first[h.node] < 0)
            help->first[h.node] = h.position;
    };
    mk_scan scan;
    std::rewind(help->text);
    std::string error;
    bool indexed = mk_writeindex(help->text, text_name, index, &error, seen, &scan);
    if (!indexed)
        mk_fail(error);
    bool closed = std::fclose(index) == 0; // the stream's buffer is complete only now
    if (indexed && !closed)
        mk_fail("cannot make the index in memory: out of memory");
    if (bytes != nullptr)
        help->written.assign(bytes, size);
    std::free(bytes);
    help->last_line = scan.last_line;
    return indexed && closed;
}

std::vector<hc_report> hc_checkhelp(hc_help* help, std::FILE* held, const std::string& index_name) {
    std::vector<hc_report> reports;
    check_first_page(help, &reports);
    check_stale(*help, held, index_name, &reports);
    check_left_out(*help, &reports);
    check_duplicates(*help, &reports);
    check_nodes(help, &reports);
    note_unreached(*help, &reports);
    return reports;
}
