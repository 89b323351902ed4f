#include "viewer/helpblock.h"
#include "viewer/helpfile.h"
#include "viewer/helpline.h"

#include <algorithm>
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
    // Most lines hold no markup: they are copied whole, up to the first markup character.
    const char* markup = std::strpbrk(line, "~|\\");
    std::size_t head = markup != nullptr ? static_cast<std::size_t>(markup - line) : std::strlen(line);
    int n = static_cast<int>(std::min<std::size_t>(head, HELP_LINE_BUFFER - 1));
    std::memcpy(plain, line, static_cast<std::size_t>(n));
    for (const char* p = line + n; *p != '\0' && n < HELP_LINE_BUFFER - 1; ++p) {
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

// Candidates are found by their first letter in either case (strpbrk looks through many
// bytes at a time), and only they are compared in full.
int help_findtext(const char* plain, const char* words, int from) {
    if (words[0] == '\0') {
        return -1;
    }
    unsigned char first = lower(words[0]);
    char firsts[3] = {static_cast<char>(first), '\0', '\0'};
    if (first >= 'a' && first <= 'z') {
        firsts[1] = static_cast<char>(first - 'a' + 'A');
    }
    for (const char* p = std::strpbrk(plain + from, firsts); p != nullptr; p = std::strpbrk(p + 1, firsts)) {
        if (matches_at(p + 1, words + 1)) {
            return static_cast<int>(p - plain);
        }
    }
    return -1;
}

// One pass over the index, and the text read through large blocks in index order: an
// index in file order (as mkindex writes it) reads the text once, front to back, and a
// node is sought again only where an entry points back out of the block held.
std::int32_t help_search(std::FILE* text, std::FILE* index, const char* words, help_hit_fn found, void* data) {
    static help_node node; // 6 KB: kept off the stack of the dialogs it runs under
    static char text_bytes[HELP_BLOCK_BYTES];
    static char index_bytes[HELP_BLOCK_BYTES];
    static std::bitset<65536> seen;
    seen.reset();
    help_block text_block;
    help_block index_block;
    help_blockopen(&text_block, text, text_bytes);
    help_blockopen(&index_block, index, index_bytes);
    help_line line;
    help_hit hit;
    std::int32_t count = 0;
    std::uint16_t number = 0;
    std::int32_t position = 0;
    while (words[0] != '\0' && help_blockline(&index_block, &line)) {
        if (!help_indexentry(line.text, &number, &position) || seen.test(number)) {
            continue;
        }
        seen.set(number);
        if (position < 0) {
            continue;
        }
        help_blocknode(&text_block, position, &node);
        if (find_in_node(node, words, &hit)) {
            hit.node = number;
            found(hit, data);
            ++count;
        }
    }
    return count;
}
