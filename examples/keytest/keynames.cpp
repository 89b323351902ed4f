/*
 * Turns a 16-bit key word, scan code in the high byte and character in the low byte, into a
 * readable key name. The low byte decides the route: without a character the name comes from the
 * scan code alone, otherwise from both bytes together. Both routes try exact tables and scan code
 * ranges and end in a fallback text, so every word gets a non-empty name. The tables are constant
 * and nothing is kept between calls.
 */
#include "keynames.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace {

// Row letters of the US layout by scan code, for Alt- and Ctrl-letter keys.
char letter_of_scan(unsigned scan) {
    constexpr std::string_view top = "QWERTYUIOP";   // 0x10..0x19
    constexpr std::string_view middle = "ASDFGHJKL"; // 0x1E..0x26
    constexpr std::string_view bottom = "ZXCVBNM";   // 0x2C..0x32
    // The size of each row bounds the index, so 0x19 gives P and 0x1A falls through to the 0 that
    // means no letter.
    if (scan >= 0x10 && scan < 0x10 + top.size()) {
        return top[scan - 0x10];
    }
    if (scan >= 0x1E && scan < 0x1E + middle.size()) {
        return middle[scan - 0x1E];
    }
    if (scan >= 0x2C && scan < 0x2C + bottom.size()) {
        return bottom[scan - 0x2C];
    }
    return 0;
}

struct named_scan {
    unsigned scan;
    const char* name;
};

// Keys without a character: the low byte is 0 (or 0xE0 for the grey keys).
constexpr named_scan extended_keys[] = {
    {0x01, "Alt-Esc"},
    {0x03, "Ctrl-2"},
    {0x0E, "Alt-Backspace"},
    {0x0F, "Shift-Tab"},
    {0x1A, "Alt-["},
    {0x1B, "Alt-]"},
    {0x1C, "Alt-Enter"},
    {0x27, "Alt-;"},
    {0x28, "Alt-'"},
    {0x29, "Alt-`"},
    {0x2B, "Alt-\\"},
    {0x33, "Alt-,"},
    {0x34, "Alt-."},
    {0x35, "Alt-/"},
    {0x37, "Alt-Keypad *"},
    {0x47, "Home"},
    {0x48, "Up"},
    {0x49, "PgUp"},
    {0x4A, "Alt-Keypad -"},
    {0x4B, "Left"},
    {0x4C, "Keypad 5"},
    {0x4D, "Right"},
    {0x4E, "Alt-Keypad +"},
    {0x4F, "End"},
    {0x50, "Down"},
    {0x51, "PgDn"},
    {0x52, "Ins"},
    {0x53, "Del"},
    {0x72, "Ctrl-PrtSc"},
    {0x73, "Ctrl-Left"},
    {0x74, "Ctrl-Right"},
    {0x75, "Ctrl-End"},
    {0x76, "Ctrl-PgDn"},
    {0x77, "Ctrl-Home"},
    {0x82, "Alt--"},
    {0x83, "Alt-="},
    {0x84, "Ctrl-PgUp"},
    {0x85, "F11"},
    {0x86, "F12"},
    {0x87, "Shift-F11"},
    {0x88, "Shift-F12"},
    {0x89, "Ctrl-F11"},
    {0x8A, "Ctrl-F12"},
    {0x8B, "Alt-F11"},
    {0x8C, "Alt-F12"},
    {0x8D, "Ctrl-Up"},
    {0x8E, "Ctrl-Keypad -"},
    {0x8F, "Ctrl-Keypad 5"},
    {0x90, "Ctrl-Keypad +"},
    {0x91, "Ctrl-Down"},
    {0x92, "Ctrl-Ins"},
    {0x93, "Ctrl-Del"},
    {0x94, "Ctrl-Tab"},
    {0x95, "Ctrl-Keypad /"},
    {0x96, "Ctrl-Keypad *"},
    {0x97, "Alt-Home"},
    {0x98, "Alt-Up"},
    {0x99, "Alt-PgUp"},
    {0x9B, "Alt-Left"},
    {0x9D, "Alt-Right"},
    {0x9F, "Alt-End"},
    {0xA0, "Alt-Down"},
    {0xA1, "Alt-PgDn"},
    {0xA2, "Alt-Ins"},
    {0xA3, "Alt-Del"},
    {0xA4, "Alt-Keypad /"},
    {0xA5, "Alt-Tab"},
    {0xA6, "Alt-Keypad Enter"},
};

