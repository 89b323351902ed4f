#include "platform/common/decode.h"

#include <array>

namespace {

// Key words of a key alone, with Shift, with Ctrl and with Alt (0: the BIOS gives none).
struct key_forms {
    std::uint16_t normal;
    std::uint16_t shift;
    std::uint16_t ctrl;
    std::uint16_t alt;
};

// The PC BIOS tables (int 16h function 0: grey keys come with an ASCII byte of 0).
constexpr std::array<key_forms, PC_NAMED_KEYS> named_forms = {{
    {0x3B00, 0x5400, 0x5E00, 0x6800}, // F1
    {0x3C00, 0x5500, 0x5F00, 0x6900}, {0x3D00, 0x5600, 0x6000, 0x6A00}, {0x3E00, 0x5700, 0x6100, 0x6B00},
    {0x3F00, 0x5800, 0x6200, 0x6C00}, {0x4000, 0x5900, 0x6300, 0x6D00}, {0x4100, 0x5A00, 0x6400, 0x6E00},
    {0x4200, 0x5B00, 0x6500, 0x6F00}, {0x4300, 0x5C00, 0x6600, 0x7000}, {0x4400, 0x5D00, 0x6700, 0x7100}, // F10
    {0x8500, 0x8700, 0x8900, 0x8B00},                                                                     // F11
    {0x8600, 0x8800, 0x8A00, 0x8C00},                                                                     // F12
    {0x4800, 0x4800, 0x8D00, 0x9800},                                                                     // Up
    {0x5000, 0x5000, 0x9100, 0xA000},                                                                     // Down
    {0x4B00, 0x4B00, 0x7300, 0x9B00},                                                                     // Left
    {0x4D00, 0x4D00, 0x7400, 0x9D00},                                                                     // Right
    {0x4700, 0x4700, 0x7700, 0x9700},                                                                     // Home
    {0x4F00, 0x4F00, 0x7500, 0x9F00},                                                                     // End
    {0x4900, 0x4900, 0x8400, 0x9900},                                                                     // PgUp
    {0x5100, 0x5100, 0x7600, 0xA100},                                                                     // PgDn
    {0x5200, 0x5200, 0x9200, 0xA200},                                                                     // Ins
    {0x5300, 0x5300, 0x9300, 0xA300},                                                                     // Del
    {0x4C00, 0x4C00, 0x8F00, 0x0000}, // keypad 5 without Num Lock
    {0x011B, 0x011B, 0x011B, 0x0100}, // Esc
    {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00}, // Enter
    {0x0F09, 0x0F00, 0x9400, 0xA500}, // Tab
    {0x0E08, 0x0E08, 0x0E7F, 0x0E00}, // Backspace
    {0x372A, 0x372A, 0x9600, 0x3700}, // keypad *
    {0x4A2D, 0x4A2D, 0x8E00, 0x4A00}, // keypad -
    {0x4E2B, 0x4E2B, 0x9000, 0x4E00}, // keypad +
    {0x352F, 0x352F, 0x9500, 0xA400}, // keypad /
    {0x1C0D, 0x1C0D, 0x1C0A, 0xA600}, // keypad Enter
    {0x532E, 0x5300, 0x9300, 0x0000}, // keypad . (Num Lock on; Shift gives Del)
    {0x5230, 0x5200, 0x9200, 0x0000}, // keypad 0
    {0x4F31, 0x4F00, 0x7500, 0x0000}, {0x5032, 0x5000, 0x9100, 0x0000}, {0x5133, 0x5100, 0x7600, 0x0000},
    {0x4B34, 0x4B00, 0x7300, 0x0000}, {0x4C35, 0x4C00, 0x8F00, 0x0000}, {0x4D36, 0x4D00, 0x7400, 0x0000},
    {0x4737, 0x4700, 0x7700, 0x0000}, {0x4838, 0x4800, 0x8D00, 0x0000}, {0x4939, 0x4900, 0x8400, 0x0000}, // keypad 9
}};

// US layout: the scan code of the key that types each printable ASCII character, and
// whether Shift is needed for it.
struct typed {
    std::uint8_t scan;
    bool shifted;
};

constexpr std::array<typed, 95> us_layout = {{
    {0x39, false}, {0x02, true},  {0x28, true},  {0x04, true},  // space ! " #
    {0x05, true},  {0x06, true},  {0x08, true},  {0x28, false}, // $ % & '
    {0x0A, true},  {0x0B, true},  {0x09, true},  {0x0D, true},  // ( ) * +
    {0x33, false}, {0x0C, false}, {0x34, false}, {0x35, false}, // , - . /
    {0x0B, false}, {0x02, false}, {0x03, false}, {0x04, false}, // 0 1 2 3
    {0x05, false}, {0x06, false}, {0x07, false}, {0x08, false}, // 4 5 6 7
    {0x09, false}, {0x0A, false}, {0x27, true},  {0x27, false}, // 8 9 : ;
    {0x33, true},  {0x0D, false}, {0x34, true},  {0x35, true},  // < = > ?
    {0x03, true},  {0x1E, true},  {0x30, true},  {0x2E, true},  // @ A B C
    {0x20, true},  {0x12, true},  {0x21, true},  {0x22, true},  // D E F G
    {0x23, true},  {0x17, true},  {0x24, true},  {0x25, true},  // H I J K
    {0x26, true},  {0x32, true},  {0x31, true},  {0x18, true},  // L M N O
    {0x19, true},  {0x10, true},  {0x13, true},  {0x1F, true},  // P Q R S
    {0x14, true},  {0x16, true},  {0x2F, true},  {0x11, true},  // T U V W
    {0x2D, true},  {0x15, true},  {0x2C, true},  {0x1A, false}, // X Y Z [
    {0x2B, false}, {0x1B, false}, {0x07, true},  {0x0C, true},  // \ ] ^ _
    {0x29, false}, {0x1E, false}, {0x30, false}, {0x2E, false}, // ` a b c
    {0x20, false}, {0x12, false}, {0x21, false}, {0x22, false}, // d e f g
    {0x23, false}, {0x17, false}, {0x24, false}, {0x25, false}, // h i j k
    {0x26, false}, {0x32, false}, {0x31, false}, {0x18, false}, // l m n o
    {0x19, false}, {0x10, false}, {0x13, false}, {0x1F, false}, // p q r s
    {0x14, false}, {0x16, false}, {0x2F, false}, {0x11, false}, // t u v w
    {0x2D, false}, {0x15, false}, {0x2C, false}, {0x1A, true},  // x y z {
    {0x2B, true},  {0x1B, true},  {0x29, true},                 // | } ~
}};

enum : std::uint8_t { NATIONAL_SCAN = 0x56 };

bool is_letter(std::uint8_t ch) { return (ch | 0x20) >= 'a' && (ch | 0x20) <= 'z'; }

// The character the same key types with Shift held ('1' gives '!', 'a' gives 'A').
std::uint8_t shifted_form(std::uint8_t ch) {
    const typed key = us_layout[ch - 0x20];
    if (key.shifted) {
        return ch;
    }
    for (std::uint8_t other = 0x20; other < 0x7F; ++other) {
        const typed candidate = us_layout[other - 0x20];
        if (candidate.scan == key.scan && candidate.shifted) {
            return other;
        }
    }
    return ch;
}

// Alt with a key of the top row gives 78h..83h, with any other key its scan code alone.
std::uint16_t alt_word(std::uint8_t scan) {
    if (scan >= 0x02 && scan <= 0x0D) {
        return static_cast<std::uint16_t>((scan + 0x76) << 8);
    }
    return static_cast<std::uint16_t>(scan << 8);
}

// Ctrl with a key gives a control character only for letters and a few others.
std::uint16_t ctrl_word(std::uint8_t ch, std::uint8_t scan) {
    if (is_letter(ch)) {
        return static_cast<std::uint16_t>(scan << 8 | ((ch & 0x1F)));
    }
    switch (scan) {
    case 0x03: return 0x0300; // Ctrl-2: NUL
    case 0x07: return 0x071E; // Ctrl-6
    case 0x0C: return 0x0C1F; // Ctrl--
    case 0x1A: return 0x1A1B; // Ctrl-[
    case 0x1B: return 0x1B1D; // Ctrl-]
    case 0x2B: return 0x2B1C; // Ctrl-backslash
    case 0x39: return 0x3920; // Ctrl-Space
    default: return 0;
    }
}

} // namespace

