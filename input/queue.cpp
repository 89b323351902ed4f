#include "input/input.h"

std::uint16_t* queue = nullptr;
std::uint8_t* queue_head = nullptr;
std::uint8_t* queue_tail = nullptr;
std::uint32_t last_popped = 0;
std::uint32_t prev_popped = 0;

namespace {

// Without a queue nothing can be taken in or given out.
bool installed() { return queue && queue_head && queue_tail; }

// The indices are bytes, so every step wraps modulo 256 by itself.
std::uint8_t queued() { return static_cast<std::uint8_t>(*queue_head - *queue_tail); }

// One slot always stays free: a ring of 256 holds at most 255 words.
int free_slots() { return installed() ? 255 - queued() : 0; }

// Whether the latest entry taken was a parameter rather than a word of its own: an index
// that equals a position code does not make the word after it a parameter too.
bool took_value = false;

bool value_follows(std::uint32_t entry) {
    return !took_value && (entry == POSITION || entry == POSITION_TOGGLE || entry == POSITION_CONFIRM);
}

// Runs a compound operation with the trace switched off, so that only its own line shows.
template <typename F>
void untraced(F step) {
    const std::int16_t saved = trace_on;
    trace_on = 0;
    step();
    trace_on = saved;
}

} // namespace

void db_switchqueue(std::uint8_t* head, std::uint8_t* tail, std::uint16_t* ring) {
    if (trace_on)
        db_traceline(trace_fg, trace_bg, "switched queue: q:%p, h:%p, t:%p\n", static_cast<void*>(ring),
                     static_cast<void*>(head), static_cast<void*>(tail));
    queue = ring;
    queue_head = head;
    queue_tail = tail;
}

void db_flushqueue() {
    if (trace_on)
        db_traceline(trace_fg, trace_bg, "flushed queue\n");
    if (installed())
        *queue_tail = *queue_head;
}

bool db_queueempty() { return !installed() || *queue_head == *queue_tail; }

std::int16_t db_push(std::uint16_t word) {
    const bool full = free_slots() < 1;
    if (trace_on)
        db_traceline(trace_fg, trace_bg, "%20s %10X\n", full ? "failed push word" : "push word", unsigned{word});
    if (full)
        return 0;
    queue[*queue_head] = word;
    ++*queue_head;
    return 1;
}

std::int16_t db_priority(std::uint16_t word) {
    if (free_slots() < 1) {
        if (trace_on)
            db_traceline(trace_fg, trace_bg, "%20s %10X\n", "failed priority word", unsigned{word});
        return 0;
    }
    --*queue_tail;
    queue[*queue_tail] = word;
    if (trace_on)
        db_traceline(trace_fg, trace_bg, "%20s %10X\n", "priority word", unsigned{word});
    return 1;
}

// A pop labels its word with the operation's name, except the parameter that follows
// POSITION and its twins, which is a value.
std::uint16_t db_pop() {
    if (db_queueempty())
        return 0xFFFF;
    prev_popped = last_popped;
    const std::uint16_t word = queue[*queue_tail];
    last_popped = word;
    took_value = value_follows(prev_popped);
    if (trace_on) {
        const char* label = took_value ? "value" : op_names[word < 58 ? word : 58];
        db_traceline(trace_fg, trace_bg, "%20s %10X %20s\n", "pop word", unsigned{word}, label);
    }
    ++*queue_tail;
    return word;
}

std::uint32_t db_popw() {
    if (!installed() || queued() < 2)
        return 0xFFFFFFFF;
    const std::uint32_t before = last_popped;
    std::uint32_t value = 0;
    untraced([&] {
        value = std::uint32_t{db_pop()} << 16;
        value |= db_pop();
    });
    prev_popped = before;
    last_popped = value;
    took_value = true;
    if (trace_on)
        db_traceline(trace_fg, trace_bg, "%20s %10lX %20s\n", "pop dword", static_cast<unsigned long>(value), "value");
    return value;
}

std::int16_t db_pushw(std::uint32_t value) {
    const bool fits = free_slots() >= 2;
    if (fits)
        untraced([&] {
            db_push(static_cast<std::uint16_t>(value >> 16));
            db_push(static_cast<std::uint16_t>(value));
        });
    if (trace_on)
        db_traceline(trace_fg, trace_bg, "%20s %10lX\n", fits ? "push dword" : "failed push dword",
                     static_cast<unsigned long>(value));
    return fits ? 1 : 0;
}

std::int16_t db_priorityw(std::uint32_t value) {
    const bool fits = free_slots() >= 2;
    if (fits)
        untraced([&] {
            db_priority(static_cast<std::uint16_t>(value));
            db_priority(static_cast<std::uint16_t>(value >> 16));
        });
    if (trace_on)
        db_traceline(trace_fg, trace_bg, "%20s %10lX\n", fits ? "priority dword" : "failed priority dword",
                     static_cast<unsigned long>(value));
    return fits ? 1 : 0;
}
