/*
 * Turns a manual's nodes into the pages of a help text. Work goes in two passes: first each node
 * has its links found, is laid out, cut into pages and numbered; only then is text written,
 * because a link may lead to a page of a later node and needs its number. The passes share two
 * vectors indexed like the manual's nodes, one of laid-out nodes and one of their links. A cell's
 * link number indexes the node's links in the layout, but the page's own links once its row is
 * copied into a page being built.
 */
#include "viewer/info/infoparts.h"

#include <algorithm>
#include <set>

namespace {

enum : int {
    BODY_ROWS = INFO_PAGE_ROWS - 1, // the first row is the navigation line
    TITLE_BYTES = 100,              // of a node's name in its page's header line
    FIRST_NUMBER = 13000,           // pages are numbered from here, clear of the viewer's own
    MAX_NUMBER = 65535,
    LOWEST_NUMBER = 6, // 0 to 5 are the viewer's commands
    TOP_NUMBER = 9999,
};

constexpr std::size_t LINKS_MAX = 35; // link definitions a page may hold

// A node laid out and cut into pages.
struct laid_node {
    info_layout layout;
    std::vector<std::vector<int>> pages; // the laid-out lines of each page
    std::vector<int> page_of;            // laid-out line to page
    std::vector<std::uint16_t> numbers;  // node number of each page
};

// Fills each page up to 14 body rows, so 30 lines without blanks make pages of 14, 14 and 2. Lines
// that are dropped still get an entry in page_of, because a link may lead to them.
void cut_pages(laid_node* node) {
    const std::vector<info_line>& lines = node->layout.lines;
    // Blank lines at the end are not counted, or they could open a page with nothing on it.
    std::size_t last = lines.size();
    while (last > 0 && lines[last - 1].empty())
        --last;
    // Even a node without text gets one page, so numbers[0] exists for any link that leads to it.
    node->pages.assign(1, {});
    node->page_of.assign(lines.size(), 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i >= last) {
            node->page_of[i] = static_cast<int>(node->pages.size()) - 1;
            continue;
        }
        // A blank line right after a full page opens the next page and is then dropped there. That
        // page does not stay empty, since a line with text still follows before last.
        if (node->pages.back().size() == BODY_ROWS)
            node->pages.emplace_back();
        node->page_of[i] = static_cast<int>(node->pages.size()) - 1;
        if (!lines[i].empty() || !node->pages.back().empty()) // no page starts with a blank line
            node->pages.back().push_back(static_cast<int>(i));
    }
}

// Page numbers in the order of the nodes: from 13000 up, then from 6 up, never one of the
// viewer's own pages, 9999 kept for the Top node's first page.
class numberer {
public:
    // The Top number goes in with the viewer's numbers, so next() cannot hand it out; number_pages
    // assigns it itself.
    explicit numberer(const std::vector<std::uint16_t>& reserved) : reserved_(reserved.begin(), reserved.end()) {
        reserved_.insert(TOP_NUMBER);
    }
    // Gives the next free number, or false once the range is used up. There are 52536 numbers from
    // 13000 up, so count 0 gives 13000, count 52535 gives 65535, count 52536 wraps to 6, and the
    // last count, 65529, gives 12999.
    bool next(std::uint16_t* number) {
        constexpr int upper = MAX_NUMBER - FIRST_NUMBER + 1; // 13000 to 65535
        constexpr int total = upper + FIRST_NUMBER - LOWEST_NUMBER;
        while (count_ < total) {
            int n = count_ < upper ? FIRST_NUMBER + count_ : LOWEST_NUMBER + count_ - upper;
            ++count_;
            if (reserved_.count(static_cast<std::uint16_t>(n)) == 0) {
                *number = static_cast<std::uint16_t>(n);
                return true;
            }
        }
        return false;
    }

private:
    std::set<std::uint16_t> reserved_;
    // Place in the sequence of candidates, reserved ones included. It only grows, so no number is
    // given twice.
    int count_ = 0;
};

// Converts a name to the viewer's bytes. One character may become several bytes or none, so widths
// must be measured on the result and not on the manual's name.
std::string shown(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size();)
        info_appendchar(info_nextchar(name, &i), &out);
    return out;
}

struct page_link {
    int row = 0;
    std::size_t begin = 0, end = 0; // cells of the label in its row
    std::uint16_t target = 0;
};

// One page being built: its rows as cells (each cell names the page link it belongs to).
struct page_build {
    std::vector<info_line> rows;
    // A cell's link number in rows is an index into this vector, so its order must not change once
    // rows refer to it.
    std::vector<page_link> links;
};

