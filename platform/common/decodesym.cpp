/*
 * Builds the decoder's intermediate results and turns keys, given as single bytes or Unicode
 * numbers, into symbols and then key words. A key travels as a pc_key_sym inside a pc_parsed with
 * has_sym set, so its modifiers can still change; pc_parsed_finish() then looks up the word and
 * fills in the input. Lookup by number tries the control keys first, then ASCII, the keypad range
 * and code page 437. No state is kept between calls.
 */
#include "platform/common/decodeparts.h"

pc_parsed pc_parsed_incomplete() { return {}; }

pc_parsed pc_parsed_dropped(std::size_t length) { return {.result = {.status = PC_DROPPED, .length = length}}; }

pc_parsed pc_parsed_key(std::size_t length, pc_key_sym sym) {
    return {.result = {.status = PC_DECODED, .length = length}, .has_sym = true, .sym = sym};
}

pc_parsed pc_parsed_mouse(std::size_t length, const pc_input& input) {
    return {.result = {.status = PC_DECODED, .length = length, .input = input}};
}

// Results without a key symbol, such as mouse reports, pass through unchanged. For a key only
// kind, key and modifiers are written, so the lock states kitty_key() stored in the input survive.
pc_parsed pc_parsed_finish(pc_parsed parsed) {
    if (!parsed.has_sym || parsed.result.status != PC_DECODED) {
        return parsed;
    }
    const pc_key_sym& sym = parsed.sym;
    const std::uint16_t word = sym.named ? pc_named_key_word(static_cast<pc_named_key>(sym.code), sym.modifiers)
                                         : pc_char_key_word(sym.code, sym.modifiers);
    // Ctrl-1 ends here: ctrl_word() has no case for its scan code and returns 0. The dropped
    // result keeps the sequence's length.
    if (word == 0) {
        return pc_parsed_dropped(parsed.result.length);
    }
    parsed.result.input.kind = PC_INPUT_KEY;
    parsed.result.input.key = word;
    parsed.result.input.modifiers = sym.modifiers;
    return parsed;
}

pc_key_sym pc_named_sym(pc_named_key key, std::uint8_t modifiers) {
    return {.named = true, .code = key, .modifiers = modifiers};
}

pc_key_sym pc_char_sym(std::uint8_t ch, std::uint8_t modifiers) {
    return {.named = false, .code = ch, .modifiers = modifiers};
}

// Control bytes are the keys that send them: Ctrl with a letter, or Enter, Tab, Backspace
// and Esc. 0x0A is Ctrl-Enter, 0x08 a Backspace (as many terminals send it).
pc_key_sym pc_byte_sym(std::uint8_t byte) {
    switch (byte) {
    case 0x00: return pc_char_sym('2', PC_MOD_CTRL);
    case 0x08:
    case 0x7F: return pc_named_sym(PC_KEY_BACKSPACE);
    case 0x09: return pc_named_sym(PC_KEY_TAB);
    case 0x0A: return pc_named_sym(PC_KEY_ENTER, PC_MOD_CTRL);
    case 0x0D: return pc_named_sym(PC_KEY_ENTER);
    case 0x1B: return pc_named_sym(PC_KEY_ESC);
    case 0x1C: return pc_char_sym('\\', PC_MOD_CTRL);
    case 0x1D: return pc_char_sym(']', PC_MOD_CTRL);
    case 0x1E: return pc_char_sym('6', PC_MOD_CTRL);
    case 0x1F: return pc_char_sym('-', PC_MOD_CTRL);
    default: break;
    }
    // The switch has taken 0x00 and 0x1B to 0x1F, so only letters are left: 0x01 gives 'a' + 1 - 1
    // = 'a' and 0x1A gives 'z'.
    if (byte < 0x20) {
        return pc_char_sym(static_cast<std::uint8_t>('a' + byte - 1), PC_MOD_CTRL);
    }
    return pc_char_sym(byte);
}

namespace {

// Kitty's code points for the keypad, from KP_0 (57399) to KP_BEGIN (57427).
bool keypad_sym(std::uint32_t code, std::uint8_t modifiers, pc_key_sym* sym) {
    static constexpr pc_named_key keypad[] = {
        PC_KEY_KP_0,    PC_KEY_KP_1,     PC_KEY_KP_2,   PC_KEY_KP_3,   PC_KEY_KP_4,     PC_KEY_KP_5,    PC_KEY_KP_6,
        PC_KEY_KP_7,    PC_KEY_KP_8,     PC_KEY_KP_9,   PC_KEY_KP_DOT, PC_KEY_KP_SLASH, PC_KEY_KP_STAR, PC_KEY_KP_MINUS,
        PC_KEY_KP_PLUS, PC_KEY_KP_ENTER, PC_NAMED_KEYS, PC_NAMED_KEYS, // KP_EQUAL and KP_SEPARATOR: characters below
        PC_KEY_LEFT,    PC_KEY_RIGHT,    PC_KEY_UP,     PC_KEY_DOWN,   PC_KEY_PGUP,     PC_KEY_PGDN,    PC_KEY_HOME,
        PC_KEY_END,     PC_KEY_INS,      PC_KEY_DEL,    PC_KEY_BEGIN,
    };
    static_assert(sizeof keypad / sizeof keypad[0] == 57427 - 57399 + 1);
    if (code < 57399 || code > 57427) {
        return false;
    }
    // The table starts at 57399, so 57414 is entry 15, keypad Enter. PC_NAMED_KEYS marks entries
    // 16 and 17, which become the characters '=' and ','.
    const pc_named_key key = keypad[code - 57399];
    if (key == PC_NAMED_KEYS) {
        *sym = pc_char_sym(code == 57415 ? '=' : ',', modifiers);
    } else {
        *sym = pc_named_sym(key, modifiers);
    }
    return true;
}

} // namespace

bool pc_codepoint_sym(std::uint32_t code, std::uint8_t modifiers, pc_key_sym* sym) {
    switch (code) {
    case 27: *sym = pc_named_sym(PC_KEY_ESC, modifiers); return true;
    case 13: *sym = pc_named_sym(PC_KEY_ENTER, modifiers); return true;
    case 9: *sym = pc_named_sym(PC_KEY_TAB, modifiers); return true;
    case 8:
    case 127: *sym = pc_named_sym(PC_KEY_BACKSPACE, modifiers); return true;
    default: break;
    }
    if (code >= 0x20 && code < 0x7F) {
        *sym = pc_char_sym(static_cast<std::uint8_t>(code), modifiers);
        return true;
    }
    if (keypad_sym(code, modifiers, sym)) {
        return true;
    }
    // Numbers above 0x10FFFF count as unmapped (-1). The test below refuses them together with
    // results under 0x80, since printable ASCII was handled above; U+00E9 passes as 0x82.
    const int byte = code < 0x110000 ? pc_cp437_from_unicode(static_cast<char32_t>(code)) : -1;
    if (byte < 0x80) {
        return false;
    }
    *sym = pc_char_sym(static_cast<std::uint8_t>(byte), modifiers);
    return true;
}
