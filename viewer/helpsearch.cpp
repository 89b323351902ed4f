#include "viewer/helpblock.h"
#include "viewer/helpfile.h"
#include "viewer/helpline.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <climits>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VORBIX_SCAN_AVX2 1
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
// block three bit masks are made, 512 bytes at a time on first use: the newlines, the bytes
// that make a line need the page reader's full reading, and the places where the first and
// last character of the words both stand (in either case). A node is then walked by its
// newlines, and only a line holding a special byte or a candidate is looked at: one the
// masks cannot decide is read as the page reader reads it, and a node whose lines run past
// what the block holds, or are longer than the line buffer, is read by the page reader's
// read itself.

enum : int {
    SCAN_WORDS = HELP_BLOCK_BYTES / 64,
    SCAN_CHUNK = 8, // mask words made at once
    SCAN_CHUNKS = SCAN_WORDS / SCAN_CHUNK,
    SCAN_SEEK = 16,                      // mask words one look for an interesting byte passes before it stops
    SCAN_REACH = 63,                     // farthest second byte of the words compared (the loads stay in the pad)
    SCAN_PAD = 64 + 16,                  // bytes past the block a load at SCAN_REACH may touch
    LONGEST_LINE = HELP_LINE_BUFFER - 1, // a line with its newline that one read delivers
};

struct node_scan;
using mask_maker = void (*)(node_scan* s, int from, int to);

struct node_scan {
    help_block block;
    const char* words = nullptr;
    int length = 0;          // of the words
    int reach = 0;           // offset of the second character compared
    unsigned char first = 0; // the two characters, with the bit that tells the cases apart set
    unsigned char second = 0;
    mask_maker make = nullptr;
    std::int64_t held_start = -1; // the block the masks were made for
    int held_length = -1;
    int held_words = 0; // mask words that cover the bytes held
    // No special byte and no candidate lies from quiet_from up to (not including) next_interesting.
    int quiet_from = INT_MAX;
    int next_interesting = 0;
    std::uint32_t stamp = 0; // chunks whose stamp differs belong to another block or search
    std::uint32_t stamps[SCAN_CHUNKS] = {};
    std::uint64_t newlines[SCAN_WORDS] = {};
    std::uint64_t specials[SCAN_WORDS] = {};
    std::uint64_t candidates[SCAN_WORDS] = {};
};

// The masks of the 64-byte words from `from` to `to` (not included). A special byte is a
// NUL, a carriage return, a backslash, a byte from '|' on ('}' and DEL as well: a line
// holding one only takes the longer way) or one outside ASCII.
void make_bytes(node_scan* s, int from, int to) {
    for (int w = from; w < to; ++w) {
        const char* p = s->block.bytes + w * 64;
        std::uint64_t n = 0;
        std::uint64_t o = 0;
        std::uint64_t c = 0;
        for (int i = 0; i < 64; ++i) {
            auto x = static_cast<unsigned char>(p[i]);
            auto y = static_cast<unsigned char>(p[i + s->reach]);
            n |= std::uint64_t{x == '\n'} << i;
            o |= std::uint64_t{x == '\0' || x == '\r' || x == '\\' || x >= '|'} << i;
            c |= std::uint64_t{(x | 0x20) == s->first && (y | 0x20) == s->second} << i;
        }
        s->newlines[w] = n;
        s->specials[w] = o;
        s->candidates[w] = c;
    }
}

