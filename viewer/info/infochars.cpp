#include "platform/cp437.h"
#include "viewer/info/infoparts.h"
#include "viewer/utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace {

// Code page 437 bytes 0x80 to 0xFE (0xFF is a no-break space, written as a blank); the bytes
// below 0x20 and 0x7F are control bytes in a file: not used.
constexpr std::size_t HIGH_GLYPHS = 127;

// Code point to byte, sorted by code point.
using glyph_byte = std::pair<char16_t, unsigned char>;
const std::array<glyph_byte, HIGH_GLYPHS>& by_code() {
    static const std::array<glyph_byte, HIGH_GLYPHS> table = [] {
        std::array<glyph_byte, HIGH_GLYPHS> t{};
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = {cp437_glyphs[0x80 + i], static_cast<unsigned char>(0x80 + i)};
        std::sort(t.begin(), t.end());
        return t;
    }();
    return table;
}

int cp437_byte(char32_t code) {
    if (code > 0xFFFF)
        return -1;
    const auto& table = by_code();
    auto it = std::lower_bound(table.begin(), table.end(), glyph_byte{static_cast<char16_t>(code), 0});
    return it != table.end() && it->first == code ? it->second : -1;
}

// The letters of U+00C0 to U+017F without their marks, for those code page 437 lacks.
constexpr std::string_view latin_letters =
    "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty"
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiJjJjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";

// Closest ASCII forms of the punctuation and symbols manuals use.
struct ascii_form {
    char32_t code;
    const char* text;
};
constexpr ascii_form ascii_forms[] = {
    {0x00A0, " "},   {0x00A6, "|"},   {0x00A8, "\""}, {0x00A9, "(C)"},  {0x00AD, ""},    {0x00AE, "(R)"},
    {0x00AF, "-"},   {0x00B3, "3"},   {0x00B4, "'"},  {0x00B6, "P"},    {0x00B8, ","},   {0x00B9, "1"},
    {0x00BE, "3/4"}, {0x00A7, "S"},   {0x00A4, "$"},  {0x00D7, "x"},    {0x0152, "OE"},  {0x0153, "oe"},
    {0x02C6, "^"},   {0x02DC, "~"},   {0x2002, " "},  {0x2003, " "},    {0x2009, " "},   {0x200A, " "},
    {0x200B, ""},    {0x2010, "-"},   {0x2011, "-"},  {0x2012, "-"},    {0x2013, "-"},   {0x2014, "--"},
    {0x2015, "--"},  {0x2018, "'"},   {0x2019, "'"},  {0x201A, "'"},    {0x201B, "'"},   {0x201C, "\""},
    {0x201D, "\""},  {0x201E, "\""},  {0x2020, "+"},  {0x2022, "\xf9"}, {0x2026, "..."}, {0x2032, "'"},
    {0x2033, "\""},  {0x2039, "<"},   {0x203A, ">"},  {0x2044, "/"},    {0x20AC, "EUR"}, {0x2122, "(TM)"},
    {0x2190, "<-"},  {0x2192, "->"},  {0x2191, "^"},  {0x2193, "v"},    {0x2194, "<->"}, {0x21D0, "<="},
    {0x21D2, "=>"},  {0x21D4, "<=>"}, {0x2212, "-"},  {0x2217, "*"},    {0x2260, "!="},  {0x22A3, "-|"},
    {0x2605, "*"},   {0x2606, "*"},   {0x2713, "v"},  {0x25CF, "o"},    {0x25E6, "o"},   {0x2666, "*"},
    {0x27E8, "<"},   {0x27E9, ">"},   {0x2AF6, ":"},  {0xFEFF, ""},     {0x21A6, "|->"},
};

bool combining(char32_t code) {
    return (code >= 0x0300 && code <= 0x036F) || (code >= 0x1AB0 && code <= 0x1AFF) ||
           (code >= 0x20D0 && code <= 0x20FF) || (code >= 0xFE20 && code <= 0xFE2F);
}

} // namespace

void info_appendchar(char32_t code, std::string* out) {
    if (code >= 0x20 && code < 0x7F) {
        out->push_back(static_cast<char>(code));
        return;
    }
    if (code < 0xA0 || combining(code))
        return; // C0 and C1 controls, DEL, and marks that belong to the letter before
    for (const ascii_form& form : ascii_forms)
        if (form.code == code) {
            out->append(form.text);
            return;
        }
    if (int byte = cp437_byte(code); byte >= 0) {
        out->push_back(static_cast<char>(byte));
        return;
    }
    if (code >= 0xC0 && code <= 0x17F) {
        out->push_back(latin_letters[code - 0xC0]);
        return;
    }
    if (code >= 0xFF01 && code <= 0xFF5E) { // full-width forms of ASCII
        out->push_back(static_cast<char>(code - 0xFF01 + 0x21));
        return;
    }
    out->push_back('?');
}

char32_t info_nextchar(std::string_view text, std::size_t* i) {
    char32_t code = 0;
    if (const std::size_t length = help_utf8at(text, *i, &code); length > 0) {
        *i += length;
        return code;
    }
    return static_cast<std::uint8_t>(text[(*i)++]); // ASCII, or a Latin-1 byte of a manual not in UTF-8
}
