#pragma once
// Whole-program sessions on the fake PC driven by a fuzzer's bytes, one event per wait: key
// words (raw, or from a table of keys that mean something to the program, or link keys),
// operation codes and raw queue words, EXECUTE with its double word, mouse actions at any
// cell and clock moves. When the bytes are spent, every button is let go and the ending
// keys are typed until the program ends; one that does not end within a bound of waits
// is a hang.

#include "input/input.h"
#include "platform/fake.h"
#include "platform/platform.h"
#include "window/window.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

enum : std::uint16_t { FUZZ_LINK_KEYS = 35000 };
enum : std::uint32_t { FUZZ_MAX_EVENTS = 4096, FUZZ_ENDING_WAITS = 20000, FUZZ_HOLD_MS = 60000 };

struct fuzz_session {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
    std::span<const std::uint16_t> keys;        // keys that mean something to the program
    std::span<const std::uint16_t> ending_keys; // typed, when the input is spent, until it ends
    std::uint32_t events = 0;
    std::uint32_t ending_waits = 0;
    bool ending = false;

    std::uint8_t byte() { return at < size ? data[at++] : 0; }
    std::uint16_t word() {
        auto high = byte();
        return static_cast<std::uint16_t>(high << 8 | byte());
    }
};

inline int fuzz_column(std::uint8_t b) { return b % 82; } // 0 and 81: just off the screen
inline int fuzz_row(std::uint8_t b) { return b % 27; }

inline void fuzz_one_event(fuzz_session* s) {
    switch (s->byte() % 9) {
    case 0: fake_push_key(s->word()); break;
    case 1: {
        std::uint8_t b = s->byte();
        std::size_t n = s->keys.size();
        fake_push_key(b < n ? s->keys[b] : static_cast<std::uint16_t>(FUZZ_LINK_KEYS + b % 40));
        break;
    }
    case 2:
        db_push(static_cast<std::uint16_t>(s->byte() % (OPCODE_COUNT + 1)));
        fake_push_key(0); // the run loop reads the queue once a key comes
        break;
    case 3:
        db_push(s->word());
        fake_push_key(0);
        break;
    case 4: {
        std::uint8_t b = s->byte();
        db_push(EXECUTE);
        std::uint32_t raw = std::uint32_t{s->word()} << 16 | s->word();
        db_pushw(b & 1 ? db_fnaddress(static_cast<std::uint16_t>(b >> 1)) : raw);
        fake_push_key(0);
        break;
    }
    case 5: {
        // A drag waits for its release without idle work, as for a hand on the button: a
        // minute later the hand lets go, unless the input lets go first.
        std::uint8_t b = s->byte();
        int column = fuzz_column(s->byte());
        int row = fuzz_row(s->byte());
        fake_mouse_press(b % 3, column, row, fake_now_ms() + (b >> 2));
        fake_mouse_release(b % 3, column, row, fake_now_ms() + FUZZ_HOLD_MS);
        break;
    }
    case 6: {
        std::uint8_t b = s->byte();
        fake_mouse_release(b % 3, fuzz_column(s->byte()), fuzz_row(s->byte()), fake_now_ms() + (b >> 2));
        break;
    }
    case 7: {
        std::uint8_t c = s->byte();
        fake_mouse_move(fuzz_column(c), fuzz_row(s->byte()));
        break;
    }
    default: fake_advance_ms(s->byte() * 4u); break;
    }
}

// Once the input is spent: every button up, then the ending keys until the program ends.
inline void fuzz_end(fuzz_session* s) {
    if (!s->ending) {
        s->ending = true;
        for (int button = 0; button < 3; ++button) {
            fake_mouse_release(button, 40, 13);
        }
    }
    if (++s->ending_waits > FUZZ_ENDING_WAITS) {
        std::fprintf(stderr, "the program did not end after %u waits of its ending keys\n", s->ending_waits);
        std::abort();
    }
    if (!pc_dos_keywaiting()) {
        for (std::uint16_t key : s->ending_keys) {
            fake_push_key(key);
        }
    }
}

// What the program's idle function does: one event while the input lasts, then the end.
inline void fuzz_feed(fuzz_session* s) {
    if (s->at < s->size && s->events < FUZZ_MAX_EVENTS) {
        ++s->events;
        fuzz_one_event(s);
    } else {
        fuzz_end(s);
    }
}

inline bool fuzz_windows_left() {
    bool left = false;
    for (std::uint16_t h = 0; h < NO_WINDOW; ++h) {
        left = left || wdw[h] != nullptr;
    }
    return left;
}

inline void fuzz_delete_windows() {
    for (std::uint16_t h = 0; h < NO_WINDOW; ++h) {
        if (wdw[h] != nullptr) {
            wn_delw(h);
        }
    }
}
