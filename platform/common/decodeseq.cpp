#include "platform/common/decodeparts.h"
#include "platform/platform.h"

#include <array>

namespace {

constexpr std::size_t MAX_PARAMS = 8;
constexpr std::size_t MAX_SUBS = 4;
constexpr std::uint32_t PARAM_CAP = 1000000;

// Parameters of a control sequence: ';' separates them, ':' their sub-parameters. A
// missing value is -1.
struct csi_params {
    std::array<std::array<std::int32_t, MAX_SUBS>, MAX_PARAMS> value{};
    std::size_t count = 0;

    std::int32_t get(std::size_t i, std::size_t sub = 0, std::int32_t fallback = -1) const {
        const std::int32_t v = i < count ? value[i][sub] : -1;
        return v < 0 ? fallback : v;
    }
};

bool parse_params(std::string_view text, csi_params* params) {
    for (auto& p : params->value) {
        p.fill(-1);
    }
    std::size_t param = 0;
    std::size_t sub = 0;
    params->count = text.empty() ? 0 : 1;
    for (const char c : text) {
        if (c == ';' || c == ':') {
            param += c == ';';
            sub = c == ';' ? 0 : sub + 1;
            if (param >= MAX_PARAMS || sub >= MAX_SUBS) {
                return false;
            }
            params->count = param + 1;
            continue;
        }
        if (c < '0' || c > '9') {
            return false;
        }
        std::int32_t& v = params->value[param][sub];
        const std::int32_t digit = c - '0';
        v = v < 0 ? digit : static_cast<std::int32_t>(std::min<std::uint32_t>(PARAM_CAP, v * 10u + digit));
    }
    return true;
}

// The modifier parameter m of every CSI and SS3 key, xterm's and kitty's alike: m - 1 holds
// Shift 1, Alt 2, Ctrl 4, Super 8, Hyper 16, Meta 32, Caps Lock 64 and Num Lock 128 (kitty's
// layout; xterm uses the low three the same way). Meta is the PC's Alt: it is what terminals
// call the Alt key. Super and Hyper change no key word on a PC, whose keyboard BIOS keeps no
// state for them (a Windows key held with F1 still gives F1), so the key comes without
// them: Super-a is a. xterm's own 8, for a Meta key bound apart from Alt, shares the bit
// with Super and is read the same way. The locks only tell the lock state.
std::uint8_t key_modifiers(std::int32_t m) {
    if (m < 2) {
        return 0;
    }
    const std::uint32_t bits = static_cast<std::uint32_t>(m - 1);
    return static_cast<std::uint8_t>((bits & 7) | ((bits & 32) ? PC_MOD_ALT : 0));
}

std::int8_t kitty_locks(std::int32_t m) {
    if (m < 1) {
        return -1;
    }
    const std::uint32_t bits = static_cast<std::uint32_t>(m - 1);
    return static_cast<std::int8_t>(((bits & 64) ? 0x40 : 0) | ((bits & 128) ? 0x20 : 0));
}

pc_parsed named(std::size_t length, pc_named_key key, std::uint8_t modifiers) {
    return pc_parsed_key(length, pc_named_sym(key, modifiers));
}

// CSI n ~: the editing keys and function keys by number (rxvt's 25..34 are Shift-F3..F10).
pc_parsed tilde_key(std::size_t length, std::int32_t code, std::uint8_t modifiers) {
    switch (code) {
    case 1:
    case 7: return named(length, PC_KEY_HOME, modifiers);
    case 2: return named(length, PC_KEY_INS, modifiers);
    case 3: return named(length, PC_KEY_DEL, modifiers);
    case 4:
    case 8: return named(length, PC_KEY_END, modifiers);
    case 5: return named(length, PC_KEY_PGUP, modifiers);
    case 6: return named(length, PC_KEY_PGDN, modifiers);
    case 23: return named(length, PC_KEY_F11, modifiers);
    case 24: return named(length, PC_KEY_F12, modifiers);
    default: break;
    }
    if (code >= 11 && code <= 15) {
        return named(length, static_cast<pc_named_key>(PC_KEY_F1 + code - 11), modifiers);
    }
    if (code >= 17 && code <= 21) {
        return named(length, static_cast<pc_named_key>(PC_KEY_F6 + code - 17), modifiers);
    }
    static constexpr std::int32_t rxvt_shifted[] = {25, 26, 28, 29, 31, 32, 33, 34};
    for (std::size_t i = 0; i < 8; ++i) {
        if (code == rxvt_shifted[i]) {
            return named(length, static_cast<pc_named_key>(PC_KEY_F3 + i), modifiers | PC_MOD_SHIFT);
        }
    }
    return pc_parsed_dropped(length);
}

pc_parsed codepoint_key(std::size_t length, std::int32_t code, std::uint8_t modifiers) {
    pc_key_sym sym;
    if (code < 0 || !pc_codepoint_sym(static_cast<std::uint32_t>(code), modifiers, &sym)) {
        return pc_parsed_dropped(length);
    }
    return pc_parsed_key(length, sym);
}

// Kitty: CSI code[:alternates] ; modifiers[:event] u. Releases are ignored; letters come
// lower case, and Caps Lock (reported among the modifiers) turns what Shift does to them
// round: a capital without Shift, a small letter with it.
pc_parsed kitty_key(std::size_t length, const csi_params& p) {
    const std::int32_t m = p.get(1, 0, 1);
    if (p.get(1, 1, 1) == 3) {
        return pc_parsed_dropped(length);
    }
    std::int32_t code = p.get(0);
    std::uint8_t modifiers = key_modifiers(m);
    const std::int8_t locks = kitty_locks(m);
    const bool caps = locks > 0 && (locks & 0x40);
    if (caps && code >= 'a' && code <= 'z' && !(modifiers & (PC_MOD_ALT | PC_MOD_CTRL))) {
        code = (modifiers & PC_MOD_SHIFT) ? code : code - 0x20;
        modifiers = static_cast<std::uint8_t>(modifiers & ~PC_MOD_SHIFT);
    }
    pc_parsed parsed = codepoint_key(length, code, modifiers);
    parsed.result.input.locks = locks;
    return parsed;
}

pc_parsed tilde_sequence(std::size_t length, const csi_params& p) {
    const std::int32_t code = p.get(0);
    if (code == 27) { // xterm's modifyOtherKeys: CSI 27 ; m ; code ~
        return codepoint_key(length, p.get(2), key_modifiers(p.get(1, 0, 1)));
    }
    if (code == 200) {
        pc_parsed start = pc_parsed_dropped(length);
        start.result = {PC_DECODED, length, {.kind = PC_INPUT_PASTE_START}};
        return start;
    }
    return tilde_key(length, code, key_modifiers(p.get(1, 0, 1)));
}

// Mouse buttons as the terminal numbers them (0 left, 1 middle, 2 right) in the driver's
// order (0 left, 1 right, 2 middle).
std::int8_t driver_button(std::int32_t code) {
    static constexpr std::int8_t order[] = {0, 2, 1, -1};
    return order[code & 3];
}

std::uint8_t mouse_modifiers(std::int32_t code) {
    return static_cast<std::uint8_t>(((code & 4) ? PC_MOD_SHIFT : 0) | ((code & 8) ? PC_MOD_ALT : 0) |
                                     ((code & 16) ? PC_MOD_CTRL : 0));
}

// One mouse report. The wheel (64 up, 65 down, as it turns) comes as its key words;
// buttons past the third mean nothing to the PC's driver.
pc_parsed mouse_report(std::size_t length, std::int32_t code, int column, int row, bool release) {
    if ((code & (64 | 128 | 32 | 2)) == 64 && !release) {
        pc_input key{.kind = PC_INPUT_KEY, .key = (code & 1) != 0 ? PC_KEY_WHEEL_DOWN : PC_KEY_WHEEL_UP};
        return pc_parsed_mouse(length, key);
    }
    if (code & (64 | 128)) {
        return pc_parsed_dropped(length);
    }
    pc_input input{.kind = PC_INPUT_MOUSE, .modifiers = mouse_modifiers(code), .column = column, .row = row};
    input.button = driver_button(code);
    if (code & 32) {
        input.action = PC_MOUSE_MOVE;
    } else if (release || input.button < 0) {
        input.action = PC_MOUSE_RELEASE;
    } else {
        input.action = PC_MOUSE_PRESS;
    }
    return pc_parsed_mouse(length, input);
}

// SGR reports: CSI < b ; x ; y M (press, motion) or m (release). Some terminals send
// negative coordinates, so a sign is accepted; the driver clamps.
pc_parsed sgr_mouse(std::string_view bytes, bool expired) {
    std::array<std::int32_t, 3> v{};
    std::size_t n = 0;
    bool negative = false;
    bool digits = false;
    for (std::size_t j = 3; j < bytes.size() && j < 64; ++j) {
        const char c = bytes[j];
        if (c >= '0' && c <= '9') {
            v[n] = std::min<std::int32_t>(PARAM_CAP, v[n] * 10 + (c - '0'));
            digits = true;
        } else if (c == '-' && !digits && !negative) {
            negative = true;
        } else if ((c == ';' && n < 2) || ((c == 'M' || c == 'm') && n == 2)) {
            v[n] = negative ? -v[n] : v[n];
            if (c != ';') {
                return mouse_report(j + 1, v[0], v[1], v[2], c == 'm');
            }
            ++n;
            negative = digits = false;
        } else {
            return pc_parsed_dropped(c >= 0x20 && c < 0x7F ? j + 1 : j);
        }
    }
    if (bytes.size() >= 64) {
        return pc_parsed_dropped(64);
    }
    return expired ? pc_parsed_dropped(bytes.size()) : pc_parsed_incomplete();
}

// X10 reports: CSI M and three bytes, each 32 more than its value.
pc_parsed x10_mouse(std::string_view bytes, bool expired) {
    if (bytes.size() < 6) {
        return expired ? pc_parsed_dropped(bytes.size()) : pc_parsed_incomplete();
    }
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]) - 32; };
    return mouse_report(6, byte(3), byte(4), byte(5), false);
}

