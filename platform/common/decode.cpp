/*
 * Splits raw terminal bytes into keys, mouse reports and paste marks. pc_decoder_feed appends
 * bytes to a buffer, and pc_decoder_next repeatedly decodes its front with pc_decode, removing
 * what was used until an input comes out or more bytes are needed. Outside a paste the parsers go
 * by the first byte: ESC sequences, ASCII, or high bytes read as UTF-8 or Alt. A prefix that could
 * still grow is reported as incomplete until its deadline passes, then settled as it stands. The
 * parsers keep no state; the buffer, times and paste flag are in pc_key_decoder.
 */
#include "platform/common/decodeparts.h"

#include <algorithm>

namespace {

pc_parsed parse_any(std::string_view bytes, bool expired, bool alt_prefix);

// Adds Alt to something already parsed. The bytes of the prefix are added to the length so that
// they are removed along with the key.
pc_parsed with_alt(pc_parsed parsed, std::size_t extra) {
    parsed.result.length += extra;
    parsed.sym.modifiers |= PC_MOD_ALT;
    parsed.result.input.modifiers |= PC_MOD_ALT;
    return parsed;
}

// The first byte after ESC alone, taken as that key with Alt (ESC [ becomes Alt-[).
pc_parsed alt_of_introducer(char introducer) {
    pc_key_sym sym = pc_byte_sym(static_cast<std::uint8_t>(introducer));
    sym.modifiers |= PC_MOD_ALT;
    return pc_parsed_key(2, sym);
}

// OSC, DCS, APC, PM and SOS strings end with BEL or ESC \. They are read up to a cap, so
// an unterminated one cannot swallow the keyboard, and dropped whole.
pc_parsed parse_control_string(std::string_view bytes, bool expired) {
    if (bytes.size() == 2) {
        return expired ? alt_of_introducer(bytes[1]) : pc_parsed_incomplete();
    }
    for (std::size_t j = 2; j < bytes.size() && j < PC_SEQUENCE_CAP; ++j) {
        const char c = bytes[j];
        if (c == '\a' || c == 0x18 || c == 0x1A) {
            return pc_parsed_dropped(j + 1);
        }
        if (c == PC_ESC) {
            if (j + 1 == bytes.size()) {
                return expired ? pc_parsed_dropped(j + 1) : pc_parsed_incomplete();
            }
            // An ESC that does not end the string is left in place to start the next sequence: of
            // ESC ]0;a ESC [A, five bytes are dropped and ESC [A is decoded next.
            return pc_parsed_dropped(bytes[j + 1] == '\\' ? j + 2 : j);
        }
    }
    if (bytes.size() >= PC_SEQUENCE_CAP) {
        return pc_parsed_dropped(PC_SEQUENCE_CAP);
    }
    return expired ? pc_parsed_dropped(bytes.size()) : pc_parsed_incomplete();
}

pc_parsed parse_escape(std::string_view bytes, bool expired, bool alt_prefix) {
    if (bytes.size() == 1) {
        return expired ? pc_parsed_key(1, pc_named_sym(PC_KEY_ESC)) : pc_parsed_incomplete();
    }
    switch (bytes[1]) {
    case '[': return pc_parse_csi(bytes, expired);
    case 'O': return pc_parse_ss3(bytes, expired);
    case ']':
    case 'P':
    case '_':
    case '^':
    case 'X': return parse_control_string(bytes, expired);
    default: break;
    }
    // A second ESC gets here with alt_prefix false, which limits the nesting to one level. ESC ESC
    // a gives Alt-Esc with length 2 and leaves the a for the next call.
    if (!alt_prefix) {
        return pc_parsed_key(1, pc_named_sym(PC_KEY_ESC));
    }
    // Alt sent as an Esc prefix: whatever follows, with Alt.
    pc_parsed rest = parse_any(bytes.substr(1), expired, false);
    if (rest.result.status == PC_INCOMPLETE) {
        return rest;
    }
    if (rest.result.status == PC_DROPPED) {
        // The prefix goes with the dropped bytes; left behind, it would be read again as a key.
        return pc_parsed_dropped(rest.result.length + 1);
    }
    return with_alt(rest, 1);
}

// Gives 0 for bytes that cannot start a character: continuation bytes, 0xC0 and 0xC1, which could
// only begin overlong forms, and those above 0xF4.
std::size_t utf8_length(std::uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    return (lead >= 0xF0 && lead <= 0xF4) ? 4 : 0;
}

// Second bytes that would make an overlong form, a surrogate or a code point past U+10FFFF.
bool bad_second_byte(std::uint8_t lead, std::uint8_t second) {
    return (lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) || (lead == 0xF0 && second < 0x90) ||
           (lead == 0xF4 && second >= 0x90);
}

enum utf8_state { UTF8_OK, UTF8_SHORT, UTF8_BAD };

// Needs at least one byte, and sets length and code only on UTF8_OK. A byte that does not fit
// gives UTF8_BAD at once, so waiting happens only while all bytes so far are valid. For C3 A9 the
// lead gives 3 and the next byte 0x29, which makes 0xE9.
utf8_state read_utf8(std::string_view bytes, std::size_t* length, char32_t* code) {
    const auto lead = static_cast<std::uint8_t>(bytes[0]);
    const std::size_t need = utf8_length(lead);
    if (need == 0) {
        return UTF8_BAD;
    }
    char32_t value = lead & (0x7F >> need);
    for (std::size_t i = 1; i < need; ++i) {
        if (i >= bytes.size()) {
            return UTF8_SHORT;
        }
        const auto next = static_cast<std::uint8_t>(bytes[i]);
        if ((next & 0xC0) != 0x80 || (i == 1 && bad_second_byte(lead, next))) {
            return UTF8_BAD;
        }
        value = value << 6 | (next & 0x3F);
    }
    *length = need;
    *code = value;
    return UTF8_OK;
}

// A character typed beyond ASCII: its code page 437 byte, or nothing.
pc_parsed typed_codepoint(std::size_t length, char32_t code) {
    const int byte = pc_cp437_from_unicode(code);
    // One test covers both the -1 for no equivalent and bytes in the ASCII range.
    if (byte < 0x80) {
        return pc_parsed_dropped(length);
    }
    return pc_parsed_key(length, pc_char_sym(static_cast<std::uint8_t>(byte)));
}

// A byte with the high bit set that is no UTF-8 is the 8-bit meta form: Alt with the
// byte's low seven bits (Alt-a arrives as 0xE1).
pc_parsed meta_byte(std::uint8_t byte) {
    pc_key_sym sym = pc_byte_sym(byte & 0x7F);
    sym.modifiers |= PC_MOD_ALT;
    return pc_parsed_key(1, sym);
}

pc_parsed parse_high(std::string_view bytes, bool expired) {
    std::size_t length = 0;
    char32_t code = 0;
    switch (read_utf8(bytes, &length, &code)) {
    case UTF8_OK: return typed_codepoint(length, code);
    // 0xE1 may be Alt-a or the start of a three-byte character. Only the deadline decides, and
    // then just this one byte is taken.
    case UTF8_SHORT: return expired ? meta_byte(static_cast<std::uint8_t>(bytes[0])) : pc_parsed_incomplete();
    default: return meta_byte(static_cast<std::uint8_t>(bytes[0]));
    }
}

pc_parsed parse_any(std::string_view bytes, bool expired, bool alt_prefix) {
    const auto first = static_cast<std::uint8_t>(bytes[0]);
    if (first == PC_ESC) {
        return parse_escape(bytes, expired, alt_prefix);
    }
    if (first < 0x80) {
        return pc_parsed_key(1, pc_byte_sym(first));
    }
    return parse_high(bytes, expired);
}

constexpr std::string_view paste_end = "\x1b[201~";

// Inside bracketed paste every byte is typed text; only the end marker is a sequence.
pc_parsed parse_paste(std::string_view bytes, bool expired) {
    const auto first = static_cast<std::uint8_t>(bytes[0]);
    if (first == PC_ESC) {
        if (bytes.starts_with(paste_end)) {
            pc_parsed end = pc_parsed_dropped(paste_end.size());
            end.result = {PC_DECODED, paste_end.size(), {.kind = PC_INPUT_PASTE_END}};
            return end;
        }
        // A beginning of the end marker is waited for. Any other ESC is dropped alone, so ESC [A
        // inside a paste leaves [ and A as typed text.
        const bool prefix = paste_end.starts_with(bytes);
        return prefix && !expired ? pc_parsed_incomplete() : pc_parsed_dropped(prefix ? bytes.size() : 1);
    }
    if (first == '\r' || first == '\n') {
        if (first == '\r' && bytes.size() == 1 && !expired) {
            return pc_parsed_incomplete(); // its LF may come with the next read
        }
        // CR LF counts as one Enter, and a lone CR or LF as one each.
        const bool pair = first == '\r' && bytes.size() > 1 && bytes[1] == '\n';
        return pc_parsed_key(pair ? 2 : 1, pc_named_sym(PC_KEY_ENTER));
    }
    if (first == '\t') {
        return pc_parsed_key(1, pc_named_sym(PC_KEY_TAB));
    }
    if (first < 0x20 || first == 0x7F) {
        return pc_parsed_dropped(1);
    }
    if (first < 0x80) {
        return pc_parsed_key(1, pc_char_sym(first));
    }
    std::size_t length = 0;
    char32_t code = 0;
    switch (read_utf8(bytes, &length, &code)) {
    case UTF8_OK: return typed_codepoint(length, code);
    // Unlike outside a paste, a high byte that is not valid UTF-8 is never taken as Alt; it is
    // dropped by itself.
    case UTF8_SHORT: return expired ? pc_parsed_dropped(1) : pc_parsed_incomplete();
    default: return pc_parsed_dropped(1);
    }
}

} // namespace

