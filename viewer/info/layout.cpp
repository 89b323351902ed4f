#include "viewer/info/infoparts.h"

#include <algorithm>

namespace {

enum : int {
    FILL_COLUMN = 72, // the column the manual's prose was filled to
    INDENT_MAX = 40,  // deeper indentation is kept at this, so a line still has room
    HANG = 2,         // how much further the rest of a wrapped example line is indented
    HANG_MAX = 30,    // and no deeper than this
    TAB_STOP = 8,
    PROSE_INDENT = 3, // a paragraph's first line is indented this far at most; examples further
};

// A line of the body in cells, with its width in the manual's own columns (a character of
// the manual may take several cells here: an em dash is "--").
struct source_line {
    info_line cells;
    int width = 0;      // columns in the manual
    int first_word = 0; // columns of its first word
    int indent = 0;     // blank cells in front
    bool blank = true;
    bool marker = false; // it held an index or image marker
};

bool is_blank(const info_cell& c) { return c.ch == ' '; }
bool markup(unsigned char c) { return c == '\\' || c == '~' || c == '|'; }

// A first character that would make the line a header, a link definition, or the end.
bool escaped_start(const info_line& line) {
    return !line.empty() && (line[0].ch == '^' || line[0].ch == '!' || (line.size() == 1 && line[0].ch == '#'));
}

int stored_bytes(const info_line& line) {
    int bytes = static_cast<int>(line.size()) + (escaped_start(line) ? 1 : 0);
    for (const info_cell& c : line)
        bytes += markup(c.ch) ? 1 : 0;
    return bytes;
}

bool fits(const info_line& line) {
    return static_cast<int>(line.size()) <= INFO_COLUMNS && stored_bytes(line) <= INFO_LINE_BYTES;
}

bool link_starts(const info_line& line, std::size_t q) {
    return line[q].link >= 0 && (q == 0 || line[q - 1].link != line[q].link);
}

// The viewer places a link by the byte column of its label, so markup in front of a label on
// its line would put the button beside it: the first link start with markup before it, or -1.
int misplaced_link(const info_line& line) {
    bool marked = escaped_start(line);
    for (std::size_t q = 0; q < line.size(); ++q) {
        if (marked && link_starts(line, q))
            return static_cast<int>(q);
        marked = marked || markup(line[q].ch);
    }
    return -1;
}

void trim_right(info_line* line) {
    while (!line->empty() && is_blank(line->back()))
        line->pop_back();
}

info_line blanks(int n) { return info_line(static_cast<std::size_t>(std::max(0, n))); }

bool cookie_at(std::string_view text, std::size_t i) {
    return text.size() - i >= 3 && text[i] == '\0' && text[i + 1] == '\b' && (text[i + 2] == '[' || text[i + 2] == ']');
}

std::vector<source_line> source_lines(const info_manual& manual, const info_node& node,
                                      const std::vector<info_link>& links) {
    std::string_view text = manual.text;
    std::vector<source_line> lines(1);
    std::size_t k = 0; // the first link that may still hold the position
    std::string bytes;
    bool word_done = false;
    for (std::size_t i = node.body; i < node.end;) {
        source_line& line = lines.back();
        char c = text[i];
        if (c == '\n') {
            lines.emplace_back();
            word_done = false;
            ++i;
            continue;
        }
        if (cookie_at(text, i)) { // an index or image marker: none of it is shown
            line.marker = true;
            std::size_t close = text.find(std::string_view("\0\b]", 3), i + 3);
            i = close == std::string_view::npos || close >= node.end ? node.end : close + 3;
            continue;
        }
        while (k < links.size() && links[k].end <= i)
            ++k;
        int link = k < links.size() && links[k].begin <= i ? static_cast<int>(k) : -1;
        if (c == '\t') {
            int to = (static_cast<int>(line.cells.size()) / TAB_STOP + 1) * TAB_STOP;
            line.width = (line.width / TAB_STOP + 1) * TAB_STOP;
            while (static_cast<int>(line.cells.size()) < to)
                line.cells.push_back({' ', link});
            word_done = word_done || !line.blank;
            ++i;
            continue;
        }
        char32_t code = info_nextchar(text, &i);
        bytes.clear();
        info_appendchar(code, &bytes);
        if (bytes.empty())
            continue;
        ++line.width;
        for (char b : bytes)
            line.cells.push_back({static_cast<unsigned char>(b), link});
        if (bytes == " ") {
            word_done = word_done || !line.blank;
        } else {
            if (line.blank)
                line.indent = static_cast<int>(line.cells.size()) - static_cast<int>(bytes.size());
            line.blank = false;
            if (!word_done)
                ++line.first_word;
        }
    }
    for (source_line& line : lines) {
        trim_right(&line.cells);
        line.indent = std::min(line.indent, static_cast<int>(INDENT_MAX));
    }
    return lines;
}

bool is_rule(const source_line& line) {
    if (line.blank || line.indent > 0)
        return false;
    unsigned char c = line.cells[0].ch;
    if (c != '*' && c != '=' && c != '-' && c != '.')
        return false;
    return std::all_of(line.cells.begin(), line.cells.end(), [c](const info_cell& x) { return x.ch == c; });
}

bool starts_menu(const source_line& line) {
    static constexpr std::string_view head = "* Menu:";
    if (line.cells.size() < head.size())
        return false;
    for (std::size_t i = 0; i < head.size(); ++i)
        if (line.cells[i].ch != static_cast<unsigned char>(head[i]))
            return false;
    return true;
}

bool text_at(const info_line& line, std::size_t at, std::string_view text) {
    if (line.size() < at + text.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (line[at + i].ch != static_cast<unsigned char>(text[i]))
            return false;
    return true;
}

// An index entry's "(line N)": the entry leads to the page of that line, so it goes. True
// when nothing is left of the line (the number stood on a line of its own).
bool drop_line_number(source_line* line) {
    info_line& cells = line->cells;
    for (std::size_t at = 0; at < cells.size(); ++at) {
        if (!text_at(cells, at, "(line"))
            continue;
        std::size_t close = at + 5;
        while (close < cells.size() && (cells[close].ch == ' ' || (cells[close].ch >= '0' && cells[close].ch <= '9')))
            ++close;
        if (close >= cells.size() || cells[close].ch != ')')
            return false;
        cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(at),
                    cells.begin() + static_cast<std::ptrdiff_t>(close) + 1);
        trim_right(&cells);
        return cells.empty();
    }
    return false;
}

// A menu entry too long for the page gives up the blanks that line its descriptions up.
void compact_entry(source_line* line) {
    info_line& cells = line->cells;
    if (cells.size() <= INFO_COLUMNS)
        return;
    // The first run of two blanks or more outside a label: the one after the entry's name.
    std::size_t at = static_cast<std::size_t>(line->indent), end = at;
    for (; at < cells.size(); at = end + 1) {
        end = at;
        while (end < cells.size() && is_blank(cells[end]) && cells[end].link < 0)
            ++end;
        if (end - at >= 2)
            break;
    }
    if (at >= cells.size())
        return;
    std::size_t gap = end - at;
    std::size_t over = cells.size() - INFO_COLUMNS;
    // Down to two blanks where that is enough, else to one.
    std::size_t take = over <= gap - 2 ? over : gap - 1;
    cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(at),
                cells.begin() + static_cast<std::ptrdiff_t>(at + take));
}

