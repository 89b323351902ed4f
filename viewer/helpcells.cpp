#include "platform/cp437.h"
#include "viewer/helpfile.h"
#include "viewer/utf8.h"

#include <cstdint>
#include <cstring>

namespace {

// The letters of U+00C0 to U+017F without their marks, for those code page 437 lacks.
constexpr char latin_bases[] =
    "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty"
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
static_assert(sizeof latin_bases - 1 == 0x180 - 0xC0);

struct ascii_form {
    char32_t code;
    const char* text;
};
// Punctuation as a typewriter writes it. None is markup (~ | \), so a form never changes
// what the rest of the line means.
constexpr ascii_form ascii_forms[] = {
    {0x00A9, "(c)"}, {0x00AE, "(R)"}, {0x00C6, "AE"}, {0x00E6, "ae"},  {0x0152, "OE"},  {0x0153, "oe"}, {0x00DE, "Th"},
    {0x00FE, "th"},  {0x00B4, "'"},   {0x02B9, "'"},  {0x02BC, "'"},   {0x02C6, "^"},   {0x2010, "-"},  {0x2011, "-"},
    {0x2012, "-"},   {0x2013, "-"},   {0x2014, "--"}, {0x2015, "--"},  {0x2212, "-"},   {0x2018, "'"},  {0x2019, "'"},
    {0x201A, "'"},   {0x201B, "'"},   {0x2032, "'"},  {0x201C, "\""},  {0x201D, "\""},  {0x201E, "\""}, {0x201F, "\""},
    {0x2033, "\""},  {0x2039, "<"},   {0x203A, ">"},  {0x2026, "..."}, {0x2122, "TM"},  {0x00D7, "x"},  {0x2044, "/"},
    {0x21D2, "=>"},  {0x21D0, "<="},  {0x2260, "!="}, {0x2030, "%."},  {0x20AC, "EUR"}, {0x00AD, "-"},  {0x2043, "-"},
};

bool invisible(char32_t code) {
    return (code >= 0x0300 && code <= 0x036F) || (code >= 0x200B && code <= 0x200D) || code == 0x2060 || code == 0xFEFF;
}

bool blank(char32_t code) {
    return (code >= 0x2000 && code <= 0x200A) || code == 0x202F || code == 0x205F || code == 0x3000;
}

// The code page 437 byte that draws `code`, or 0.
unsigned char cp437_of(char32_t code) {
    for (int byte = 0x80; byte < 0x100; ++byte) {
        if (cp437_glyphs[static_cast<std::size_t>(byte)] == code) {
            return static_cast<unsigned char>(byte);
        }
    }
    for (int byte = 1; byte < 32; ++byte) {
        if (cp437_glyphs[static_cast<std::size_t>(byte)] == code) {
            return static_cast<unsigned char>(byte);
        }
    }
    return cp437_glyphs[0x7F] == code ? 0x7F : 0;
}

// What a character outside ASCII shows: its code page 437 byte, else its nearest ASCII
// form, else a question mark; nothing for a mark that only modifies another.
const char* form_of(char32_t code, char* one) {
    one[1] = '\0';
    if ((one[0] = static_cast<char>(cp437_of(code))) != 0) {
        return one;
    }
    for (const ascii_form& f : ascii_forms) {
        if (f.code == code) {
            return f.text;
        }
    }
    if (code >= 0xC0 && code < 0x180) {
        one[0] = latin_bases[code - 0xC0];
    } else if (invisible(code)) {
        one[0] = '\0';
    } else {
        one[0] = blank(code) ? ' ' : '?';
    }
    return one;
}

// help_utf8at over a line as the reader holds it.
int utf8_at(const unsigned char* text, int length, int i, char32_t* code) {
    const std::string_view line(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
    return static_cast<int>(help_utf8at(line, static_cast<std::size_t>(i), code));
}

// Whether the line is UTF-8 with at least one sequence of more than one byte.
bool is_utf8(const unsigned char* text, int length) {
    int i = 0;
    for (std::uint64_t eight = 0; i + 8 <= length; i += 8) {
        std::memcpy(&eight, text + i, 8);
        if ((eight & 0x8080808080808080u) != 0) {
            break; // ASCII is passed eight bytes at a time, as most lines are ASCII to their end
        }
    }
    bool wide = false;
    char32_t code = 0;
    while (i < length) {
        if (text[i] < 0x80) {
            ++i;
            continue;
        }
        int n = utf8_at(text, length, i, &code);
        if (n == 0) {
            return false;
        }
        wide = true;
        i += n;
    }
    return wide;
}

} // namespace

int help_decodeline(char* line, int length) {
    const auto* in = reinterpret_cast<const unsigned char*>(line);
    if (!is_utf8(in, length)) {
        return length;
    }
    bool newline = length > 0 && line[length - 1] == '\n';
    char out[HELP_LINE_BUFFER];
    int room = HELP_LINE_BUFFER - 1 - (newline ? 1 : 0);
    int n = 0;
    for (int i = 0; i < length - (newline ? 1 : 0);) {
        char one[2];
        char32_t code = in[i];
        int used = in[i] < 0x80 ? 1 : utf8_at(in, length, i, &code);
        const char* form = in[i] < 0x80 ? nullptr : form_of(code, one);
        std::size_t size = form == nullptr ? 1 : std::strlen(form);
        if (n + static_cast<int>(size) > room) {
            break;
        }
        if (form == nullptr) {
            out[n++] = line[i];
        } else {
            std::memcpy(out + n, form, size);
            n += static_cast<int>(size);
        }
        i += used;
    }
    if (newline) {
        out[n++] = '\n';
    }
    std::memcpy(line, out, static_cast<std::size_t>(n));
    line[n] = '\0';
    return n;
}

int help_unshowable(const char* line, int length, char32_t* code) {
    const auto* in = reinterpret_cast<const unsigned char*>(line);
    if (!is_utf8(in, length)) {
        return 0;
    }
    int place = 0;
    for (int i = 0; i < length;) {
        ++place;
        if (in[i] < 0x80) {
            ++i;
            continue;
        }
        char one[2];
        i += utf8_at(in, length, i, code);
        if (std::strcmp(form_of(*code, one), "?") == 0) {
            return place;
        }
    }
    return 0;
}

// Walks the markup as the virtual-screen writer does: "~x" and "\x" show x, "|ax" shows x
// in attribute a - 32, and markup with nothing after it shows nothing.
int help_cells(const char* line, int bytes) {
    int length = static_cast<int>(bytes >= 0 ? strnlen(line, static_cast<std::size_t>(bytes)) : std::strlen(line));
    int cells = 0;
    for (int i = 0; i < length; ++cells) {
        char c = line[i];
        int used = c == '|' ? 3 : c == '~' || c == '\\' ? 2 : 1;
        if (i + used > length) {
            break;
        }
        i += used;
    }
    return cells;
}

int help_endattribute(const char* line) {
    int length = static_cast<int>(std::strlen(line));
    for (int i = 0; i < length;) {
        char c = line[i];
        if (c == '|' && i + 2 == length) {
            return static_cast<unsigned char>(static_cast<unsigned char>(line[i + 1]) - 32);
        }
        i += c == '|' ? 3 : c == '~' || c == '\\' ? 2 : 1;
    }
    return -1;
}