#if defined(__SSE2__)
void make_sse2(node_scan* s, int from, int to) {
    const __m128i newline = _mm_set1_epi8('\n');
    const __m128i nul = _mm_setzero_si128();
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i before_bar = _mm_set1_epi8('|' - 1);
    const __m128i cases = _mm_set1_epi8(0x20);
    const __m128i first = _mm_set1_epi8(static_cast<char>(s->first));
    const __m128i second = _mm_set1_epi8(static_cast<char>(s->second));
    const int reach = s->reach;
    for (int w = from; w < to; ++w) {
        const char* p = s->block.bytes + w * 64;
        std::uint64_t n = 0;
        std::uint64_t o = 0;
        std::uint64_t c = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
            const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k + reach));
            // A signed compare finds '|' to DEL; the sign bit, taken by the movemask, the rest.
            const __m128i odd = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, nul), _mm_cmpeq_epi8(x, cr)),
                                             _mm_or_si128(_mm_cmpeq_epi8(x, backslash), _mm_cmpgt_epi8(x, before_bar)));
            const __m128i both = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(x, cases), first),
                                               _mm_cmpeq_epi8(_mm_or_si128(y, cases), second));
            n |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, newline)))} << (16 * k);
            o |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_or_si128(odd, x)))} << (16 * k);
            c |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(both))} << (16 * k);
        }
        s->newlines[w] = n;
        s->specials[w] = o;
        s->candidates[w] = c;
    }
}
#endif

#if defined(VORBIX_SCAN_AVX2)
struct avx2_masks {
    std::uint32_t newlines;
    std::uint32_t specials;
    std::uint32_t candidates;
};

__attribute__((target("avx2"))) inline avx2_masks avx2_half(const char* p, int reach, __m256i first, __m256i second) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + reach));
    const __m256i cases = _mm256_set1_epi8(0x20);
    const __m256i odd = _mm256_or_si256(
        _mm256_or_si256(_mm256_cmpeq_epi8(x, _mm256_setzero_si256()), _mm256_cmpeq_epi8(x, _mm256_set1_epi8('\r'))),
        _mm256_or_si256(_mm256_cmpeq_epi8(x, _mm256_set1_epi8('\\')), _mm256_cmpgt_epi8(x, _mm256_set1_epi8('|' - 1))));
    const __m256i both = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(x, cases), first),
                                          _mm256_cmpeq_epi8(_mm256_or_si256(y, cases), second));
    return {static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, _mm256_set1_epi8('\n')))),
            static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_or_si256(odd, x))),
            static_cast<std::uint32_t>(_mm256_movemask_epi8(both))};
}

__attribute__((target("avx2"))) void make_avx2(node_scan* s, int from, int to) {
    const __m256i first = _mm256_set1_epi8(static_cast<char>(s->first));
    const __m256i second = _mm256_set1_epi8(static_cast<char>(s->second));
    const int reach = s->reach;
    for (int w = from; w < to; ++w) {
        const char* p = s->block.bytes + w * 64;
        const avx2_masks low = avx2_half(p, reach, first, second);
        const avx2_masks high = avx2_half(p + 32, reach, first, second);
        s->newlines[w] = low.newlines | std::uint64_t{high.newlines} << 32;
        s->specials[w] = low.specials | std::uint64_t{high.specials} << 32;
        s->candidates[w] = low.candidates | std::uint64_t{high.candidates} << 32;
    }
}
#endif

// The maker a search takes: the fastest this processor has, unless tests chose another.
mask_maker chosen_maker = nullptr;

mask_maker best_maker() {
#if defined(VORBIX_SCAN_AVX2)
    if (__builtin_cpu_supports("avx2")) {
        return make_avx2;
    }
#endif
#if defined(__SSE2__)
    return make_sse2;
#else
    return make_bytes;
#endif
}

void restamp(node_scan* s) {
    if (++s->stamp == 0) {
        std::fill(std::begin(s->stamps), std::end(s->stamps), 0);
        s->stamp = 1;
    }
    s->held_start = s->block.start;
    s->held_length = s->block.length;
    s->held_words = (s->block.length + 63) / 64;
    s->quiet_from = INT_MAX;
}

void scan_open(node_scan* s, std::FILE* text, char* bytes, const char* words) {
    help_blockopen(&s->block, text, bytes);
    s->words = words;
    s->length = static_cast<int>(std::strlen(words));
    s->reach = std::clamp(s->length - 1, 0, static_cast<int>(SCAN_REACH));
    s->first = static_cast<unsigned char>(words[0] | 0x20);
    s->second = static_cast<unsigned char>(words[s->reach] | 0x20);
    s->make = chosen_maker != nullptr ? chosen_maker : best_maker();
    restamp(s);
}

