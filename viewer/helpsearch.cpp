#include "viewer/helpfile.h"
#include "viewer/helpline.h"

#include <bitset>
#include <cstring>

namespace {

unsigned char lower(char c) {
    auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

bool matches_at(const char* plain, const char* words) {
    for (; *words != '\0'; ++plain, ++words) {
        if (*plain == '\0' || lower(*plain) != lower(*words)) {
            return false;
        }
    }
    return true;
}

// The first line of the node, its text before its labels, that holds the words.
bool find_in_node(const help_node& node, const char* words, help_hit* hit) {
    for (int r = 0; r < node.line_count; ++r) {
        help_plaintext(node.lines[r], hit->line);
        hit->at = static_cast<std::int16_t>(help_findtext(hit->line, words));
        if (hit->at >= 0) {
            return true;
        }
    }
    for (int i = 0; i < node.link_count; ++i) {
        help_plaintext(node.links[i].label, hit->line);
        hit->at = static_cast<std::int16_t>(help_findtext(hit->line, words));
        if (hit->at >= 0) {
            return true;
        }
    }
    return false;
}

} // namespace

void help_plaintext(const char* line, char* plain) {
    int n = 0;
    for (const char* p = line; *p != '\0' && n < HELP_LINE_BUFFER - 1; ++p) {
        if (*p == '~') {
            continue;
        }
        if (*p == '|' || *p == '\\') {
            if (*++p == '\0') {
                break;
            }
            if (p[-1] == '|') {
                continue;
            }
        }
        plain[n++] = *p;
    }
    plain[n] = '\0';
}

int help_findtext(const char* plain, const char* words, int from) {
    if (words[0] == '\0') {
        return -1;
    }
    for (int i = from; plain[i] != '\0'; ++i) {
        if (matches_at(plain + i, words)) {
            return i;
        }
    }
    return -1;
}

// One pass over the index and one read per node: finding each node from the top of the
// index would make a large file's search quadratic.
std::int32_t help_search(std::FILE* text, std::FILE* index, const char* words, help_hit_fn found, void* data) {
    static help_node node; // 6 KB: kept off the stack of the dialogs it runs under
    static std::bitset<65536> seen;
    seen.reset();
    std::rewind(index);
    help_line line;
    help_hit hit;
    std::int32_t count = 0;
    std::uint16_t number = 0;
    std::int32_t position = 0;
    while (words[0] != '\0' && help_readline(index, &line)) {
        if (!help_indexentry(line.text, &number, &position) || seen.test(number)) {
            continue;
        }
        seen.set(number);
        if (position < 0) {
            continue;
        }
        help_readnode(text, position, &node);
        if (find_in_node(node, words, &hit)) {
            hit.node = number;
            found(hit, data);
            ++count;
        }
    }
    return count;
}
