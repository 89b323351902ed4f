#pragma once
// The one UTF-8 decoder of the help-file library: message quoting, the reader's decoding of
// help lines and the Info converter all read characters through it.

#include <cstddef>
#include <cstdint>
#include <string_view>

// The character of the UTF-8 sequence of two to four bytes at text[i] in *code, and its
// length; 0 when none starts there (ASCII, a stray byte, a cut sequence, an overlong form, a
// surrogate or a code point above U+10FFFF).
inline std::size_t help_utf8at(std::string_view text, std::size_t i, char32_t* code) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size()) {
        return 0;
    }
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        c = c << 6 | (byte(i + k) & 0x3F);
    }
    constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return 0;
    }
    *code = c;
    return length;
}
