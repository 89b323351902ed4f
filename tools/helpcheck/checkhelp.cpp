#include "tools/helpcheck/helpcheck.h"
#include "viewer/helpfile.h"

#include <cstdio>
#include <map>
#include <memory>

namespace {

struct entry {
    std::uint16_t node = 0;
    std::int32_t position = 0;
};

// The lines of an index, each with its newline, so that comparing them compares every byte.
std::vector<std::string> lines_of(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        end = end == std::string::npos ? bytes.size() : end + 1;
        lines.push_back(bytes.substr(start, end - start));
        start = end;
    }
    return lines;
}

bool parse_entry(const std::string& line, entry* e) {
    unsigned node = 0;
    long position = 0;
    if (std::sscanf(line.c_str(), "%u,%ld", &node, &position) != 2)
        return false;
    *e = {static_cast<std::uint16_t>(node), static_cast<std::int32_t>(position)};
    return true;
}

// Every header mkindex found, in file order: its index has exactly one entry for each.
std::vector<entry> entries_of(const std::vector<std::string>& index) {
    std::vector<entry> entries;
    entry e;
    for (const std::string& line : index)
        if (parse_entry(line, &e))
            entries.push_back(e);
    return entries;
}

// Named at the header of the first entry that differs; where the index mkindex writes has
// ended (a node taken out, a damaged tail), at the text's last line.
void check_stale(const hc_help& help, const std::vector<std::string>& written, const std::string& held,
                 const std::string& index_name, std::vector<hc_report>* out) {
    std::vector<std::string> lines = lines_of(held);
    std::size_t i = 0;
    while (i < written.size() && i < lines.size() && written[i] == lines[i])
        ++i;
    if (i == written.size() && i == lines.size())
        return;
    std::string stale = index_name + " is stale (run mkindex): ";
    entry e;
    if (i == written.size()) {
        out->push_back({hc_lastline(help.raw), false, stale + "it goes on after the index of this text"});
        return;
    }
    std::string should = written[i].substr(0, written[i].size() - 1);
    int line =
        parse_entry(written[i], &e) ? hc_lineof(help.raw, static_cast<std::size_t>(e.position)) : hc_lastline(help.raw);
    out->push_back({line, false, stale + "its line " + std::to_string(i + 1) + " should be \"" + should + "\""});
}

int header_line(const hc_help& help, const entry& e) {
    return hc_lineof(help.raw, static_cast<std::size_t>(e.position));
}

// The viewer shows a node number's first node only.
void check_duplicates(const hc_help& help, const std::vector<entry>& entries, std::vector<hc_report>* out) {
    std::map<std::uint16_t, int> first;
    for (const entry& e : entries) {
        auto [at, fresh] = first.emplace(e.node, header_line(help, e));
        if (!fresh)
            out->push_back({header_line(help, e), false,
                            "node " + std::to_string(e.node) + " again: the viewer shows only the one at line " +
                                std::to_string(at->second)});
    }
}

// Header lines in a row make one node with several numbers: it is checked once.
void check_nodes(const hc_help& help, const std::vector<entry>& entries, std::vector<hc_report>* out) {
    std::set<std::int32_t> checked;
    for (const entry& e : entries) {
        hc_read read = hc_readat(help.raw, e.position);
        while (read.text[0] == '^')
            read = hc_readat(help.raw, read.end);
        if (checked.insert(read.position).second)
            hc_checknode(help, e.position, e.node, out);
    }
}

// The links a page shows buttons for; the others cannot be followed.
bool placed(const help_link& link) {
    return link.row >= 1 && link.column >= 1 && link.column <= HELP_TEXT_COLUMNS && link.target > 5;
}

// The viewer opens 9999 first, 11000 on F1 and 12000 from the Keys button.
void note_unreached(const hc_help& help, const std::vector<entry>& entries, std::vector<hc_report>* out) {
    std::set<std::uint16_t> reached = {9999, 11000, 12000};
    std::vector<std::uint16_t> todo(reached.begin(), reached.end());
    auto node = std::make_unique<help_node>();
    while (!todo.empty()) {
        std::int32_t position = help_findnode(help.index, todo.back());
        todo.pop_back();
        if (position < 0)
            continue;
        help_readnode(help.text, position, node.get());
        for (int i = 0; i < node->link_count; ++i)
            if (placed(node->links[i]) && reached.insert(node->links[i].target).second)
                todo.push_back(node->links[i].target);
    }
    for (const entry& e : entries)
        if (reached.insert(e.node).second)
            out->push_back({header_line(help, e), true, "no link from 9999 leads to node " + std::to_string(e.node)});
}

} // namespace

std::vector<hc_report> hc_checkhelp(hc_help* help, const std::string& written_index, const std::string& held_index,
                                    const std::string& index_name) {
    std::vector<hc_report> reports;
    std::vector<std::string> written = lines_of(written_index);
    std::vector<entry> entries = entries_of(written);
    for (const entry& e : entries)
        help->headers.insert(e.position);
    check_stale(*help, written, held_index, index_name, &reports);
    check_duplicates(*help, entries, &reports);
    check_nodes(*help, entries, &reports);
    note_unreached(*help, entries, &reports);
    return reports;
}
