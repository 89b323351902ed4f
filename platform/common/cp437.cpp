#include "platform/cp437.h"
#include "platform/common/decode.h"

#include <array>

char32_t pc_cp437_glyph(std::uint8_t byte) { return cp437_glyphs[byte]; }

int pc_cp437_from_unicode(char32_t code) {
    if (code >= 0x20 && code < 0x7F) {
        return static_cast<int>(code);
    }
    for (int byte = 0; byte < 256; ++byte) {
        if (byte != 0 && byte != 0x20 && cp437_glyphs[byte] == code) {
            return byte;
        }
    }
    return -1;
}

void pc_append_utf8(std::string* out, char32_t code) {
    if (code < 0x80) {
        out->push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (code >> 6)));
        out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | (code >> 12)));
        out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | (code >> 18)));
        out->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}
