#include "fuzz/session_words.h"
#include "support/reset.h"
#include "viewer/viewer.h"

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

enum : std::uint16_t { KEY_ESC = 0x011B, KEY_Y = 0x1579 };

// Keys that mean something to a page, so that short inputs reach deep states; the last four
// open the search and walk the history.
constexpr std::uint16_t page_keys[] = {
    0x0F09, 0x0F00, 0x1C0D, 0x011B, 0x3B00, 0x2E00, 0x1900, 0x1400, 0x2500, 0x4A2D, 0x3920, 0x4800, 0x5000, 0x4B00,
    0x4D00, 0x7700, 0x7500, 0x4700, 0x4F00, 0x4900, 0x5100, 0x1579, 0x316E, 0x2E03, 0x352F, 0x1F00, 0x9B00, 0x9D00,
};

constexpr std::uint16_t ending_keys[] = {KEY_ESC, KEY_Y};

fuzz_session current;

void feed(void*) { fuzz_feed(&current); }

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
    current = {.data = data, .size = size, .keys = page_keys, .ending_keys = ending_keys};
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
        bool windows_left = fuzz_windows_left();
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
    fuzz_delete_windows();
    reset_library_globals();
    return 0;
}
