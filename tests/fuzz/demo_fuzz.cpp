#include "dialogdemo.h"
#include "fuzz/session_words.h"
#include "support/reset.h"
#include "viewer/viewer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// Drives the dialog demo — fields, a pull-down, a pick list, a list question, a window
// question, a menu, radio buttons, check boxes and context help — on the fake PC with words
// from the input, one per wait; once the input is spent, Esc until the dialog ends. A run
// must end with every window and block given back. The demo's records outlive a run, so a
// run starts from where the last one left its answers: more states, not fewer.
namespace {

enum : std::uint16_t { KEY_ESC = 0x011B };

// Keys that mean something to the form: moves, Enter, Space, the keypad, F1, the Alt
// shortcuts of its questions, and a few letters to type and search with.
constexpr std::uint16_t form_keys[] = {
    0x0F09, 0x0F00, 0x1C0D, 0x011B, 0x3920, 0x3B00, 0x4800, 0x5000, 0x4B00, 0x4D00, 0x4700, 0x4F00,
    0x4900, 0x5100, 0x7700, 0x7500, 0x7300, 0x7400, 0x4A2D, 0x4E2B, 0x372A, 0x0E08, 0x5300, 0x3100,
    0x2E00, 0x1200, 0x2C00, 0x1400, 0x2500, 0x1F00, 0x3200, 0x2D00, 0x1E00, 0x1800, 0x2000, 0x1700,
    0x2E63, 0x186F, 0x256B, 0x266C, 0x1769, 0x1265, 0x3062, 0x2C7A, 0x1E61, 0x1F73,
};
constexpr std::uint16_t ending_keys[] = {KEY_ESC};

fuzz_session current;

void feed(void*) { fuzz_feed(&current); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    reset_library_globals();
    fake_reset();
    help_count = 0;
    help_depth = 0;
    // Answers for every report a failure or a bad word may bring: a key, or a line.
    fake_push_console(std::string(64, '\r'));
    current = {.data = data, .size = size, .keys = form_keys, .ending_keys = ending_keys};
    idle_function = feed;
    int status = 0;
    try {
        status = dialogdemo_main();
    } catch (const fake_starved&) {
        std::fprintf(stderr, "the demo waited for input outside its dialog, with none to come\n");
        std::abort();
    } catch (const fake_exit& e) {
        std::fprintf(stderr, "the demo ended the program through DOS with status %d\n", e.code);
        std::abort();
    }
    idle_function = nullptr;
    if (status == 2 || fuzz_windows_left() || help_depth != 0 || help_count != 0) {
        std::fprintf(stderr, "after the demo: status %d, windows left %d, depth %u, registry %u\n", status,
                     fuzz_windows_left(), help_depth, help_count);
        std::abort();
    }
    fuzz_delete_windows();
    reset_library_globals();
    return 0;
}