// The keys CSI and SS3 both end with a letter: arrows, Home, End, the keypad's middle
// key and F1 to F4. PC_NAMED_KEYS for any other byte.
pc_named_key letter_key(char final) {
    switch (final) {
    case 'A': return PC_KEY_UP;
    case 'B': return PC_KEY_DOWN;
    case 'C': return PC_KEY_RIGHT;
    case 'D': return PC_KEY_LEFT;
    case 'H': return PC_KEY_HOME;
    case 'F': return PC_KEY_END;
    case 'E': return PC_KEY_BEGIN;
    case 'P': return PC_KEY_F1;
    case 'Q': return PC_KEY_F2;
    case 'R': return PC_KEY_F3;
    case 'S': return PC_KEY_F4;
    default: return PC_NAMED_KEYS;
    }
}

// The answer to a cursor position request (CSI 6 n): the backend asked, the program never
// sees it as a key.
pc_parsed position_report(std::size_t length, const csi_params& p) {
    if (p.count != 2 || p.get(1) < 1) {
        return pc_parsed_dropped(length);
    }
    return pc_parsed_mouse(length, {.kind = PC_INPUT_POSITION, .column = p.get(1), .row = p.get(0)});
}

pc_parsed final_key(std::size_t length, char final, const csi_params& p) {
    const std::uint8_t modifiers = key_modifiers(p.get(1, 0, 1));
    const pc_named_key key = letter_key(final);
    if (key != PC_NAMED_KEYS && final != 'R') {
        return named(length, key, modifiers);
    }
    switch (final) {
    case 'R': // F3 with modifiers; CSI row ; column R below the first row is a cursor report
        return p.get(0, 0, 1) == 1 ? named(length, PC_KEY_F3, modifiers) : position_report(length, p);
    case 'Z': return named(length, PC_KEY_TAB, modifiers | PC_MOD_SHIFT);
    case 'a':
    case 'b':
    case 'c':
    case 'd': { // rxvt's Shift-arrows
        static constexpr pc_named_key arrows[] = {PC_KEY_UP, PC_KEY_DOWN, PC_KEY_RIGHT, PC_KEY_LEFT};
        return named(length, arrows[final - 'a'], PC_MOD_SHIFT);
    }
    case 'u': return kitty_key(length, p);
    case '~': return tilde_sequence(length, p);
    case '$': return tilde_key(length, p.get(0), PC_MOD_SHIFT); // rxvt
    case '^': return tilde_key(length, p.get(0), PC_MOD_CTRL);  // rxvt
    case '@': return tilde_key(length, p.get(0), PC_MOD_CTRL | PC_MOD_SHIFT);
    case 'M': // urxvt's decimal mouse reports: CSI b ; x ; y M
        return p.count == 3 ? mouse_report(length, p.get(0, 0, 32) - 32, p.get(1, 0, 1), p.get(2, 0, 1), false)
                            : pc_parsed_dropped(length);
    default: return pc_parsed_dropped(length);
    }
}

