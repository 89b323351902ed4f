#include "viewer/helpblock.h"
#include "viewer/helpfile.h"
#include "viewer/helpline.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// ==== The scan of a node's raw bytes ====================================================
//
// Most lines of a help file hold no markup, no byte outside ASCII, no carriage return and no
// NUL: the page shows such a line as it stands in the file, so the search can look for the
// words in the file's bytes and copy the line only where they are. For every 64 bytes of the
// block three bit masks are made on first use: the newlines, the bytes that make a line need
// the page reader's full reading, and the places where the first and last character of the
// words both stand (in either case). A node is then walked by its newlines; any line the
// masks cannot decide is read as the page reader reads it, and a node whose lines run past
// what the block holds, or are longer than the line buffer, is read by the page reader's
// read itself.

enum : int {
    SCAN_WORDS = HELP_BLOCK_BYTES / 64,
    SCAN_REACH = 63,                     // farthest second byte of the words compared (the loads stay in the pad)
    SCAN_PAD = 64 + 16,                  // bytes past the block a 16-byte load at SCAN_REACH may touch
    LONGEST_LINE = HELP_LINE_BUFFER - 1, // a line with its newline that one read delivers
};

struct node_scan {
    help_block block;
    const char* words = nullptr;
    int length = 0;          // of the words
    int reach = 0;           // offset of the second character compared
    unsigned char first = 0; // the two characters, with the bit that tells the cases apart set
    unsigned char second = 0;
    std::int64_t held_start = -1; // the block the masks were made for
    int held_length = -1;
    std::uint32_t stamp = 0; // masks whose stamp differs belong to another block or search
    std::uint32_t stamps[SCAN_WORDS] = {};
    std::uint64_t newlines[SCAN_WORDS] = {};
    std::uint64_t specials[SCAN_WORDS] = {};
    std::uint64_t candidates[SCAN_WORDS] = {};
};

void restamp(node_scan* s) {
    if (++s->stamp == 0) {
        std::fill(std::begin(s->stamps), std::end(s->stamps), 0);
        s->stamp = 1;
    }
    s->held_start = s->block.start;
    s->held_length = s->block.length;
}

void scan_open(node_scan* s, std::FILE* text, char* bytes, const char* words) {
    help_blockopen(&s->block, text, bytes);
    s->words = words;
    s->length = static_cast<int>(std::strlen(words));
    s->reach = std::clamp(s->length - 1, 0, static_cast<int>(SCAN_REACH));
    s->first = static_cast<unsigned char>(words[0] | 0x20);
    s->second = static_cast<unsigned char>(words[s->reach] | 0x20);
    restamp(s);
}

#if defined(__SSE2__)
// The masks of 16 bytes from p.
void masks16(const node_scan& s, const char* p, std::uint32_t* newline, std::uint32_t* special,
             std::uint32_t* candidate) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + s.reach));
    auto is = [&x](char c) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(c)); };
    const __m128i markup = _mm_or_si128(_mm_or_si128(is('~'), is('|')), is('\\'));
    const __m128i control = _mm_or_si128(is('\0'), is('\r'));
    const __m128i cases = _mm_set1_epi8(0x20);
    const __m128i both =
        _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(x, cases), _mm_set1_epi8(static_cast<char>(s.first))),
                      _mm_cmpeq_epi8(_mm_or_si128(y, cases), _mm_set1_epi8(static_cast<char>(s.second))));
    *newline = static_cast<std::uint32_t>(_mm_movemask_epi8(is('\n')));
    *special = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(markup, control)) | _mm_movemask_epi8(x));
    *candidate = static_cast<std::uint32_t>(_mm_movemask_epi8(both));
}
#else
void masks16(const node_scan& s, const char* p, std::uint32_t* newline, std::uint32_t* special,
             std::uint32_t* candidate) {
    *newline = *special = *candidate = 0;
    for (int i = 0; i < 16; ++i) {
        auto c = static_cast<unsigned char>(p[i]);
        auto d = static_cast<unsigned char>(p[i + s.reach]);
        bool odd = c == '~' || c == '|' || c == '\\' || c == '\0' || c == '\r' || c >= 0x80;
        *newline |= std::uint32_t{c == '\n'} << i;
        *special |= std::uint32_t{odd} << i;
        *candidate |= std::uint32_t{(c | 0x20) == s.first && (d | 0x20) == s.second} << i;
    }
}
#endif