void append_text(info_line* line, std::string_view bytes, int link) {
    for (char c : bytes)
        line->push_back({static_cast<unsigned char>(c), link});
}

// Shortens a name to at most room bytes: "Introduction" in 10 becomes "Introdu...". Below 4 there
// is no room for a letter and the dots, so it is cut plainly.
std::string cut_name(std::string name, std::size_t room) {
    if (name.size() <= room)
        return name;
    if (room < 4)
        return name.substr(0, room);
    return name.substr(0, room - 3) + "...";
}

// "Up: name  Next: name" and, for a node of several pages, "2/5  More  Page 1" at the right.
void navigation(const std::string& up, int up_target, const std::string& next, int next_target, int page, int pages,
                const std::vector<std::uint16_t>& numbers, const std::string& title, page_build* build) {
    struct part {
        std::string text;
        int target;
    };
    // The parts of the right side, in order; a target of -1 marks plain text. "2/5", "More" and
    // "Page 1" with two blanks between them take 3 + 2 + 4 + 2 + 6 = 17 columns.
    std::vector<part> right;
    if (pages > 1) {
        right.push_back({std::to_string(page + 1) + "/" + std::to_string(pages), -1});
        if (page + 1 < pages)
            right.push_back({"More", numbers[static_cast<std::size_t>(page) + 1]});
        if (page > 0)
            right.push_back({"Page 1", numbers[0]});
    }
    std::size_t right_width = 0;
    for (const part& p : right)
        right_width += p.text.size() + (right_width > 0 ? 2 : 0);
    std::string up_text = up_target >= 0 ? up : "";
    std::string next_text = next_target >= 0 ? next : "";
    // Columns that the names cannot use: "Up: " is 4, "Next: " is 6, two blanks part them, and two
    // more stand before the right side. With both links and a right side of 17 that is 31, which
    // leaves 29 for the names.
    std::size_t fixed = (up_target >= 0 ? 4 : 0) + (next_target >= 0 ? 6 : 0) +
                        (up_target >= 0 && next_target >= 0 ? 2 : 0) + (right_width > 0 ? right_width + 2 : 0);
    std::size_t room = INFO_COLUMNS > static_cast<int>(fixed) ? INFO_COLUMNS - fixed : 0;
    // A name within its half is kept whole and the other gets what it leaves: of 29 columns, an Up
    // name of 5 leaves 24 for Next. When both are longer than half, they get 14 and 15.
    if (up_text.size() + next_text.size() > room) {
        std::size_t half = room / 2;
        if (up_text.size() <= half)
            next_text = cut_name(next_text, room - up_text.size());
        else if (next_text.size() <= half)
            up_text = cut_name(up_text, room - next_text.size());
        else {
            up_text = cut_name(up_text, half);
            next_text = cut_name(next_text, room - half);
        }
    }
    info_line line;
    // The link is recorded with row 0, so this line must be the first row of the build. The label
    // takes in the words "Up: " or "Next: " as well as the name.
    auto add_link = [&](const std::string& text, int target) {
        int id = static_cast<int>(build->links.size());
        build->links.push_back({0, line.size(), line.size() + text.size(), static_cast<std::uint16_t>(target)});
        append_text(&line, text, id);
    };
    if (up_target >= 0)
        add_link("Up: " + up_text, up_target);
    if (next_target >= 0) {
        if (!line.empty())
            append_text(&line, "  ", -1);
        add_link("Next: " + next_text, next_target);
    }
    // A node of one page with neither link shows its title here instead of an empty row.
    if (line.empty() && right.empty())
        append_text(&line, cut_name(title, INFO_COLUMNS), -1);
    if (!right.empty()) {
        // Pads the left part so that the right side ends at column 60; a right side of 17 starts
        // at cell 43.
        std::size_t to = INFO_COLUMNS - right_width;
        while (line.size() < to)
            line.push_back({' ', -1});
        for (std::size_t i = 0; i < right.size(); ++i) {
            if (i > 0)
                append_text(&line, "  ", -1);
            if (right[i].target >= 0)
                add_link(right[i].text, right[i].target);
            else
                append_text(&line, right[i].text, -1);
        }
    }
    build->rows.push_back(std::move(line));
}

