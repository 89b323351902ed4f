#include "platform/common/pc.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// The BIOS keyboard buffer, a ring of fixed size: taking in a key never allocates.
class key_ring {
public:
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    std::uint16_t front() const { return keys_[head_]; }
    void clear() { head_ = count_ = 0; }
    void push_back(std::uint16_t key) { keys_[(head_ + count_++) % keys_.size()] = key; }
    void pop_front() {
        head_ = (head_ + 1) % keys_.size();
        --count_;
    }

private:
    std::array<std::uint16_t, PC_KEY_BUFFER_SIZE> keys_{};
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

key_ring buffer;
pc_key_decoder decoder;
std::uint64_t serial = 0;
std::uint64_t waited_serial = 0;
unsigned idle_polls = 0; // polls in a row that went straight through

// Flag bits at 0040:0017 and 0040:0018 for the modifiers a report carries: both the
// either-side bits and the left-hand ones, as the one key the terminal saw.
constexpr std::uint16_t SHIFT_FLAGS = 0x0002;
constexpr std::uint16_t CTRL_FLAGS = 0x0104;
constexpr std::uint16_t ALT_FLAGS = 0x0208;
constexpr std::uint16_t LOCK_FLAGS = 0x0060;
constexpr std::uint16_t INSERT_FLAG = 0x0080;

// An unfinished sequence is held up while the rest of it may still wait unread in the
// terminal's queue because the keys ahead of it fill the buffer. It has no deadline then:
// its keys come after those, so waiting costs nothing, and it starts waiting again when a
// key is taken out. With the buffer empty nothing holds it up, so it cannot wait for ever.
bool held_up() { return !buffer.empty() && !decoder.pending.empty() && pc_feed_room() == 0; }

std::uint32_t esc_delay() { return held_up() ? UINT32_MAX : pc_esc_delay_ms; }

void note_modifiers(const pc_input& input) {
    std::uint16_t flags = pc_kb_flags_now();
    flags &= static_cast<std::uint16_t>(~(SHIFT_FLAGS | CTRL_FLAGS | ALT_FLAGS | 0x0001));
    flags |= (input.modifiers & PC_MOD_SHIFT) ? SHIFT_FLAGS : 0;
    flags |= (input.modifiers & PC_MOD_CTRL) ? CTRL_FLAGS : 0;
    flags |= (input.modifiers & PC_MOD_ALT) ? ALT_FLAGS : 0;
    if (input.locks >= 0) {
        flags = static_cast<std::uint16_t>((flags & ~LOCK_FLAGS) | (input.locks & LOCK_FLAGS));
    }
    pc_set_kb_flags(flags);
}

// A wait that may sleep: the idle polls after it start their count again.
void block(pc_host& host, std::uint32_t ms, bool needed) {
    idle_polls = 0;
    host.wait_for_input(ms, needed);
}

} // namespace

void pc_keyboard_reset() {
    buffer.clear();
    decoder = {};
    serial = waited_serial = 0;
    idle_polls = 0;
}

// A full buffer drops the key, as the BIOS does (without the beep). Ins toggles the
// insert state as the BIOS's keyboard handler does.
void pc_feed_key(std::uint16_t key_word) {
    ++serial;
    if (key_word == 0x5200) {
        pc_set_kb_flags(pc_kb_flags_now() ^ INSERT_FLAG);
    }
    if (buffer.size() < PC_KEY_BUFFER_SIZE) {
        buffer.push_back(key_word);
    }
}

void pc_feed_input(const pc_input& input) {
    switch (input.kind) {
    case PC_INPUT_KEY:
        note_modifiers(input);
        pc_feed_key(input.key);
        break;
    case PC_INPUT_MOUSE:
        note_modifiers(input);
        pc_feed_mouse(input.action, input.button, input.column, input.row);
        break;
    case PC_INPUT_POSITION: pc_use().position_reported(input.row, input.column); break;
    default: break;
    }
}

void pc_feed_settle(std::uint64_t now_ms) {
    const std::uint32_t delay = esc_delay();
    pc_input input;
    while (pc_decoder_next(&decoder, now_ms, delay, &input)) {
        pc_feed_input(input);
    }
}

void pc_feed_bytes(std::string_view bytes, std::uint64_t now_ms) {
    pc_feed_settle(now_ms);
    pc_decoder_feed(&decoder, bytes, now_ms, pc_esc_delay_ms);
    pc_feed_settle(now_ms);
}

std::optional<std::uint64_t> pc_feed_deadline() {
    return held_up() ? std::nullopt : pc_decoder_deadline(decoder, pc_esc_delay_ms);
}

// Every byte the decoder holds becomes at most one key, so keys buffered and bytes pending
// together bound what the bytes read so far can still put into the buffer.
std::size_t pc_feed_room() {
    const std::size_t taken = buffer.size() + decoder.pending.size();
    return taken < PC_KEY_BUFFER_SIZE ? PC_KEY_BUFFER_SIZE - taken : 0;
}

std::uint64_t pc_input_serial() { return serial; }

void pc_note_input() { ++serial; }

// The polls right after new input or a wait go straight through, so that a loop sees the
// input at once and a loop that waits on its own (for a deadline, or for the user) never
// sleeps a slice as well; a loop of polls alone sleeps a slice every few polls. Input that
// comes in during a wait counts as new for the next poll.
void pc_idle_wait() {
    pc_host& host = pc_use();
    host.wait_for_input(0, false);
    if (serial != waited_serial) {
        waited_serial = serial;
        idle_polls = 0;
        return;
    }
    if (++idle_polls <= PC_POLLS_BEFORE_SLICE) {
        return;
    }
    block(host, PC_IDLE_SLICE_MS, false);
}

void pc_wait_event() {
    pc_host& host = pc_use();
    host.wait_for_input(0, false);
    const std::uint64_t seen = serial;
    while (buffer.empty() && !pc_mouse_busy() && serial == seen) {
        block(host, PC_LONG_WAIT_MS, true);
    }
}

void pc_wait_until_tick(std::uint32_t deadline) {
    pc_host& host = pc_use();
    host.wait_for_input(0, false);
    const std::uint64_t seen = serial;
    while (buffer.empty() && serial == seen) {
        const std::uint64_t now = host.now_ms();
        const std::uint64_t tick = pc_ticks_at(now);
        const auto ahead = static_cast<std::int32_t>(deadline - static_cast<std::uint32_t>(tick));
        if (ahead < 0) {
            return;
        }
        const std::uint64_t until = pc_tick_start_ms(tick + static_cast<std::uint64_t>(ahead) + 1);
        block(host, static_cast<std::uint32_t>(std::min<std::uint64_t>(until - now, PC_LONG_WAIT_MS)), false);
    }
}

void pc_wait_for_key() {
    pc_host& host = pc_use();
    host.wait_for_input(0, false);
    while (buffer.empty()) {
        block(host, 1000, true);
    }
}

std::uint16_t pc_kb_read() {
    pc_wait_for_key();
    const bool held = held_up();
    const std::uint16_t key = buffer.front();
    buffer.pop_front();
    if (held) {
        pc_decoder_restart(&decoder, pc_use().now_ms());
    }
    return key;
}

bool pc_dos_keywaiting() {
    pc_use();
    if (buffer.empty()) {
        pc_idle_wait();
    }
    return !buffer.empty();
}