// Makes the masks of the chunk holding word w. Bits for bytes past those held are cleared:
// no line ends there.
[[gnu::noinline]] void make_chunk(node_scan* s, int w) {
    const int chunk = w / SCAN_CHUNK;
    const int from = chunk * SCAN_CHUNK;
    const int to = std::min(from + int{SCAN_CHUNK}, s->held_words);
    s->make(s, from, to);
    if (to == s->held_words && s->block.length % 64 != 0) {
        const std::uint64_t held = ~std::uint64_t{0} >> (64 - s->block.length % 64);
        s->newlines[to - 1] &= held;
        s->specials[to - 1] &= held;
        s->candidates[to - 1] &= held;
    }
    s->stamps[chunk] = s->stamp;
}

// Makes the masks of word w (below held_words), unless they are made.
inline void make_masks(node_scan* s, int w) {
    if (s->stamps[w / SCAN_CHUNK] != s->stamp) {
        make_chunk(s, w);
    }
}

// The bits of a mask word from bit `from` to bit `to`.
std::uint64_t bits_between(int from, int to) { return (~std::uint64_t{0} << from) & (~std::uint64_t{0} >> (63 - to)); }

// The first set bit of the mask from offset `from` to offset `to` (inclusive, masks made),
// or -1.
int first_set(const std::uint64_t* mask, int from, int to) {
    for (int w = from >> 6; from <= to; ++w, from = w * 64) {
        std::uint64_t bits = mask[w] & bits_between(from & 63, std::min(to - w * 64, 63));
        if (bits != 0) {
            return w * 64 + std::countr_zero(bits);
        }
    }
    return -1;
}

// The first special byte or candidate from offset p on, or, where SCAN_SEEK words hold
// none, the offset the look stopped at (the block's end rounded up to a word when it
// holds none at all).
int seek_interesting(node_scan* s, int p) {
    int w = p >> 6;
    const int stop = std::min(w + int{SCAN_SEEK}, s->held_words);
    if (w >= stop) {
        return s->held_words * 64;
    }
    make_masks(s, w);
    std::uint64_t bits = (s->specials[w] | s->candidates[w]) & (~std::uint64_t{0} << (p & 63));
    while (bits == 0) {
        if (++w == stop) {
            return w * 64;
        }
        make_masks(s, w);
        bits = s->specials[w] | s->candidates[w];
    }
    return w * 64 + std::countr_zero(bits);
}

// Whether a special byte or a candidate stands from offset `from` to `to`: the lines of a
// node are asked in order, and the next such byte is looked for once for all the lines
// before it.
inline bool interesting(node_scan* s, int from, int to) {
    if (from < s->quiet_from || from > s->next_interesting) {
        s->quiet_from = from;
        s->next_interesting = seek_interesting(s, from);
    }
    while (s->next_interesting <= to) {
        const int at = s->next_interesting;
        if ((((s->specials[at >> 6] | s->candidates[at >> 6]) >> (at & 63)) & 1) != 0) {
            return true;
        }
        s->next_interesting = seek_interesting(s, at); // where an earlier look stopped
    }
    return false;
}

// The newlines of the block from an offset on, one at a time.
struct newline_walk {
    int word = 0;
    std::uint64_t bits = 0; // of the word, those not taken yet
};

void walk_from(node_scan* s, newline_walk* walk, int at) {
    walk->word = at >> 6;
    walk->bits = 0;
    if (walk->word < s->held_words) {
        make_masks(s, walk->word);
        walk->bits = s->newlines[walk->word] & (~std::uint64_t{0} << (at & 63));
    }
}

// The newline of the line from offset `from` (the walk stands there), when the line ends
// within the block and fits one read.
bool next_line(node_scan* s, newline_walk* walk, int from, int* newline) {
    while (walk->bits == 0) {
        if (++walk->word >= s->held_words || walk->word * 64 > from + LONGEST_LINE) {
            return false;
        }
        make_masks(s, walk->word);
        walk->bits = s->newlines[walk->word];
    }
    *newline = walk->word * 64 + std::countr_zero(walk->bits);
    walk->bits &= walk->bits - 1;
    return *newline - from < LONGEST_LINE;
}