// The viewer puts a link's button where its label first stands on the page. The label
// starts as the link's own words and is lengthened over neighbouring cells (never over
// another link's) until that first place is the link's; "" when no label does.
std::string place_label(const std::vector<std::string>& stored, const std::vector<info_line>& rows,
                        const std::vector<std::vector<std::size_t>>& offsets, const page_link& link, int id) {
    const info_line& line = rows[static_cast<std::size_t>(link.row)];
    const std::vector<std::size_t>& at = offsets[static_cast<std::size_t>(link.row)];
    if (at[link.begin] != link.begin) // markup in front of it would move the button
        return "";
    // Tries labels from shortest to longest, and at equal length those that grow to the right
    // first. If "open" also stands in an earlier row, a link on that word in "* open: x" fails
    // with extra 0 and becomes "open:" with extra 1, provided no earlier row holds that too.
    for (std::size_t extra = 0; extra <= line.size(); ++extra) {
        for (std::size_t left = 0; left <= extra; ++left) {
            if (left > link.begin || link.end + (extra - left) > line.size())
                continue;
            std::size_t b = link.begin - left, e = link.end + (extra - left);
            bool free = true;
            for (std::size_t c = b; c < e && free; ++c)
                free = line[c].link < 0 || line[c].link == id;
            if (!free)
                continue;
            // The label is cut from the stored text, escapes included, because the search below
            // runs over stored rows. Cell positions therefore go through the offsets first.
            std::string label = stored[static_cast<std::size_t>(link.row)].substr(at[b], at[e] - at[b]);
            bool first = true;
            for (int r = 0; r < link.row && first; ++r)
                first = stored[static_cast<std::size_t>(r)].find(label) == std::string::npos;
            // The first find in its own row must be the label itself, since the same words may
            // also stand further left.
            if (first && stored[static_cast<std::size_t>(link.row)].find(label) == at[b])
                return label;
        }
    }
    return "";
}

// Writes a page as its header line, the link definitions (a label line, then a target line), the
// rows and the closing "#".
void write_page(std::uint16_t number, const std::string& title, const page_build& build, std::string* out) {
    std::vector<std::string> stored;
    std::vector<std::vector<std::size_t>> offsets;
    for (const info_line& row : build.rows) {
        stored.push_back(info_stored(row));
        offsets.push_back(info_offsets(row));
    }
    out->append("^" + std::to_string(number) + " " + title + "\n");
    std::size_t taken = 0;
    // Links are taken in the order they were added, navigation first, so a page with too many
    // loses the last ones. A link left out here, or for want of a label, does not count towards
    // the limit, and its words still show as plain text.
    for (std::size_t i = 0; i < build.links.size() && taken < LINKS_MAX; ++i) {
        std::string label = place_label(stored, build.rows, offsets, build.links[i], static_cast<int>(i));
        if (label.empty())
            continue;
        out->append("!" + label + "\n" + std::to_string(build.links[i].target) + "\n");
        ++taken;
    }
    for (const std::string& row : stored)
        out->append(row + "\n");
    out->append("#\n");
}

// Holds the manual by reference, so the manual must outlive the writer. run() is meant for one
// call, as numbers are appended to the nodes.
class help_writer {
public:
    explicit help_writer(const info_manual& manual) : manual_(manual), nodes_(manual.nodes.size()) {}

    bool run(std::string* out, std::string* error) {
        links_.resize(manual_.nodes.size());
        for (std::size_t n = 0; n < manual_.nodes.size(); ++n) {
            // The links are kept until writing, because the cells of the layout hold indexes into
            // them.
            links_[n] = info_findlinks(manual_, manual_.nodes[n]);
            nodes_[n].layout = info_layoutnode(manual_, manual_.nodes[n], links_[n]);
            cut_pages(&nodes_[n]);
        }
        // Numbering comes before the first append, so a manual with too many pages leaves the
        // output untouched.
        if (!number_pages(error))
            return false;
        out->append("Help made by info2help from the Info manual " + shown(manual_.name) +
                    "; its index is written with it.\n");
        for (std::size_t n = 0; n < manual_.nodes.size(); ++n)
            write_node(n, out);
        // These pages bring their own numbers, which the numberer has kept free.
        out->append(info_viewerhelp().text);
        return true;
    }

private:
    bool number_pages(std::string* error) {
        auto top = manual_.byname.find("Top");
        // Without a node called "Top", the first node takes its number.
        std::size_t top_node = top != manual_.byname.end() ? static_cast<std::size_t>(top->second) : 0;
        numberer numbers(info_viewerhelp().numbers);
        for (std::size_t n = 0; n < nodes_.size(); ++n) {
            for (std::size_t p = 0; p < nodes_[n].pages.size(); ++p) {
                std::uint16_t number = TOP_NUMBER;
                // The first page of the top node skips next() and so uses up no number. If Top
                // comes first with two pages, they get 9999 and 13000, and the following node
                // starts at 13001, unless one of these is reserved.
                if ((n != top_node || p > 0) && !numbers.next(&number)) {
                    *error = "the manual has more pages than a help text can number";
                    return false;
                }
                nodes_[n].numbers.push_back(number);
            }
        }
        return true;
    }

