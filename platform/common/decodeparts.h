#pragma once
// Pieces the decoder's files share: a decoded key before it becomes a key word, so that an
// Esc prefix can still add Alt to it.

#include "platform/common/decode.h"

#include <string_view>

struct pc_key_sym {
    bool named = false; // `code` is a pc_named_key, else a code page 437 character
    std::uint8_t code = 0;
    std::uint8_t modifiers = 0;
};

struct pc_parsed {
    pc_decode_result result{};
    bool has_sym = false; // a key, still open to modifiers in `sym`
    pc_key_sym sym{};
};

constexpr char PC_ESC = 0x1B;

pc_parsed pc_parsed_incomplete();
pc_parsed pc_parsed_dropped(std::size_t length);
pc_parsed pc_parsed_key(std::size_t length, pc_key_sym sym);
// A decoded input that is no key: a mouse action, a cursor position report.
pc_parsed pc_parsed_mouse(std::size_t length, const pc_input& input);
// A key word from a parsed key; a combination the PC has no word for is dropped.
pc_parsed pc_parsed_finish(pc_parsed parsed);

pc_key_sym pc_named_sym(pc_named_key key, std::uint8_t modifiers = 0);
pc_key_sym pc_char_sym(std::uint8_t ch, std::uint8_t modifiers = 0);
// A single byte below 0x80 as the key that sends it (0x0D Enter, 0x01 Ctrl-A ...).
pc_key_sym pc_byte_sym(std::uint8_t byte);
// A Unicode code point reported by number (kitty, modifyOtherKeys); false when the PC has
// no key for it.
bool pc_codepoint_sym(std::uint32_t code, std::uint8_t modifiers, pc_key_sym* sym);

// ESC [ ... and ESC O ...: `bytes` starts with the ESC.
pc_parsed pc_parse_csi(std::string_view bytes, bool expired);
pc_parsed pc_parse_ss3(std::string_view bytes, bool expired);