// Makes the masks of the 64 bytes from w * 64, unless they are made already.
void make_masks(node_scan* s, int w) {
    if (s->stamps[w] == s->stamp) {
        return;
    }
    std::uint64_t newline = 0;
    std::uint64_t special = 0;
    std::uint64_t candidate = 0;
    for (int k = 0; k < 4; ++k) {
        std::uint32_t n = 0;
        std::uint32_t o = 0;
        std::uint32_t c = 0;
        masks16(*s, s->block.bytes + w * 64 + k * 16, &n, &o, &c);
        newline |= std::uint64_t{n} << (16 * k);
        special |= std::uint64_t{o} << (16 * k);
        candidate |= std::uint64_t{c} << (16 * k);
    }
    s->newlines[w] = newline;
    s->specials[w] = special;
    s->candidates[w] = candidate;
    s->stamps[w] = s->stamp;
}

// The bits of a mask word from bit `from` to bit `to` (both within the word).
std::uint64_t bits_between(std::uint64_t word, int from, int to) {
    std::uint64_t high = to == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (to + 1)) - 1;
    return word & high & (~std::uint64_t{0} << from);
}

// The first set bit of the mask from offset `from` to offset `to` (inclusive), or -1.
int first_set(node_scan* s, const std::uint64_t* mask, int from, int to) {
    for (int w = from >> 6; from <= to; ++w, from = w * 64) {
        make_masks(s, w);
        std::uint64_t bits = bits_between(mask[w], from & 63, std::min(to, w * 64 + 63) & 63);
        if (bits != 0) {
            return w * 64 + std::countr_zero(bits);
        }
    }
    return -1;
}

// A line as the node reader sees it: its first byte and its newline, as block offsets.
struct raw_line {
    int from = 0;
    int newline = 0;
};

// The line from offset `at` when it ends within the block and fits one read.
bool next_line(node_scan* s, int at, raw_line* line) {
    int last = std::min(at + LONGEST_LINE - 1, s->block.length - 1);
    line->from = at;
    line->newline = at <= last ? first_set(s, s->newlines, at, last) : -1;
    return line->newline >= 0;
}

// The words at offset i, capitals and small letters alike.
bool words_at(const node_scan& s, int i) {
    const char* p = s.block.bytes + i;
    for (int k = 0; k < s.length; ++k) {
        if (lower(p[k]) != lower(s.words[k])) {
            return false;
        }
    }
    return true;
}

// Where the words stand in the line's bytes from `from` (the text after a label's "!"), as
// a place in the plain text, or -1; the line copied as the plain text when they do.
int find_plain(node_scan* s, const raw_line& line, int from, help_hit* hit) {
    for (int at = from, last = line.newline - s->length; at <= last; ++at) {
        at = first_set(s, s->candidates, at, last);
        if (at < 0) {
            return -1;
        }
        if (words_at(*s, at)) {
            auto n = static_cast<std::size_t>(line.newline - from);
            std::memcpy(hit->line, s->block.bytes + from, n);
            hit->line[n] = '\0';
            return at - from;
        }
    }
    return -1;
}

// The line as the page reader delivers it (a carriage return before the newline dropped,
// a NUL byte as a blank) and decodes it, without its last character.
void read_as_page(const node_scan& s, const raw_line& line, help_line* out) {
    int n = 0;
    for (int i = line.from; i <= line.newline; ++i) {
        char c = s.block.bytes[i];
        if (c == '\r' && i + 1 == line.newline) {
            continue;
        }
        out->text[n++] = c == '\0' ? ' ' : c;
    }
    out->text[n] = '\0';
    out->length = help_decodeline(out->text, n);
    if (out->length > 0) {
        out->text[--out->length] = '\0';
    }
}