// Both bytes must match: 0x4737 is the keypad's 7, while a 7 with another scan code is named by
// its character.
struct named_word {
    unsigned word;
    const char* name;
};

// Keys whose character alone would not say which key it was.
constexpr named_word character_keys[] = {
    {0x011B, "Esc"},
    {0x0E08, "Backspace"},
    {0x0E7F, "Ctrl-Backspace"},
    {0x0F09, "Tab"},
    {0x1C0D, "Enter"},
    {0x1C0A, "Ctrl-Enter"},
    {0x3920, "Space"},
    {0x372A, "Keypad *"},
    {0x4A2D, "Keypad -"},
    {0x4E2B, "Keypad +"},
    {0xE02F, "Keypad /"},
    {0xE00D, "Keypad Enter"},
    {0xE00A, "Ctrl-Keypad Enter"},
    {0x1A1B, "Ctrl-["},
    {0x2B1C, "Ctrl-\\"},
    {0x1B1D, "Ctrl-]"},
    {0x071E, "Ctrl-6"},
    {0x0C1F, "Ctrl--"},
    {0x4737, "Keypad 7"},
    {0x4838, "Keypad 8"},
    {0x4939, "Keypad 9"},
    {0x4B34, "Keypad 4"},
    {0x4C35, "Keypad 5"},
    {0x4D36, "Keypad 6"},
    {0x4F31, "Keypad 1"},
    {0x5032, "Keypad 2"},
    {0x5133, "Keypad 3"},
    {0x5230, "Keypad 0"},
    {0x532E, "Keypad ."},
};

// Covers F1 to F10 only, ten consecutive scan codes per band; F11 and F12 are in extended_keys. An
// empty result means no function key. For example, 0x60 lies in the band from 0x5E, and 0x60 -
// 0x5E + 1 gives Ctrl-F3.
std::string function_key(unsigned scan) {
    struct band {
        unsigned first;
        const char* prefix;
    };
    constexpr std::array<band, 4> bands = {{{0x3B, ""}, {0x54, "Shift-"}, {0x5E, "Ctrl-"}, {0x68, "Alt-"}}};
    for (const band& b : bands) {
        if (scan >= b.first && scan < b.first + 10) {
            return std::string(b.prefix) + "F" + std::to_string(scan - b.first + 1);
        }
    }
    return "";
}

std::string extended_name(unsigned scan) {
    if (std::string f = function_key(scan); !f.empty()) {
        return f;
    }
    if (char letter = letter_of_scan(scan); letter != 0) {
        return std::string("Alt-") + letter;
    }
    // The digit row runs 1 to 9, then 0: 0x78 gives 1, and 0x81 gives 10 % 10 = 0.
    if (scan >= 0x78 && scan <= 0x81) {
        return "Alt-" + std::to_string((scan - 0x78 + 1) % 10);
    }
    for (const named_scan& key : extended_keys) {
        if (key.scan == scan) {
            return key.name;
        }
    }
    return "?";
}

// The table goes first, or keypad digits and signs would be named as plain characters.
std::string character_name(unsigned scan, unsigned ascii) {
    for (const named_word& key : character_keys) {
        if (key.word == (scan << 8 | ascii)) {
            return key.name;
        }
    }
    // The scan code must agree with the control character: 0x1709 is Ctrl-I, but 0x0F09 holds the
    // same character 9 and is Tab.
    if (ascii >= 1 && ascii <= 26 && letter_of_scan(scan) == static_cast<char>('A' + ascii - 1)) {
        return std::string("Ctrl-") + static_cast<char>('A' + ascii - 1);
    }
    // Must precede the printable test, or a word such as 0x0041 would come out as plain A.
    if (scan == 0) {
        return "Alt-keypad character " + std::to_string(ascii);
    }
    if (ascii > 0x20 && ascii < 0x7F) {
        return std::string(1, static_cast<char>(ascii));
    }
    char text[24];
    std::snprintf(text, sizeof text, "character %02X", ascii);
    return text;
}

} // namespace

std::string key_name(unsigned key_word) {
    unsigned scan = key_word >> 8 & 0xFF;
    unsigned ascii = key_word & 0xFF;
    // 0xE0 is also a character code, so it marks a grey key only beside a non-zero scan code;
    // 0x00E0 becomes Alt-keypad character 224. A word of 0 ends up as a question mark.
    if (ascii == 0 || (ascii == 0xE0 && scan != 0)) {
        return extended_name(scan);
    }
    return character_name(scan, ascii);
}