class layouter {
public:
    explicit layouter(info_layout* out) : out_(out) {}

    int emitted() const { return static_cast<int>(out_->lines.size()); }

    void emit(info_line line) {
        trim_right(&line);
        out_->lines.push_back(std::move(line));
    }

    // A line kept as the manual has it, wrapped at a blank where it is too long.
    void preformatted(const source_line& source, int hang) {
        info_line rest = source.cells;
        for (bool first = true; !rest.empty(); first = false) {
            info_line line = first ? std::move(rest) : blanks(hang);
            if (!first)
                line.insert(line.end(), rest.begin(), rest.end());
            int indent = first ? source.indent : hang;
            if (fits(line) && misplaced_link(line) < 0) {
                emit(std::move(line));
                return;
            }
            std::size_t cut = break_point(line, static_cast<std::size_t>(indent));
            rest.assign(line.begin() + static_cast<std::ptrdiff_t>(cut), line.end());
            while (!rest.empty() && is_blank(rest.front()))
                rest.erase(rest.begin());
            line.resize(cut);
            emit(std::move(line));
        }
    }

    // Prose: the words of the lines filled again into lines of 60 columns.
    void filled(const std::vector<source_line>& lines, std::size_t from, std::size_t to) {
        int hang = lines[from + 1].indent;
        info_line line = blanks(lines[from].indent);
        bool has_word = false;
        for (std::size_t s = from; s <= to; ++s) {
            const info_line& cells = lines[s].cells;
            std::size_t i = static_cast<std::size_t>(lines[s].indent);
            bool first_word = true;
            int gap = 0;
            if (s > from)
                gap = sentence_end(line) ? 2 : 1;
            while (i < cells.size()) {
                std::size_t j = i;
                while (j < cells.size() && (!is_blank(cells[j]) || cells[j].link >= 0))
                    ++j;
                info_line word(cells.begin() + static_cast<std::ptrdiff_t>(i),
                               cells.begin() + static_cast<std::ptrdiff_t>(j));
                // A label that runs over the line end stays in one piece.
                bool joined = first_word && s > from && has_word && !line.empty() && line.back().link >= 0 &&
                              line.back().link == word.front().link;
                place_word(&line, &has_word, std::move(word), joined ? 0 : gap, joined, hang);
                if (first_word)
                    out_->line_of[s] = emitted();
                first_word = false;
                for (gap = 0; j < cells.size() && is_blank(cells[j]) && cells[j].link < 0; ++j)
                    ++gap;
                i = j;
            }
        }
        if (has_word)
            emit(std::move(line));
    }

private:
    static bool sentence_end(const info_line& line) {
        for (auto it = line.rbegin(); it != line.rend(); ++it) {
            unsigned char c = it->ch;
            if (c == ')' || c == '"' || c == '\'')
                continue;
            return c == '.' || c == '?' || c == '!';
        }
        return false;
    }