bool has_special(node_scan* s, const raw_line& line) { return first_set(s, s->specials, line.from, line.newline) >= 0; }

// Looks for the words in a text line (label: in a link definition line, after its "!").
bool find_in_line(node_scan* s, const raw_line& line, bool label, help_hit* hit) {
    if (!has_special(s, line)) {
        hit->at = static_cast<std::int16_t>(find_plain(s, line, line.from + (label ? 1 : 0), hit));
        return hit->at >= 0;
    }
    help_line read;
    read_as_page(*s, line, &read);
    help_plaintext(read.text + (label ? 1 : 0), hit->line);
    hit->at = static_cast<std::int16_t>(help_findtext(hit->line, s->words));
    return hit->at >= 0;
}

bool is_terminator(node_scan* s, const raw_line& line) {
    const char* p = s->block.bytes + line.from;
    int n = line.newline - line.from;
    return p[0] == '#' && (n == 1 || (n == 2 && p[1] == '\r'));
}

enum class scanned { no_hit, hit, unsure };

// The node from block offset `at`, walked as the node reader walks it: headers, link
// definitions with their targets (the first HELP_MAX_LINKS labels kept), then up to
// HELP_TEXT_ROWS text lines before the terminator. Unsure when a line leaves the block.
scanned walk_node(node_scan* s, int at, help_hit* hit) {
    raw_line line;
    do {
        if (!next_line(s, at, &line)) {
            return scanned::unsure;
        }
        at = line.newline + 1;
    } while (s->block.bytes[line.from] == '^');
    raw_line labels[HELP_MAX_LINKS];
    int label_count = 0;
    while (s->block.bytes[line.from] == '!') {
        if (label_count < HELP_MAX_LINKS) {
            labels[label_count++] = line;
        }
        for (int k = 0; k < 2; ++k) { // its target, then the next line
            if (!next_line(s, at, &line)) {
                return scanned::unsure;
            }
            at = line.newline + 1;
        }
    }
    for (int row = 1; !is_terminator(s, line); ++row) {
        if (find_in_line(s, line, false, hit)) {
            return scanned::hit;
        }
        if (row == HELP_TEXT_ROWS) {
            break;
        }
        if (!next_line(s, at, &line)) {
            return scanned::unsure;
        }
        at = line.newline + 1;
    }
    for (int i = 0; i < label_count; ++i) {
        if (find_in_line(s, labels[i], true, hit)) {
            return scanned::hit;
        }
    }
    return scanned::no_hit;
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

// Whether the node at the file position holds the words. A node that runs past the block
// is tried again with the block moved to start at it; one the scan still cannot decide (it
// runs into the end of the file, or past a whole block) takes the node reader's read.
bool scan_node(node_scan* s, std::int32_t position, help_hit* hit) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        help_blockhold(&s->block, position, attempt == 0 ? 0 : HELP_BLOCK_BYTES);
        if (s->block.start != s->held_start || s->block.length != s->held_length) {
            restamp(s);
        }
        if (s->block.at < s->block.length) {
            scanned result = walk_node(s, s->block.at, hit);
            if (result != scanned::unsure) {
                return result == scanned::hit;
            }
        }
        if (s->block.ended) {
            break; // nothing more to hold
        }
    }
    static help_node node; // 6 KB: kept off the stack of the dialogs it runs under
    help_blocknode(&s->block, position, &node);
    restamp(s);
    return find_in_node(node, s->words, hit);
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
    static char text_bytes[int{HELP_BLOCK_BYTES} + int{SCAN_PAD}];
    static char index_bytes[HELP_BLOCK_BYTES];
    static std::bitset<65536> seen;
    seen.reset();
    help_block index_block;
    help_blockopen(&index_block, index, index_bytes);
    node_scan scan;
    scan_open(&scan, text, text_bytes, words);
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
        if (position >= 0 && scan_node(&scan, position, &hit)) {
            hit.node = number;
            found(hit, data);
            ++count;
        }
    }
    return count;
}
