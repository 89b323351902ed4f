#pragma once
// What a tool writes must hold no byte that a terminal obeys, but for the line end.

#include <string>

// The first such byte of `text` as "\xNN at offset N", or "" when there is none: a C0 byte
// other than the line feed, DEL, or a byte 0x80-0x9F (a C1 control, or half of one in UTF-8;
// the tests' output is ASCII besides what they quote).
inline std::string first_control(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F || (byte >= 0x80 && byte <= 0x9F)) {
            char shown[48];
            std::snprintf(shown, sizeof shown, "\\x%02x at offset %zu", byte, i);
            return shown;
        }
    }
    return "";
}