    void place_word(info_line* line, bool* has_word, info_line word, int gap, bool joined, int hang) {
        if (*has_word) {
            info_line candidate = *line;
            info_cell space{' ', joined ? word.front().link : -1};
            candidate.insert(candidate.end(), static_cast<std::size_t>(gap), space);
            candidate.insert(candidate.end(), word.begin(), word.end());
            if (fits(candidate) && misplaced_link(candidate) < 0) {
                *line = std::move(candidate);
                return;
            }
            emit(std::move(*line));
            *line = blanks(hang);
        }
        std::size_t indent = line->size();
        line->insert(line->end(), word.begin(), word.end());
        *has_word = true;
        // A word longer than the room left is broken, never cut off.
        while (!fits(*line)) {
            std::size_t cut = break_point(*line, indent);
            info_line rest(line->begin() + static_cast<std::ptrdiff_t>(cut), line->end());
            while (!rest.empty() && is_blank(rest.front()))
                rest.erase(rest.begin());
            line->resize(cut);
            emit(std::move(*line));
            *line = blanks(hang);
            indent = line->size();
            line->insert(line->end(), rest.begin(), rest.end());
        }
    }

    // Where to wrap a line that is too long: at the last blank outside a label that leaves a
    // line that fits, else at a blank inside one, else (a word longer than the line) at the
    // last cell that fits. Before a label that markup in front of it would misplace.
    static std::size_t break_point(const info_line& line, std::size_t indent) {
        std::size_t limit = 0;
        int bytes = line[0].ch == '^' || line[0].ch == '!' ? 1 : 0;
        for (std::size_t n = 1; n <= line.size(); ++n) {
            bytes += markup(line[n - 1].ch) ? 2 : 1;
            int stored = bytes + (n == 1 && line[0].ch == '#' ? 1 : 0);
            if (static_cast<int>(n) > INFO_COLUMNS || stored > INFO_LINE_BYTES)
                break;
            limit = n;
        }
        int misplaced = misplaced_link(line);
        if (misplaced > static_cast<int>(indent))
            limit = std::min(limit, static_cast<std::size_t>(misplaced));
        std::size_t in_label = 0;
        for (std::size_t p = std::min(limit, line.size() - 1); p > indent; --p) {
            if (!is_blank(line[p]))
                continue;
            if (line[p].link < 0 || line[p].link != line[p - 1].link)
                return p;
            if (in_label == 0)
                in_label = p;
        }
        if (in_label > 0)
            return in_label;
        return std::max(limit, indent + 1);
    }