// A line as the node reader sees it: its first byte and its newline, as block offsets.
struct raw_line {
    int from;
    int newline;
};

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
int find_plain(const node_scan& s, const raw_line& line, int from, help_hit* hit) {
    for (int at = from, last = line.newline - s.length; at <= last; ++at) {
        at = first_set(s.candidates, at, last);
        if (at < 0) {
            return -1;
        }
        if (words_at(s, at)) {
            auto n = static_cast<std::size_t>(line.newline - from);
            std::memcpy(hit->line, s.block.bytes + from, n);
            hit->line[n] = '\0';
            return at - from;
        }
    }
    return -1;
}

// The line as the page reader delivers it (a carriage return before the newline dropped,
// a NUL byte as a blank) and decodes it, without its last character.
void read_as_page(const node_scan& s, const raw_line& line, help_line* out) {
    const char* raw = s.block.bytes + line.from;
    int n = line.newline - line.from + 1;
    std::memcpy(out->text, raw, static_cast<std::size_t>(n));
    if (n >= 2 && out->text[n - 2] == '\r') {
        out->text[--n - 1] = '\n';
    }
    for (char* nul = out->text;
         (nul = static_cast<char*>(std::memchr(nul, 0, static_cast<std::size_t>(out->text + n - nul)))) != nullptr;) {
        *nul = ' ';
    }
    out->text[n] = '\0';
    out->length = help_decodeline(out->text, n);
    if (out->length > 0) {
        out->text[--out->length] = '\0';
    }
}

// Looks for the words in a line that holds a special byte or a candidate (label: a link
// definition line, searched after its "!").
bool find_in_line(const node_scan& s, const raw_line& line, bool label, help_hit* hit) {
    if (first_set(s.specials, line.from, line.newline) < 0) {
        hit->at = static_cast<std::int16_t>(find_plain(s, line, line.from + (label ? 1 : 0), hit));
        return hit->at >= 0;
    }
    help_line read;
    read_as_page(s, line, &read);
    help_plaintext(read.text + (label ? 1 : 0), hit->line);
    hit->at = static_cast<std::int16_t>(help_findtext(hit->line, s.words));
    return hit->at >= 0;
}

bool is_terminator(const char* bytes, const raw_line& line) {
    const char* p = bytes + line.from;
    int n = line.newline - line.from;
    return p[0] == '#' && (n == 1 || (n == 2 && p[1] == '\r'));
}

enum class scanned { no_hit, hit, unsure };