bool plain_params(std::string_view text) { return text.find_first_not_of("0123456789;") == std::string_view::npos; }

// Linux console: ESC [ [ A .. ESC [ [ E are F1 to F5.
pc_parsed linux_function_key(std::string_view bytes, bool expired) {
    if (bytes.size() == 3) {
        return expired ? pc_parsed_key(2, pc_char_sym('[', PC_MOD_ALT)) : pc_parsed_incomplete();
    }
    if (bytes[3] >= 'A' && bytes[3] <= 'E') {
        return named(4, static_cast<pc_named_key>(PC_KEY_F1 + bytes[3] - 'A'), 0);
    }
    return pc_parsed_dropped(4);
}

} // namespace

// ECMA-48 control sequences: parameter bytes 0x30..0x3F, intermediates 0x20..0x2F, one
// final byte 0x40..0x7E. Anything else inside ends the sequence as garbage.
pc_parsed pc_parse_csi(std::string_view bytes, bool expired) {
    if (bytes.size() == 2) {
        return expired ? pc_parsed_key(2, pc_char_sym('[', PC_MOD_ALT)) : pc_parsed_incomplete();
    }
    switch (bytes[2]) {
    case '[': return linux_function_key(bytes, expired);
    case 'M': return x10_mouse(bytes, expired);
    case '<': return sgr_mouse(bytes, expired);
    default: break;
    }
    bool intermediate = false;
    bool malformed = false;
    for (std::size_t j = 2; j < bytes.size() && j < PC_SEQUENCE_CAP; ++j) {
        const auto c = static_cast<std::uint8_t>(bytes[j]);
        const std::string_view params = bytes.substr(2, j - 2);
        if (c == '$' && !intermediate && j > 2 && plain_params(params)) {
            csi_params p;
            return parse_params(params, &p) ? final_key(j + 1, '$', p) : pc_parsed_dropped(j + 1);
        }
        if (c >= 0x40 && c <= 0x7E) {
            csi_params p;
            const bool private_marker = j > 2 && bytes[2] >= 0x3C && bytes[2] <= 0x3F;
            if (malformed || intermediate || private_marker || !parse_params(params, &p)) {
                return pc_parsed_dropped(j + 1); // replies and sequences no key sends
            }
            return final_key(j + 1, static_cast<char>(c), p);
        }
        if (c >= 0x20 && c <= 0x2F) {
            intermediate = true;
        } else if (c >= 0x30 && c <= 0x3F) {
            malformed = malformed || intermediate;
        } else {
            return pc_parsed_dropped(j);
        }
    }
    if (bytes.size() >= PC_SEQUENCE_CAP) {
        return pc_parsed_dropped(PC_SEQUENCE_CAP);
    }
    return expired ? pc_parsed_dropped(bytes.size()) : pc_parsed_incomplete();
}