    info_layout* out_;
};

} // namespace

info_layout info_layoutnode(const info_manual& manual, const info_node& node, const std::vector<info_link>& links) {
    std::vector<source_line> lines = source_lines(manual, node, links);
    info_layout out;
    out.line_of.assign(lines.size(), -1);
    layouter lay(&out);
    bool menu = false;
    int heading_from = 0;
    std::string_view body = std::string_view(manual.text).substr(node.body, node.end - node.body);
    bool index = body.find(std::string_view("\0\b[index\0\b]", 11)) != std::string_view::npos;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const source_line& line = lines[i];
        out.line_of[i] = lay.emitted();
        if (line.blank && line.marker)
            continue; // the line held nothing else
        if (line.blank) {
            lay.emit({});
            continue;
        }
        if (is_rule(line) && i > 0 && !lines[i - 1].blank && lines[i - 1].width == line.width) {
            // An underline as long as the heading is now.
            std::size_t length = 0;
            for (int h = heading_from; h < lay.emitted(); ++h)
                length = std::max(length, out.lines[static_cast<std::size_t>(h)].size());
            lay.emit(
                info_line(std::min(length, static_cast<std::size_t>(INFO_COLUMNS)), info_cell{line.cells[0].ch, -1}));
            continue;
        }
        heading_from = lay.emitted();
        bool menu_start = starts_menu(line);
        menu = menu || menu_start;
        if (menu && !menu_start) {
            source_line entry = line;
            if (index && drop_line_number(&entry))
                continue; // the entry's link leads to the very page
            compact_entry(&entry);
            lay.preformatted(entry, std::min(entry.indent + HANG, static_cast<int>(HANG_MAX)));
            continue;
        }
        std::size_t j = i;
        while (!menu && j + 1 < lines.size()) {
            const source_line& a = lines[j];
            const source_line& b = lines[j + 1];
            bool joins = !b.blank && !starts_menu(b) && !is_rule(b) && a.width <= FILL_COLUMN &&
                         a.width + 1 + b.first_word > FILL_COLUMN && b.indent == lines[i + 1].indent;
            if (!joins)
                break;
            ++j;
        }
        if (j == i) {
            // A line of its own: prose where the manual starts prose, else an example or a table.
            int hang = line.indent <= PROSE_INDENT ? 0 : std::min(line.indent + HANG, static_cast<int>(HANG_MAX));
            lay.preformatted(line, hang);
        } else {
            lay.filled(lines, i, j);
            i = j;
        }
    }
    return out;
}

std::string info_stored(const info_line& line) {
    std::string out;
    out.reserve(line.size() + 4);
    if (escaped_start(line))
        out.push_back('\\');
    for (const info_cell& c : line) {
        if (markup(c.ch))
            out.push_back('\\');
        out.push_back(static_cast<char>(c.ch));
    }
    return out;
}

std::vector<std::size_t> info_offsets(const info_line& line) {
    std::vector<std::size_t> at(line.size() + 1);
    std::size_t b = escaped_start(line) ? 1 : 0;
    for (std::size_t c = 0; c < line.size(); ++c) {
        at[c] = b;
        b += markup(line[c].ch) ? 2 : 1;
    }
    at[line.size()] = b;
    return at;
}