// The node from block offset `at`, walked as the node reader walks it: headers, link
// definitions with their targets (the first HELP_MAX_LINKS labels kept), then up to
// HELP_TEXT_ROWS text lines before the terminator. Unsure when a line leaves the block.
scanned walk_node(node_scan* s, int at, help_hit* hit) {
    const char* bytes = s->block.bytes;
    newline_walk walk;
    walk_from(s, &walk, at);
    raw_line line{};
    auto advance = [&] {
        line.from = at;
        if (!next_line(s, &walk, at, &line.newline)) {
            return false;
        }
        at = line.newline + 1;
        return true;
    };
    do {
        if (!advance()) {
            return scanned::unsure;
        }
    } while (bytes[line.from] == '^');
    raw_line labels[HELP_MAX_LINKS]; // those that may hold the words
    int label_count = 0;
    for (int kept = 0; bytes[line.from] == '!';) {
        if (kept < HELP_MAX_LINKS) {
            ++kept;
            if (interesting(s, line.from, line.newline)) {
                labels[label_count++] = line;
            }
        }
        if (!advance() || !advance()) { // its target, then the next line
            return scanned::unsure;
        }
    }
    for (int row = 1; !is_terminator(bytes, line); ++row) {
        if (interesting(s, line.from, line.newline) && find_in_line(*s, line, false, hit)) {
            return scanned::hit;
        }
        if (row == HELP_TEXT_ROWS) {
            break;
        }
        if (!advance()) {
            return scanned::unsure;
        }
    }
    for (int i = 0; i < label_count; ++i) {
        if (find_in_line(*s, labels[i], true, hit)) {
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

// The next index entry: a line of digits, a comma and digits is taken straight from the
// block; any other line as help_indexentry takes it. 0 at the end of the index, 1 for an
// entry, -1 for a line that is none.
int next_entry(help_block* b, std::uint16_t* number, std::int32_t* position) {
    enum : int { LONGEST_NUMBER = 5, LONGEST_POSITION = 9 }; // whatever these hold stays in range
    if (b->length - b->at > LONGEST_NUMBER + LONGEST_POSITION + 1) {
        const char* p = b->bytes + b->at;
        std::uint32_t n = 0;
        int k = 0;
        for (; k < LONGEST_NUMBER && p[k] >= '0' && p[k] <= '9'; ++k) {
            n = n * 10 + static_cast<std::uint32_t>(p[k] - '0');
        }
        if (k > 0 && p[k] == ',' && n <= 65535) {
            const char* q = p + k + 1;
            std::int32_t at = 0;
            int j = 0;
            for (; j < LONGEST_POSITION && q[j] >= '0' && q[j] <= '9'; ++j) {
                at = at * 10 + (q[j] - '0');
            }
            if (j > 0 && q[j] == '\n') {
                b->at += k + j + 2;
                *number = static_cast<std::uint16_t>(n);
                *position = at;
                return 1;
            }
        }
    }
    help_line line;
    if (!help_blockline(b, &line)) {
        return 0;
    }
    return help_indexentry(line.text, number, position) ? 1 : -1;
}

} // namespace

bool help_searchmasks(help_maskway way) {
    switch (way) {
    case HELP_MASKS_BEST: chosen_maker = nullptr; return true;
    case HELP_MASKS_AVX2:
#if defined(VORBIX_SCAN_AVX2)
        if (__builtin_cpu_supports("avx2")) {
            chosen_maker = make_avx2;
            return true;
        }
#endif
        return false;
    case HELP_MASKS_SSE2:
#if defined(__SSE2__)
        chosen_maker = make_sse2;
        return true;
#else
        return false;
#endif
    case HELP_MASKS_BYTES: chosen_maker = make_bytes; return true;
    }
    return false;
}

void help_plaintext(const char* line, char* plain) {
    // Most lines hold no markup: they are copied whole, up to the first markup character.
    const char* markup = std::strpbrk(line, "~|\\");
    std::size_t head = markup != nullptr ? static_cast<std::size_t>(markup - line) : std::strlen(line);
    int n = static_cast<int>(std::min<std::size_t>(head, HELP_LINE_BUFFER - 1));
    std::memcpy(plain, line, static_cast<std::size_t>(n));
    // Read as the page shows marked-up text: "~c" and "\\c" show c, "|ac" shows c, whatever c
    // is; markup with nothing after it shows nothing more.
    for (const char* p = line + n; *p != '\0' && n < HELP_LINE_BUFFER - 1;) {
        if (*p != '~' && *p != '|' && *p != '\\') {
            plain[n++] = *p++;
            continue;
        }
        const int skip = *p == '|' ? 2 : 1;
        if (p[1] == '\0' || (skip == 2 && p[2] == '\0')) {
            break;
        }
        plain[n++] = p[skip];
        p += skip + 1;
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
    static node_scan scan; // 25 KB of masks: kept off the stack; its stamps tell one search from the next
    scan_open(&scan, text, text_bytes, words);
    help_hit hit;
    std::int32_t count = 0;
    std::uint16_t number = 0;
    std::int32_t position = 0;
    for (int entry = 0; words[0] != '\0' && (entry = next_entry(&index_block, &number, &position)) != 0;) {
        if (entry < 0 || seen.test(number)) {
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