std::uint16_t pc_named_key_word(pc_named_key key, std::uint8_t modifiers) {
    const key_forms& forms = named_forms[key];
    if (modifiers & PC_MOD_ALT) {
        return forms.alt;
    }
    if (modifiers & PC_MOD_CTRL) {
        return forms.ctrl;
    }
    return (modifiers & PC_MOD_SHIFT) ? forms.shift : forms.normal;
}

std::uint16_t pc_char_key_word(std::uint8_t ch, std::uint8_t modifiers) {
    if (ch < 0x20 || ch == 0x7F) {
        return 0;
    }
    if (ch > 0x7F) {
        // A character beyond ASCII comes from a national key: the one between left Shift and
        // Z (scan code 56h), which the US layout lacks, so that no binding takes it and the
        // word stays above 256 like every key.
        return (modifiers & (PC_MOD_ALT | PC_MOD_CTRL)) ? 0 : static_cast<std::uint16_t>(NATIONAL_SCAN << 8 | ch);
    }
    if ((modifiers & PC_MOD_SHIFT) && !(modifiers & (PC_MOD_ALT | PC_MOD_CTRL))) {
        ch = shifted_form(ch);
    }
    const std::uint8_t scan = us_layout[ch - 0x20].scan;
    if (ch == ' ') {
        return 0x3920;
    }
    if (modifiers & PC_MOD_ALT) {
        return alt_word(scan);
    }
    if (modifiers & PC_MOD_CTRL) {
        return ctrl_word(ch, scan);
    }
    return static_cast<std::uint16_t>(scan << 8 | ch);
}