pc_decode_result pc_decode(std::string_view bytes, bool expired, bool in_paste) {
    if (bytes.empty()) {
        return {};
    }
    pc_parsed parsed = in_paste ? parse_paste(bytes, expired) : parse_any(bytes, expired, true);
    return pc_parsed_finish(parsed).result;
}

// With a delay of 25, an ESC fed at 100 and an a fed at 130 are past the deadline of 125, so
// expired_length becomes 1 and they decode apart. Fed at 110, the a joins the ESC as Alt-a. An
// empty read changes nothing.
void pc_decoder_feed(pc_key_decoder* decoder, std::string_view bytes, std::uint64_t now_ms, std::uint32_t delay_ms) {
    if (bytes.empty()) {
        return;
    }
    if (decoder->pending.empty()) {
        decoder->since_ms = now_ms;
    } else if (!decoder->in_paste && now_ms >= decoder->since_ms + delay_ms) {
        // What waited past its deadline is settled before the new bytes can join it.
        decoder->expired_length = decoder->pending.size();
    }
    decoder->pending.append(bytes);
    decoder->last_feed_ms = now_ms;
}

bool pc_decoder_next(pc_key_decoder* decoder, std::uint64_t now_ms, std::uint32_t delay_ms, pc_input* input) {
    while (!decoder->pending.empty()) {
        const bool settle = decoder->expired_length > 0;
        // Only the expired bytes are shown to the parser, so that newer ones cannot complete their
        // sequence.
        const std::string_view front = settle ? std::string_view(decoder->pending).substr(0, decoder->expired_length)
                                              : std::string_view(decoder->pending);
        const bool expired = settle || (!decoder->in_paste && now_ms >= decoder->since_ms + delay_ms);
        const pc_decode_result result = pc_decode(front, expired, decoder->in_paste);
        if (result.status == PC_INCOMPLETE) {
            return false;
        }
        decoder->pending.erase(0, result.length);
        // The smaller value is subtracted because the sizes are unsigned: when nothing has
        // expired, the result must stay 0.
        decoder->expired_length -= std::min(decoder->expired_length, result.length);
        // Once the expired bytes are gone, the wait of the new front counts from the latest feed.
        decoder->since_ms = decoder->expired_length > 0 ? decoder->since_ms : decoder->last_feed_ms;
        if (result.status == PC_DECODED) {
            if (result.input.kind == PC_INPUT_PASTE_START || result.input.kind == PC_INPUT_PASTE_END) {
                // The flag changes before the next decode, so bytes directly after a start mark
                // are already read as pasted text.
                decoder->in_paste = result.input.kind == PC_INPUT_PASTE_START;
            }
            *input = result.input;
            return true;
        }
    }
    return false;
}

std::optional<std::uint64_t> pc_decoder_deadline(const pc_key_decoder& decoder, std::uint32_t delay_ms) {
    if (decoder.pending.empty()) {
        return std::nullopt;
    }
    if (decoder.in_paste) {
        return std::nullopt; // no deadline inside a paste
    }
    // The same sum is tested with >= in pc_decoder_next, so a call at exactly this time settles
    // the front.
    return decoder.since_ms + delay_ms;
}

// The start of the wait only ever moves later. An empty buffer needs nothing, as the next feed
// sets the time.
void pc_decoder_restart(pc_key_decoder* decoder, std::uint64_t now_ms) {
    if (!decoder->pending.empty()) {
        decoder->since_ms = std::max(decoder->since_ms, now_ms);
    }
}
