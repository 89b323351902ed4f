#include "input/input.h"
#include "platform/fake.h"
#include "platform/platform.h"
#include "support/reset.h"
#include "viewer/viewer.h"
#include "window/window.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Drives the whole viewer program on the fake PC with words taken from the input: key
// words, operation codes and raw queue words, EXECUTE with its double word, mouse actions
// at any cell and clock moves, one per wait. When the input runs out, Esc and y are typed
// until the exit question ends the program; a run that does not end within a bound of
// waits is a hang. The exit question is answered on the console: the first byte says how
// many times with n before y. After a normal exit every window and block must be gone.
namespace {

enum : std::uint16_t { KEY_ESC = 0x011B, KEY_Y = 0x1579, LINK_KEYS = 35000 };
enum : std::uint32_t { MAX_EVENTS = 4096, ENDING_WAITS = 20000, HOLD_MS = 60000 };

// Keys that mean something to a page, so that short inputs reach deep states; the last four
// open the search and walk the history.
constexpr std::uint16_t page_keys[] = {
    0x0F09, 0x0F00, 0x1C0D, 0x011B, 0x3B00, 0x2E00, 0x1900, 0x1400, 0x2500, 0x4A2D, 0x3920, 0x4800, 0x5000, 0x4B00,
    0x4D00, 0x7700, 0x7500, 0x4700, 0x4F00, 0x4900, 0x5100, 0x1579, 0x316E, 0x2E03, 0x352F, 0x1F00, 0x9B00, 0x9D00,
};

struct session {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
    std::uint32_t events = 0;
    std::uint32_t ending_waits = 0;
    bool ending = false;

    std::uint8_t byte() { return at < size ? data[at++] : 0; }
    std::uint16_t word() {
        auto high = byte();
        return static_cast<std::uint16_t>(high << 8 | byte());
    }
};

session current;

int column_of(std::uint8_t b) { return b % 82; } // 0 and 81: just off the screen
int row_of(std::uint8_t b) { return b % 27; }

void one_event(session* s) {
    switch (s->byte() % 9) {
    case 0: fake_push_key(s->word()); break;
    case 1: {
        std::uint8_t b = s->byte();
        constexpr std::size_t n = sizeof page_keys / sizeof page_keys[0];
        fake_push_key(b < n ? page_keys[b % n] : static_cast<std::uint16_t>(LINK_KEYS + b % 40));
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
        int column = column_of(s->byte());
        int row = row_of(s->byte());
        fake_mouse_press(b % 3, column, row, fake_now_ms() + (b >> 2));
        fake_mouse_release(b % 3, column, row, fake_now_ms() + HOLD_MS);
        break;
    }
    case 6: {
        std::uint8_t b = s->byte();
        fake_mouse_release(b % 3, column_of(s->byte()), row_of(s->byte()), fake_now_ms() + (b >> 2));
        break;
    }
    case 7: {
        std::uint8_t c = s->byte();
        fake_mouse_move(column_of(c), row_of(s->byte()));
        break;
    }
    default: fake_advance_ms(s->byte() * 4u); break;
    }
}

// Once the input is spent: every button up, then Esc and y until the program ends.
void end_session(session* s) {
    if (!s->ending) {
        s->ending = true;
        for (int button = 0; button < 3; ++button) {
            fake_mouse_release(button, 40, 13);
        }
    }
    if (++s->ending_waits > ENDING_WAITS) {
        std::fprintf(stderr, "the viewer did not end after %u waits of Esc and y\n", s->ending_waits);
        std::abort();
    }
    if (!pc_dos_keywaiting()) {
        fake_push_key(KEY_ESC);
        fake_push_key(KEY_Y);
    }
}

void feed(void*) {
    session* s = &current;
    if (s->at < s->size && s->events < MAX_EVENTS) {
        ++s->events;
        one_event(s);
    } else {
        end_session(s);
    }
}

void delete_windows() {
    for (std::uint16_t h = 0; h < NO_WINDOW; ++h) {
        if (wdw[h] != nullptr) {
            wn_delw(h);
        }
    }
}

int run_viewer() {
    char name[] = "vorbix";
    char* argv[] = {name, nullptr};
    try {
        vorbix_main(1, argv);
    } catch (const fake_exit& e) {
        return e.code;
    } catch (const fake_starved&) {
        std::fprintf(stderr, "the viewer waited for input outside a page, with none to come\n");
        std::abort();
    }
    std::fprintf(stderr, "vorbix_main returned without the exit question's answer\n");
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (chdir(VORBIX_HELP_DIR) != 0) {
        std::perror(VORBIX_HELP_DIR);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    reset_library_globals();
    fake_reset();
    help_count = 0;
    help_depth = 0;
    current = {.data = data, .size = size};
    if (size > 0) {
        for (int no = data[0] % 4; no > 0; --no) {
            fake_push_console("n");
        }
        current.at = 1;
    }
    fake_push_console("y");
    std::int16_t start = alloc_count;
    idle_function = feed;
    int code = run_viewer();
    idle_function = nullptr;
    if (code == 0) {
        bool windows_left = false;
        for (std::uint16_t h = 0; h < NO_WINDOW; ++h) {
            windows_left = windows_left || wdw[h] != nullptr;
        }
        vs_freefieldbuffers();
        vs_freetextbuffer();
        // wn_init's own blocks (the freeze and start-up screens) stay for the program.
        std::int16_t kept = (freeze_buffer != nullptr ? 1 : 0) + (startup_screen != nullptr ? 1 : 0);
        if (windows_left || alloc_count != start + kept || help_depth != 0 || help_count != 0) {
            std::fprintf(stderr, "after exit: windows %d, blocks %d (start %d + %d), depth %u, registry %u\n",
                         windows_left, alloc_count, start, kept, help_depth, help_count);
            std::abort();
        }
    }
    delete_windows();
    reset_library_globals();
    return 0;
}
