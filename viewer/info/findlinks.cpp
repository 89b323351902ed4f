#include "viewer/info/infoparts.h"

#include <algorithm>
#include <cstdlib>

namespace {

// How far a label or a node name may run before the reference counts as broken.
constexpr std::size_t REFERENCE_MAX = 400;

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

struct scanner {
    std::string_view text;
    std::size_t end;

    std::size_t skip_blanks(std::size_t at) const {
        while (at < end && blank(text[at]))
            ++at;
        return at;
    }

    // A label or name quoted between DEL bytes at `at`: its inside, and where it ends.
    bool quoted(std::size_t at, std::size_t* begin, std::size_t* stop) const {
        if (at >= end || text[at] != '\x7f')
            return false;
        std::size_t close = text.find('\x7f', at + 1);
        if (close == std::string_view::npos || close >= end || close - at > REFERENCE_MAX)
            return false;
        *begin = at + 1;
        *stop = close;
        return true;
    }

    // A label up to its colon, which ends it when a colon or a blank follows. `lines`: the
    // label may run over line ends (a cross reference filled with the text).
    bool label(std::size_t at, bool lines, std::size_t* begin, std::size_t* stop, std::size_t* colon) const {
        if (quoted(at, begin, stop)) {
            *colon = *stop + 1;
            return *colon < end && text[*colon] == ':';
        }
        for (std::size_t p = at; p < end && p - at < REFERENCE_MAX; ++p) {
            if (text[p] == '\n' && !lines)
                return false;
            if (text[p] == ':' && (p + 1 == end || text[p + 1] == ':' || blank(text[p + 1]))) {
                *begin = at;
                *stop = p;
                *colon = p;
                return p > at;
            }
        }
        return false;
    }

    // The node name after a label's colon: "(file)" first if any, then up to a period
    // followed by a blank (or the end), a comma or a tab; for a menu, also a line end.
    std::string_view node(std::size_t at, bool menu, std::size_t* stop) const {
        at = skip_blanks(at);
        std::size_t b = 0, e = 0;
        if (quoted(at, &b, &e)) {
            *stop = e + 1;
            return text.substr(b, e - b);
        }
        std::size_t p = at;
        if (p < end && text[p] == '(') {
            std::size_t close = text.find(')', p);
            if (close != std::string_view::npos && close < end && close - p < REFERENCE_MAX)
                p = close + 1;
        }
        for (; p < end && p - at < REFERENCE_MAX; ++p) {
            char c = text[p];
            if (c == ',' || c == '\t' || (menu && c == '\n'))
                break;
            if (c == '.' && (p + 1 == end || blank(text[p + 1]) || text[p + 1] == ')'))
                break;
        }
        *stop = p;
        return text.substr(at, p - at);
    }
};

// The "(line N)" after an index entry's node name.
int index_line(const scanner& s, std::size_t at) {
    at = s.skip_blanks(at + 1);
    if (s.text.substr(at, 5) != "(line")
        return -1;
    int n = std::atoi(std::string(s.text.substr(at + 5, 12)).c_str());
    return n >= 2 ? n - 2 : 0; // the header is line 1, the body starts on line 2
}

void add(const info_manual& manual, std::size_t begin, std::size_t stop, std::string_view target, int line,
         std::vector<info_link>* links) {
    info_place place = info_resolve(manual, target);
    if (place.node < 0 || stop <= begin)
        return;
    if (line >= 0)
        place.line = line;
    links->push_back({begin, stop, place});
}

void menu_entries(const info_manual& manual, const scanner& s, std::size_t from, bool index,
                  std::vector<info_link>* links) {
    for (std::size_t p = from; p < s.end;) {
        std::size_t eol = std::min(s.text.find('\n', p), s.end);
        if (s.text.substr(p, 2) == "* " && p + 2 < s.end) {
            std::size_t begin = 0, stop = 0, colon = 0;
            if (s.label(p + 2, false, &begin, &stop, &colon)) {
                if (colon + 1 < s.end && s.text[colon + 1] == ':') {
                    add(manual, begin, stop, s.text.substr(begin, stop - begin), -1, links);
                } else {
                    std::size_t node_end = 0;
                    std::string_view node = s.node(colon + 1, true, &node_end);
                    add(manual, begin, stop, node, index ? index_line(s, node_end) : -1, links);
                }
            }
        }
        p = eol + 1;
    }
}

bool is_note(std::string_view text, std::size_t p) {
    return text.substr(p, 5) == "*note" || text.substr(p, 5) == "*Note";
}

void cross_references(const info_manual& manual, const scanner& s, std::size_t from, std::vector<info_link>* links) {
    for (std::size_t p = s.text.find('*', from); p < s.end; p = s.text.find('*', p + 1)) {
        if (!is_note(s.text, p) || p + 5 >= s.end || !blank(s.text[p + 5]))
            continue;
        std::size_t begin = 0, stop = 0, colon = 0;
        if (!s.label(s.skip_blanks(p + 5), true, &begin, &stop, &colon))
            continue;
        if (colon + 1 < s.end && s.text[colon + 1] == ':') {
            add(manual, begin, stop, s.text.substr(begin, stop - begin), -1, links);
        } else {
            std::size_t node_end = 0;
            add(manual, begin, stop, s.node(colon + 1, false, &node_end), -1, links);
        }
    }
}

} // namespace

std::vector<info_link> info_findlinks(const info_manual& manual, const info_node& node) {
    scanner s{manual.text, node.end};
    std::vector<info_link> links;
    std::size_t menu = std::string_view::npos;
    for (std::size_t p = node.body; p < node.end;) {
        if (s.text.substr(p, 7) == "* Menu:") {
            menu = p;
            break;
        }
        std::size_t eol = s.text.find('\n', p);
        if (eol == std::string_view::npos)
            break;
        p = eol + 1;
    }
    std::string_view body = s.text.substr(node.body, node.end - node.body);
    bool index = body.find(std::string_view("\0\b[index\0\b]", 11)) != std::string_view::npos;
    if (menu != std::string_view::npos)
        menu_entries(manual, s, menu + 7, index, &links);
    cross_references(manual, s, node.body, &links);
    std::sort(links.begin(), links.end(), [](const info_link& a, const info_link& b) { return a.begin < b.begin; });
    std::vector<info_link> kept;
    for (const info_link& link : links)
        if (kept.empty() || link.begin >= kept.back().end)
            kept.push_back(link);
    return kept;
}
