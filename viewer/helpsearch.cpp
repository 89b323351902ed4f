#include "viewer/helpblock.h"
#include "viewer/helpfile.h"
#include "viewer/helpline.h"

#include <algorithm>
#include <array>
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
#define VORBIX_SCAN_X86 1
#endif

namespace {

// Capitals and small letters alike: those of ASCII and the letters of the code page that
// it has in both cases (Ç ç, Ü ü, É é, Ä ä, Å å, Æ æ, Ö ö, Ñ ñ), each to its small one.
struct letter_cases {
    std::array<unsigned char, 256> small{};
    std::array<unsigned char, 256> capital{}; // 0 for a byte without one
};

constexpr letter_cases make_letter_cases() {
    letter_cases cases;
    for (int b = 0; b < 256; ++b) {
        cases.small[static_cast<std::size_t>(b)] = static_cast<unsigned char>(b);
    }
    const unsigned char pairs[][2] = {{0x80, 0x87}, {0x9A, 0x81}, {0x90, 0x82}, {0x8E, 0x84},
                                      {0x8F, 0x86}, {0x92, 0x91}, {0x99, 0x94}, {0xA5, 0xA4}};
    for (unsigned char c = 'A'; c <= 'Z'; ++c) {
        cases.small[c] = static_cast<unsigned char>(c - 'A' + 'a');
        cases.capital[c - 'A' + 'a'] = c;
    }
    for (const auto& pair : pairs) {
        cases.small[pair[0]] = pair[1];
        cases.capital[pair[1]] = pair[0];
    }
    return cases;
}

constexpr letter_cases both_cases = make_letter_cases();

unsigned char lower(char c) { return both_cases.small[static_cast<unsigned char>(c)]; }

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
// last character of the words both stand (in either case). A node is walked by its newlines
// alone, its lines kept as block offsets; then only the lines of the text that hold a special
// byte or a candidate are looked at, found from the masks, and the labels the same way when
// the text holds no hit. A line the masks cannot decide is read as the page reader reads it,
// and a node whose lines run past what the block holds, or are longer than the line buffer,
// is read by the page reader's read itself.

enum : int {
    SCAN_WORDS = HELP_BLOCK_BYTES / 64,
    SCAN_CHUNK = 8, // mask words made at once
    SCAN_CHUNKS = SCAN_WORDS / SCAN_CHUNK,
    SCAN_AHEAD = 32,                     // mask words made before a node is walked: most nodes end within them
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
    int run_from = 0;   // the masks of the words from run_from to run_to are made
    int run_to = 0;
    std::uint32_t stamp = 0; // chunks whose stamp differs belong to another block or search
    std::uint32_t stamps[SCAN_CHUNKS] = {};
    std::uint64_t newlines[SCAN_WORDS] = {};
    std::uint64_t specials[SCAN_WORDS] = {};
    std::uint64_t candidates[SCAN_WORDS] = {};
};

// The masks of the 64-byte words from `from` to `to` (not included). A special byte is a
// NUL, a carriage return, a backslash, a bar, a tilde or one outside ASCII.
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
            o |= std::uint64_t{x == '\0' || x == '\r' || x == '\\' || x == '|' || x == '~' || x >= 0x80} << i;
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
    const __m128i two = _mm_set1_epi8(2);
    const __m128i tilde = _mm_set1_epi8('~');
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
            // '|' and '~' differ in one bit; the sign bit, taken by the movemask, marks the
            // bytes outside ASCII.
            const __m128i odd =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, nul), _mm_cmpeq_epi8(x, cr)),
                             _mm_or_si128(_mm_cmpeq_epi8(x, backslash), _mm_cmpeq_epi8(_mm_or_si128(x, two), tilde)));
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

#if defined(VORBIX_SCAN_X86)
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
        _mm256_or_si256(_mm256_cmpeq_epi8(x, _mm256_set1_epi8('\\')),
                        _mm256_cmpeq_epi8(_mm256_or_si256(x, _mm256_set1_epi8(2)), _mm256_set1_epi8('~'))));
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

// 64 bytes a load, the compares giving the masks themselves. A byte is special where the
// classes its high nibble allows and those its low nibble allows meet: NUL and CR (high 0,
// low 0 or D), backslash (5, C), bar and tilde (7, C or E), and any high nibble from 8.
// The tables, one for each 16 bytes of a load.
alignas(64) constexpr std::uint8_t classes_by_high[64] = {
    1, 0, 0, 0, 0, 2, 0, 4, 8, 8, 8, 8, 8, 8, 8, 8, 1, 0, 0, 0, 0, 2, 0, 4, 8, 8, 8, 8, 8, 8, 8, 8,
    1, 0, 0, 0, 0, 2, 0, 4, 8, 8, 8, 8, 8, 8, 8, 8, 1, 0, 0, 0, 0, 2, 0, 4, 8, 8, 8, 8, 8, 8, 8, 8};
