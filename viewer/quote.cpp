#include "viewer/quote.h"
#include "viewer/utf8.h"

#include <cstdint>

namespace {

void append_escaped(std::string* out, std::uint8_t byte) {
    static constexpr char digits[] = "0123456789abcdef";
    out->append("\\x");
    out->push_back(digits[byte >> 4]);
    out->push_back(digits[byte & 15]);
}

} // namespace

// Built by appending: GCC 12 takes "\"" + a temporary for an overlapping copy and warns.
std::string help_quoted(std::string_view text) {
    std::string out(1, '"');
    out += help_quote(text);
    out += '"';
    return out;
}

std::string help_quote(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<std::uint8_t>(text[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            out.push_back(text[i++]);
            continue;
        }
        char32_t code = 0;
        const std::size_t length = byte >= 0x80 ? help_utf8at(text, i, &code) : 0;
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
