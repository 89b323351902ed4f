#include "viewer/quote.h"

#include <cstdint>

namespace {

// The length of the valid UTF-8 sequence at text[i] (overlong forms, surrogates and code
// points above U+10FFFF are not valid), or 0.
std::size_t utf8_length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size())
        return 0;
    std::uint32_t code = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (byte(i + k) & 0x3F);
    }
    constexpr std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

void append_escaped(std::string* out, std::uint8_t byte) {
    static constexpr char digits[] = "0123456789abcdef";
    out->append("\\x");
    out->push_back(digits[byte >> 4]);
    out->push_back(digits[byte & 15]);
}

} // namespace

std::string help_quote(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<std::uint8_t>(text[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            out.push_back(text[i++]);
            continue;
        }
        const std::size_t length = byte >= 0x80 ? utf8_length(text, i) : 0;
        // U+0080-U+009F is C2 80-C2 9F: a control in UTF-8 form.
        const bool c1 = length == 2 && byte == 0xC2 && static_cast<std::uint8_t>(text[i + 1]) < 0xA0;
        if (length > 0 && !c1) {
            out.append(text.substr(i, length));
            i += length;
        } else if (c1) {
            append_escaped(&out, byte);
            append_escaped(&out, static_cast<std::uint8_t>(text[i + 1]));
            i += 2;
        } else if (byte >= 0xA0) {
            // Not UTF-8 and no control: shown as the terminal shows a stray byte.
            out.push_back(text[i++]);
        } else {
            append_escaped(&out, byte);
            ++i;
        }
    }
    return out;
}