alignas(64) constexpr std::uint8_t classes_by_low[64] = {
    9, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 14, 9, 12, 8, 9, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 14, 9, 12, 8,
    9, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 14, 9, 12, 8, 9, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 14, 9, 12, 8};

__attribute__((target("avx512bw"))) void make_avx512(node_scan* s, int from, int to) {
    const __m512i by_high = _mm512_load_si512(classes_by_high);
    const __m512i by_low = _mm512_load_si512(classes_by_low);
    const __m512i nibble = _mm512_set1_epi8(0x0F);
    const __m512i newline = _mm512_set1_epi8('\n');
    const __m512i cases = _mm512_set1_epi8(0x20);
    const __m512i first = _mm512_set1_epi8(static_cast<char>(s->first));
    const __m512i second = _mm512_set1_epi8(static_cast<char>(s->second));
    const int reach = s->reach;
    for (int w = from; w < to; ++w) {
        const char* p = s->block.bytes + w * 64;
        const __m512i x = _mm512_loadu_si512(p);
        const __m512i y = _mm512_loadu_si512(p + reach);
        const __m512i high = _mm512_and_si512(_mm512_srli_epi16(x, 4), nibble);
        const __m512i classes = _mm512_and_si512(_mm512_shuffle_epi8(by_high, high),
                                                 _mm512_shuffle_epi8(by_low, _mm512_and_si512(x, nibble)));
        s->newlines[w] = _mm512_cmpeq_epi8_mask(x, newline);
        s->specials[w] = _mm512_test_epi8_mask(classes, classes);
        s->candidates[w] = _mm512_mask_cmpeq_epi8_mask(_mm512_cmpeq_epi8_mask(_mm512_or_si512(x, cases), first),
                                                       _mm512_or_si512(y, cases), second);
    }
}
#endif

// The maker a search takes: the fastest this processor has, unless tests chose another.
mask_maker chosen_maker = nullptr;

