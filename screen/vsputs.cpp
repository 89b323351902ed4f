#include "records/window.h"
#include "screen/screen.h"

#include <algorithm>
#include <array>

namespace {

enum : std::int16_t { FIELD_CELLS = 499, FIELD_BYTES = 1000 };

std::uint8_t* puts_buffer = nullptr;
std::uint8_t* markup_buffer = nullptr;

// The field buffers are taken on first use and kept, so field output allocates nothing
// after its first call.
std::uint8_t* field_buffer(std::uint8_t*& buffer) {
    if (buffer == nullptr) {
        buffer = static_cast<std::uint8_t*>(wn_malloc(FIELD_BYTES));
    }
    return buffer;
}

void free_buffer(std::uint8_t*& buffer) {
    if (buffer != nullptr) {
        wn_free(buffer);
        buffer = nullptr;
    }
}

void put(std::uint8_t* cell, std::uint8_t ch, std::uint8_t attr) {
    cell[0] = ch;
    cell[1] = attr;
}

// One shown character of marked-up text: its byte, whether it is highlighted, and the
// attribute that a vertical bar set before it (or -1 when none did).
struct markup_char {
    std::uint8_t ch = 0;
    bool highlight = false;
    int attr = -1;
};

// For each byte, whether it shows as itself: in plain text every byte but the end, in
// marked-up text also none of the three markup characters. Runs of them go in a tight loop.
struct plain_bytes {
    std::array<bool, 256> text{};
    std::array<bool, 256> markup{};
};

constexpr plain_bytes make_plain_bytes() {
    plain_bytes p;
    for (int b = 1; b < 256; ++b) {
        p.text[static_cast<std::size_t>(b)] = true;
        p.markup[static_cast<std::size_t>(b)] = b != '~' && b != '|' && b != '\\';
    }
    return p;
}

constexpr plain_bytes plain = make_plain_bytes();

// Reads the shown character at *text and moves past it; false at the end of the text
// (a markup prefix with nothing after it shows nothing).
bool next_char(const char*& text, markup_char& out) {
    out = {};
    auto at = [&](int i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t first = at(0); // most characters are plain: they take one test
    if (first != '~' && first != '|' && first != '\\' && first != 0) {
        out.ch = first;
        ++text;
        return true;
    }
    int used = 1;
    if (at(0) == '~' && at(1) != 0) {
        out.highlight = true;
        out.ch = at(1);
        used = 2;
    } else if (at(0) == '|' && at(1) != 0 && at(2) != 0) {
        out.attr = static_cast<std::uint8_t>(at(1) - 32);
        out.ch = at(2);
        used = 3;
    } else if (at(0) == '\\' && at(1) != 0) {
        out.ch = at(1);
        used = 2;
    } else if (at(0) == '~' || at(0) == '|' || at(0) == '\\' || at(0) == 0) {
        return false;
    } else {
        out.ch = at(0);
    }
    text += used;
    return true;
}

bool next_plain(const char*& text, markup_char& out) {
    out = {};
    out.ch = static_cast<std::uint8_t>(*text);
    if (out.ch == 0) {
        return false;
    }
    ++text;
    return true;
}

// A field of exactly `count` cells (at most 499): the shown characters of the text, then
// character 0 up to the width in the attribute in force at the end of the text.
std::int16_t put_field(std::uint16_t h, std::uint8_t t, std::int16_t column, std::int16_t row, std::int16_t count,
                       std::uint8_t attr, std::uint8_t highlight, const char* text, bool markup,
                       std::uint8_t*& buffer) {
    if (text == nullptr) {
        return wn_errorhandler(NULL_POINTER, NAME_PUTS);
    }
    std::uint8_t* cells = field_buffer(buffer);
    if (cells == nullptr) {
        return wn_errorhandler(OUT_OF_MEMORY, NAME_PUTS);
    }
    count = std::clamp<std::int16_t>(count, 0, FIELD_CELLS);
    const std::array<bool, 256>& shows_itself = markup ? plain.markup : plain.text;
    int i = 0;
    for (markup_char c; i < count; ++i) {
        for (auto b = static_cast<std::uint8_t>(*text); shows_itself[b] && i < count;
             b = static_cast<std::uint8_t>(*++text)) {
            put(cells + 2 * i++, b, attr);
        }
        if (i == count || !(markup ? next_char(text, c) : next_plain(text, c))) {
            break;
        }
        if (c.attr >= 0) {
            attr = static_cast<std::uint8_t>(c.attr);
        }
        put(cells + 2 * i, c.ch, c.highlight ? highlight : attr);
    }
    for (; i < count; ++i) {
        put(cells + 2 * i, 0, attr);
    }
    return vs_putcells(h, t, column, row, count, cells);
}

} // namespace

std::int16_t vs_puts(std::uint16_t h, std::uint8_t t, std::int16_t column, std::int16_t row, std::int16_t count,
                     std::int16_t fg, std::int16_t bg, const char* text) {
    std::uint8_t attr = vs_attribute(fg, bg);
    return put_field(h, t, column, row, count, attr, attr, text, false, puts_buffer);
}

// "~F" shows F in the highlight colours; "|" followed by a byte a sets the attribute to
// a - 32 for the next character, the rest of the text and the fill; "\" shows the next
// character as it is.
std::int16_t vs_putsmarkup(std::uint16_t h, std::uint8_t t, std::int16_t column, std::int16_t row, std::int16_t count,
                           std::int16_t fg, std::int16_t bg, std::int16_t hfg, std::int16_t hbg, const char* text) {
    return put_field(h, t, column, row, count, vs_attribute(fg, bg), vs_attribute(hfg, hbg), text, true, markup_buffer);
}

// Counts by the same reading as vs_putsmarkup, so the length is what it shows.
std::int16_t vs_markuplen(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    int n = 0;
    for (markup_char c;; ++n) {
        const char* run = text;
        while (plain.markup[static_cast<std::uint8_t>(*text)]) {
            ++text;
        }
        n += static_cast<int>(text - run);
        if (!next_char(text, c)) {
            return static_cast<std::int16_t>(n);
        }
    }
}

void vs_freefieldbuffers() {
    free_buffer(puts_buffer);
    free_buffer(markup_buffer);
}