    // The number of the page that shows a place, or -1 when there is no node. It reads the numbers
    // of any node, so number_pages must have run for all of them.
    int page_number(const info_place& place) const {
        if (place.node < 0)
            return -1;
        const laid_node& node = nodes_[static_cast<std::size_t>(place.node)];
        std::size_t page = 0;
        if (place.line >= 0 && !node.layout.line_of.empty()) {
            // A line past the end of the body counts as its last line.
            std::size_t line = std::min(static_cast<std::size_t>(place.line), node.layout.line_of.size() - 1);
            // line_of is noted before a line is emitted, so a body line at the end that emitted
            // nothing can point one past the last laid-out line; such a place leads to the last
            // page. A negative entry leads to the first.
            int laid = node.layout.line_of[line];
            if (laid >= 0 && static_cast<std::size_t>(laid) < node.page_of.size())
                page = static_cast<std::size_t>(node.page_of[static_cast<std::size_t>(laid)]);
            else if (laid >= 0)
                page = node.pages.size() - 1;
        }
        return node.numbers[page];
    }

    void write_node(std::size_t n, std::string* out) {
        const info_node& node = manual_.nodes[n];
        const laid_node& laid = nodes_[n];
        std::string title = shown(node.name);
        // An empty name is not looked up. It gives -1, like a name that resolves to nothing, and
        // navigation then leaves that link out.
        int up = page_number(node.up.empty() ? info_place{} : info_resolve(manual_, node.up));
        int next = page_number(node.next.empty() ? info_place{} : info_resolve(manual_, node.next));
        int pages = static_cast<int>(laid.pages.size());
        for (int p = 0; p < pages; ++p) {
            page_build build;
            // Must come before the body rows, since it supplies row 0 and the first link numbers
            // of the page.
            navigation(shown(node.up), up, shown(node.next), next, p, pages, laid.numbers, title, &build);
            // The node's links on this page, each on the first row that shows it.
            std::vector<int> page_link_of(links_[n].size(), -1);
            for (int line : laid.pages[static_cast<std::size_t>(p)]) {
                // A copy, because its link numbers are changed below from the node's to the
                // page's.
                info_line row = laid.layout.lines[static_cast<std::size_t>(line)];
                int row_number = static_cast<int>(build.rows.size());
                for (std::size_t c = 0; c < row.size(); ++c) {
                    int link = row[c].link;
                    if (link < 0)
                        continue;
                    bool starts = c == 0 || row[c - 1].link != link;
                    if (starts && page_link_of[static_cast<std::size_t>(link)] < 0) {
                        page_link_of[static_cast<std::size_t>(link)] = static_cast<int>(build.links.size());
                        std::size_t e = c;
                        while (e < row.size() && row[e].link == link)
                            ++e;
                        auto target =
                            static_cast<std::uint16_t>(page_number(links_[n][static_cast<std::size_t>(link)].target));
                        build.links.push_back({row_number, c, e, target});
                        // place_label compares cells with the page's link number, so the cells of
                        // the label must carry it.
                        for (std::size_t k = c; k < e; ++k)
                            row[k].link = page_link_of[static_cast<std::size_t>(link)];
                        // Goes on after the label; its cells now hold page numbers of links and
                        // must not be read as the node's again.
                        c = e - 1;
                    } else if (starts || row[c].link >= 0) {
                        row[c].link = -1; // a later piece of a label already linked
                    }
                }
                build.rows.push_back(std::move(row));
            }
            std::string header =
                pages > 1 ? title + " (" + std::to_string(p + 1) + "/" + std::to_string(pages) + ")" : title;
            // The title is already in the viewer's one-byte characters, so a cut at any byte
            // splits none.
            if (header.size() > TITLE_BYTES)
                header.resize(TITLE_BYTES);
            write_page(laid.numbers[static_cast<std::size_t>(p)], header, build, out);
        }
    }

    const info_manual& manual_;
    std::vector<laid_node> nodes_;
    std::vector<std::vector<info_link>> links_;
};

} // namespace

// Appends to *out without clearing it. On failure *error is set and *out is as it was.
bool info_writehelp(const info_manual& manual, std::string* out, std::string* error) {
    help_writer writer(manual);
    return writer.run(out, error);
}