mask_maker best_maker() {
#if defined(VORBIX_SCAN_X86)
    if (__builtin_cpu_supports("avx512bw")) {
        return make_avx512;
    }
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
    s->run_from = s->run_to = 0;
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

// Makes the masks from word w on up to at least word `to` (or the block's end), but for those
// made, and returns the word up to which they are made from w on. The run of words made
// that a walk last asked for is kept, so that the next node, mostly within it, costs a
// compare. Bits for bytes past those held are cleared: no line ends there.
int masks_from(node_scan* s, int w, int to) {
    to = std::min(to, s->held_words);
    if (w < s->run_from || w > s->run_to) {
        s->run_from = s->run_to = w / SCAN_CHUNK * SCAN_CHUNK;
    }
    while (s->run_to < to) {
        const int from = s->run_to;
        const int end = std::min(from + int{SCAN_CHUNK}, s->held_words);
        if (s->stamps[from / SCAN_CHUNK] != s->stamp) {
            s->make(s, from, end);
            if (end == s->held_words && s->block.length % 64 != 0) {
                const std::uint64_t held = ~std::uint64_t{0} >> (64 - s->block.length % 64);
                s->newlines[end - 1] &= held;
                s->specials[end - 1] &= held;
                s->candidates[end - 1] &= held;
            }
            s->stamps[from / SCAN_CHUNK] = s->stamp;
        }
        s->run_to = end;
    }
    return s->run_to;
}

// The first special byte or candidate from offset `from` to `to` (inclusive, masks made),
// or -1.
inline int first_interesting(const node_scan& s, int from, int to) {
    int w = from >> 6;
    std::uint64_t bits = (s.specials[w] | s.candidates[w]) & (~std::uint64_t{0} << (from & 63));
    while (bits == 0) {
        if (++w > to >> 6) {
            return -1;
        }
        bits = s.specials[w] | s.candidates[w];
    }
    const int at = w * 64 + std::countr_zero(bits);
    return at <= to ? at : -1;
}

// Whether a bit of the mask is set from offset `from` to `to` (inclusive, masks made).
inline bool any_set(const std::uint64_t* mask, int from, int to) {
    int w = from >> 6;
    std::uint64_t bits = mask[w] & (~std::uint64_t{0} << (from & 63));
    for (const int last = to >> 6; w < last; bits = mask[++w]) {
        if (bits != 0) {
            return true;
        }
    }
    return (bits & (~std::uint64_t{0} >> (63 - (to & 63)))) != 0;
}

// A line as the node reader sees it: its first byte and its newline, as block offsets.
struct raw_line {
    int from;
    int newline;
};

// The line holding offset p of a run of lines from offset `from` (which starts a line; masks
// made from there to the newline after p).
raw_line line_at(const node_scan& s, int from, int p) {
    int w = p >> 6;
    std::uint64_t before = s.newlines[w] & ((std::uint64_t{1} << (p & 63)) - 1);
    while (before == 0 && w > from >> 6) {
        before = s.newlines[--w];
    }
    const int start = before != 0 ? w * 64 + 64 - std::countl_zero(before) : from;
    w = p >> 6;
    std::uint64_t after = s.newlines[w] & (~std::uint64_t{0} << (p & 63));
    while (after == 0) {
        after = s.newlines[++w];
    }
    return {std::max(start, from), w * 64 + std::countr_zero(after)};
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
int find_plain(const node_scan& s, const raw_line& line, int from, help_hit* hit) {
    const int last = line.newline - s.length;
    if (last < from) {
        return -1;
    }
    int w = from >> 6;
    std::uint64_t bits = s.candidates[w] & (~std::uint64_t{0} << (from & 63));
    for (;;) {
        while (bits == 0) {
            if (++w > last >> 6) {
                return -1;
            }
            bits = s.candidates[w];
        }
        const int at = w * 64 + std::countr_zero(bits);
        if (at > last) {
            return -1;
        }
        if (words_at(s, at)) {
            auto n = static_cast<std::size_t>(line.newline - from);
            std::memcpy(hit->line, s.block.bytes + from, n);
            hit->line[n] = '\0';
            return at - from;
        }
        bits &= bits - 1;
    }
}

// Whether the line's special bytes are all markup: then the page reader delivers its bytes
// as they stand.
bool markup_only(const node_scan& s, const raw_line& line) {
    int w = line.from >> 6;
    const int last = line.newline >> 6;
    for (std::uint64_t bits = s.specials[w] & (~std::uint64_t{0} << (line.from & 63));; bits = s.specials[++w]) {
        if (w == last) {
            bits &= ~std::uint64_t{0} >> (63 - (line.newline & 63));
        }
        for (; bits != 0; bits &= bits - 1) {
            const char c = s.block.bytes[w * 64 + std::countr_zero(bits)];
            if (c != '\\' && c != '|' && c != '~') {
                return false;
            }
        }
        if (w == last) {
            return true;
        }
    }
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
// definition line, searched after its "!"). A line whose special bytes are all markup needs
// no mending or decoding.
bool find_in_line(const node_scan& s, const raw_line& line, bool label, help_hit* hit) {
    const int from = line.from + (label ? 1 : 0);
    if (!any_set(s.specials, line.from, line.newline)) {
        hit->at = static_cast<std::int16_t>(find_plain(s, line, from, hit));
        return hit->at >= 0;
    }
    char text[HELP_LINE_BUFFER];
    if (markup_only(s, line)) {
        const auto n = static_cast<std::size_t>(line.newline - from);
        std::memcpy(text, s.block.bytes + from, n);
        text[n] = '\0';
        help_plaintext(text, hit->line);
    } else {
        help_line read;
        read_as_page(s, line, &read);
        help_plaintext(read.text + (label ? 1 : 0), hit->line);
    }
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
// HELP_TEXT_ROWS text lines before the terminator, by the newline masks made up to word
// `made`. Unsure when a line runs past them or is longer than a read. Only the lines' ends
// are found on the way; the lines that hold a special byte or a candidate are found after,
// from the masks.
scanned walk_node(node_scan* s, int at, int made, help_hit* hit) {
    const char* const bytes = s->block.bytes;
    const std::uint64_t* const newlines = s->newlines;
    const int made_end = made * 64;
    int base = at & ~63;                                                       // offset of the mask word the walk is in
    std::uint64_t bits = newlines[at >> 6] & (~std::uint64_t{0} << (at & 63)); // its newlines not taken
    int from = at;                                                             // the line's first byte
    int newline = 0;                                                           // and its newline
    // Takes the line from `from`: false when it cannot. A line that ends in the word it
    // starts in is shorter than a read.
    auto take = [&] {
        if (bits == 0) {
            do {
                base += 64;
                if (base >= made_end) {
                    return false;
                }
                bits = newlines[base >> 6];
            } while (bits == 0);
            newline = base + std::countr_zero(bits);
            bits &= bits - 1;
            return newline - from < LONGEST_LINE;
        }
        newline = base + std::countr_zero(bits);
        bits &= bits - 1;
        return true;
    };
    auto take_next = [&] {
        from = newline + 1;
        return take();
    };
    if (!take()) {
        return scanned::unsure;
    }
    while (bytes[from] == '^') {
        if (!take_next()) {
            return scanned::unsure;
        }
    }
    raw_line labels[HELP_MAX_LINKS];
    int label_count = 0;
    while (bytes[from] == '!') {
        if (label_count < HELP_MAX_LINKS) {
            labels[label_count++] = {from, newline};
        }
        if (!take_next() || !take_next()) { // its target, then the next line
            return scanned::unsure;
        }
    }
    const int text_from = from;
    int rows = HELP_TEXT_ROWS;
    while (!is_terminator(bytes, {from, newline}) && --rows > 0) {
        if (!take_next()) {
            return scanned::unsure;
        }
    }
    const int text_end = rows > 0 ? from - 1 : newline; // the newline of the last text line that counts
    for (int p = first_interesting(*s, text_from, text_end); p >= 0;) {
        const raw_line line = line_at(*s, text_from, p);
        if (find_in_line(*s, line, false, hit)) {
            return scanned::hit;
        }
        p = line.newline < text_end ? first_interesting(*s, line.newline + 1, text_end) : -1;
    }
    for (int i = 0; i < label_count; ++i) {
        if (first_interesting(*s, labels[i].from, labels[i].newline) >= 0 && find_in_line(*s, labels[i], true, hit)) {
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
        help_block& b = s->block;
        if (attempt == 0 && position >= b.start && position < b.start + b.length) {
            b.at = static_cast<int>(position - b.start); // held: what help_blockhold would do
        } else {
            help_blockhold(&b, position, attempt == 0 ? 0 : HELP_BLOCK_BYTES);
        }
        if (s->block.start != s->held_start || s->block.length != s->held_length) {
            restamp(s);
        }
        if (s->block.at < s->block.length) {
            // The masks of the next few words are made first; the few nodes that run further
            // are walked again with those of the whole block.
            const int word = s->block.at >> 6;
            const int made = masks_from(s, word, word + SCAN_AHEAD);
            scanned result = walk_node(s, s->block.at, made, hit);
            if (result == scanned::unsure && made < s->held_words) {
                result = walk_node(s, s->block.at, masks_from(s, word, s->held_words), hit);
            }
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

// The digits the 8 bytes at p start with: how many (8 when all are) and their value.
struct digit_run {
    int count;
    std::uint32_t value;
};

inline digit_run leading_digits(const char* p) {
    if constexpr (std::endian::native != std::endian::little) {
        digit_run run{0, 0};
        for (; run.count < 8 && p[run.count] >= '0' && p[run.count] <= '9'; ++run.count) {
            run.value = run.value * 10 + static_cast<std::uint32_t>(p[run.count] - '0');
        }
        return run;
    }
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, p, sizeof bytes);
    // Digits become 0 to 9; a byte that was none gets its top bit from either term. A carry
    // only moves up, past the first such byte, which is all that counts.
    const std::uint64_t d = bytes ^ 0x3030303030303030;
    const std::uint64_t others = (d | (d + 0x7676767676767676)) & 0x8080808080808080;
    const int count = std::countr_zero(others) / 8;
    if (count == 0) {
        return {0, 0};
    }
    // The digits moved to the top, zeros before them; then pairs, fours and eights of them
    // are added up with their place values.
    std::uint64_t v = d << (64 - 8 * count);
    v = (v * 2561) >> 8 & 0x00FF00FF00FF00FF;
    v = (v * 6553601) >> 16 & 0x0000FFFF0000FFFF;
    v = (v * 42949672960001) >> 32;
    return {count, static_cast<std::uint32_t>(v)};
}

// The next index entry: a line of digits, a comma and digits is taken straight from the
// block; any other line as help_indexentry takes it. 0 at the end of the index, 1 for an
// entry, -1 for a line that is none.
int next_entry(help_block* b, std::uint16_t* number, std::int32_t* position) {
    enum : int { LONGEST_NUMBER = 5, LONGEST_POSITION = 9 }; // whatever these hold stays in range
    if (b->length - b->at > LONGEST_NUMBER + LONGEST_POSITION + 1) {
        const char* p = b->bytes + b->at;
        const digit_run node = leading_digits(p);
        const int k = node.count;
        if (k > 0 && k <= LONGEST_NUMBER && p[k] == ',' && node.value <= 65535) {
            const char* q = p + k + 1;
            const digit_run run = leading_digits(q);
            auto at = static_cast<std::int32_t>(run.value);
            int j = run.count;
            for (; j < LONGEST_POSITION && q[j] >= '0' && q[j] <= '9'; ++j) { // past 8 digits
                at = at * 10 + (q[j] - '0');
            }
            if (j > 0 && q[j] == '\n') {
                const std::uint32_t n = node.value;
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
    case HELP_MASKS_AVX512:
#if defined(VORBIX_SCAN_X86)
        if (__builtin_cpu_supports("avx512bw")) {
            chosen_maker = make_avx512;
            return true;
        }
#endif
        return false;
    case HELP_MASKS_AVX2:
#if defined(VORBIX_SCAN_X86)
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
    const unsigned char first = lower(words[0]);
    const char firsts[3] = {static_cast<char>(first), static_cast<char>(both_cases.capital[first]), '\0'};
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