// SS3 keys: ESC O and one final byte, with an optional modifier number before it (older
// xterm). The application keypad sends its keys this way.
pc_parsed pc_parse_ss3(std::string_view bytes, bool expired) {
    std::size_t j = 2;
    while (j < bytes.size() && j < 8 && bytes[j] >= '0' && bytes[j] <= '9') {
        ++j;
    }
    if (j == bytes.size()) {
        if (j == 2) {
            return expired ? pc_parsed_key(2, pc_char_sym('O', PC_MOD_ALT)) : pc_parsed_incomplete();
        }
        return expired ? pc_parsed_dropped(j) : pc_parsed_incomplete();
    }
    csi_params p;
    parse_params(bytes.substr(2, j - 2), &p);
    const std::uint8_t modifiers = key_modifiers(p.get(0, 0, 1));
    const char final = bytes[j];
    const std::size_t length = j + 1;
    if (final >= 'p' && final <= 'y') {
        return named(length, static_cast<pc_named_key>(PC_KEY_KP_0 + final - 'p'), modifiers);
    }
    switch (final) {
    case 'M': return named(length, PC_KEY_KP_ENTER, modifiers);
    case 'j': return named(length, PC_KEY_KP_STAR, modifiers);
    case 'k':
    case 'l': return named(length, PC_KEY_KP_PLUS, modifiers);
    case 'm': return named(length, PC_KEY_KP_MINUS, modifiers);
    case 'o': return named(length, PC_KEY_KP_SLASH, modifiers);
    case 'n': return named(length, PC_KEY_KP_DOT, modifiers);
    case 'X': return pc_parsed_key(length, pc_char_sym('=', modifiers));
    case 'I': return named(length, PC_KEY_TAB, modifiers);
    case 'a':
    case 'b':
    case 'c':
    case 'd': { // rxvt's Ctrl-arrows
        static constexpr pc_named_key arrows[] = {PC_KEY_UP, PC_KEY_DOWN, PC_KEY_RIGHT, PC_KEY_LEFT};
        return named(length, arrows[final - 'a'], PC_MOD_CTRL);
    }
    default: break;
    }
    if (j == 2 && (static_cast<std::uint8_t>(final) < 0x40 || static_cast<std::uint8_t>(final) > 0x7E)) {
        return pc_parsed_key(2, pc_char_sym('O', PC_MOD_ALT)); // Alt-O, then what follows
    }
    const pc_named_key key = letter_key(final);
    return key == PC_NAMED_KEYS ? pc_parsed_dropped(length) : named(length, key, modifiers);
}
