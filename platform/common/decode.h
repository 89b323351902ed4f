#pragma once
// Terminal input decoding and the PC keyboard's key words, as pure functions over bytes:
// bytes in, BIOS key words and mouse reports out. Time enters only as "the deadline for
// the unfinished sequence at the front has passed".

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// ---- Code page 437 --------------------------------------------------------------------

// The Unicode glyph of every code page 437 byte; 0x00 is shown as a space.
char32_t pc_cp437_glyph(std::uint8_t byte);
// The code page 437 byte showing a code point, or -1 when it has none.
int pc_cp437_from_unicode(char32_t code);
// Appends the UTF-8 form of a code point.
void pc_append_utf8(std::string* out, char32_t code);

// ---- Key words ------------------------------------------------------------------------

// Modifier bits as xterm counts them (its modifier parameter minus one).
enum pc_modifier : std::uint8_t {
    PC_MOD_SHIFT = 1,
    PC_MOD_ALT = 2,
    PC_MOD_CTRL = 4,
};

// Keys that have no character of their own, or whose character is not enough to tell
// them apart (the keypad's).
enum pc_named_key : std::uint8_t {
    PC_KEY_F1,
    PC_KEY_F2,
    PC_KEY_F3,
    PC_KEY_F4,
    PC_KEY_F5,
    PC_KEY_F6,
    PC_KEY_F7,
    PC_KEY_F8,
    PC_KEY_F9,
    PC_KEY_F10,
    PC_KEY_F11,
    PC_KEY_F12,
    PC_KEY_UP,
    PC_KEY_DOWN,
    PC_KEY_LEFT,
    PC_KEY_RIGHT,
    PC_KEY_HOME,
    PC_KEY_END,
    PC_KEY_PGUP,
    PC_KEY_PGDN,
    PC_KEY_INS,
    PC_KEY_DEL,
    PC_KEY_BEGIN,
    PC_KEY_ESC,
    PC_KEY_ENTER,
    PC_KEY_TAB,
    PC_KEY_BACKSPACE,
    PC_KEY_KP_STAR,
    PC_KEY_KP_MINUS,
    PC_KEY_KP_PLUS,
    PC_KEY_KP_SLASH,
    PC_KEY_KP_ENTER,
    PC_KEY_KP_DOT,
    PC_KEY_KP_0,
    PC_KEY_KP_1,
    PC_KEY_KP_2,
    PC_KEY_KP_3,
    PC_KEY_KP_4,
    PC_KEY_KP_5,
    PC_KEY_KP_6,
    PC_KEY_KP_7,
    PC_KEY_KP_8,
    PC_KEY_KP_9,
    PC_NAMED_KEYS
};

// The key word a PC keyboard gives for a named key with modifiers, or 0 when that
// combination gives none. Alt takes precedence over Ctrl, Ctrl over Shift, as in the BIOS.
std::uint16_t pc_named_key_word(pc_named_key key, std::uint8_t modifiers);
// The key word for typing a character (code page 437 byte) on the US layout with
// modifiers; Shift is implied by the character itself ('A', '!'), and Shift with a lower
// case letter or digit gives its shifted form. 0 when the combination gives no key.
std::uint16_t pc_char_key_word(std::uint8_t ch, std::uint8_t modifiers);

// ---- Decoder --------------------------------------------------------------------------

enum pc_input_kind : std::uint8_t {
    PC_INPUT_KEY,
    PC_INPUT_MOUSE,
    PC_INPUT_PASTE_START,
    PC_INPUT_PASTE_END,
    PC_INPUT_POSITION, // a cursor position report: `row` and `column`
};

enum pc_mouse_action : std::uint8_t {
    PC_MOUSE_PRESS,
    PC_MOUSE_RELEASE,
    PC_MOUSE_MOVE,
};

// One decoded input.
struct pc_input {
    pc_input_kind kind = PC_INPUT_KEY;
    std::uint16_t key = 0;      // BIOS key word
    std::uint8_t modifiers = 0; // pc_modifier bits reported with the key or mouse action
    std::int8_t locks = -1;     // Caps Lock 0x40 and Num Lock 0x20 as reported; -1 unknown
    pc_mouse_action action = PC_MOUSE_MOVE;
    std::int8_t button = 0; // 0 left, 1 right, 2 middle; -1 every button (X10 release)
    int column = 1;         // 1-based cell as reported, possibly off the screen
    int row = 1;
};

enum pc_decode_status : std::uint8_t {
    PC_DECODED,   // `length` bytes gave `input`
    PC_DROPPED,   // `length` bytes are unknown, malformed or of no interest: drop them whole
    PC_INCOMPLETE // the bytes are a prefix of a longer sequence: wait for more or the deadline
};

struct pc_decode_result {
    pc_decode_status status = PC_INCOMPLETE;
    std::size_t length = 0;
    pc_input input{};
};

// Longest control string (OSC, DCS ...) or control sequence read before it is dropped.
enum { PC_SEQUENCE_CAP = 4096 };

// Decodes the input at the front of `bytes`. `expired`: the deadline for an unfinished
// sequence at the front has passed, so a prefix is taken for what it is (a lone Esc, Alt-[,
// or garbage). `in_paste`: inside bracketed paste, where every byte is typed text.
pc_decode_result pc_decode(std::string_view bytes, bool expired, bool in_paste);

// The decoder with its buffered bytes and the time its front started waiting.
struct pc_key_decoder {
    std::string pending;        // bytes not yet decoded
    std::uint64_t since_ms = 0; // when the front of `pending` arrived
    std::uint64_t last_feed_ms = 0;
    std::size_t expired_length = 0; // leading bytes whose deadline passed before more came
    bool in_paste = false;
};

// Adds bytes read at `now_ms`. Bytes that were already waiting past the deadline are
// settled on their own: a lone Esc followed late by a letter stays Esc, then the letter.
void pc_decoder_feed(pc_key_decoder* decoder, std::string_view bytes, std::uint64_t now_ms, std::uint32_t delay_ms);
// The next input, or false when nothing more can be decoded before more bytes or the
// deadline. `delay_ms` is the deadline for unfinished sequences.
bool pc_decoder_next(pc_key_decoder* decoder, std::uint64_t now_ms, std::uint32_t delay_ms, pc_input* input);
// When the unfinished sequence at the front must be settled, if there is one.
std::optional<std::uint64_t> pc_decoder_deadline(const pc_key_decoder& decoder, std::uint32_t delay_ms);
// The rest of the unfinished sequence at the front could not be read before `now_ms` (the
// reader was holding input back): its deadline counts from then.
void pc_decoder_restart(pc_key_decoder* decoder, std::uint64_t now_ms);
