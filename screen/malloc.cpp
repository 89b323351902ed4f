#include "platform/platform.h"
#include "screen/screen.h"

#include <cstdlib>

namespace {

unsigned calls_until_failure = 0; // 0: no failure scheduled

bool scheduled_failure() {
    if (calls_until_failure == 0) {
        return false;
    }
    return --calls_until_failure == 0;
}

void say_and_wait(const char* text, std::size_t length) {
    pc_dos_write(text, length);
    // One whole key: an extended key arrives as 0 followed by its scan code.
    if (pc_dos_getch() == 0) {
        pc_dos_getch();
    }
}

} // namespace

void wn_malloc_fail_nth(unsigned n) { calls_until_failure = n; }

bool wn_malloc_fail_pending() { return calls_until_failure != 0; }

// The count rises even when the allocation fails.
void* wn_malloc(std::uint16_t size) {
    ++alloc_count;
    void* p = scheduled_failure() ? nullptr : std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        static constexpr char message[] = "Out of memory";
        say_and_wait(message, sizeof message - 1);
    }
    return p;
}

std::int16_t wn_free(void* p) {
    --alloc_count;
    if (p == nullptr) {
        static constexpr char message[] = "Attempted to free a null pointer";
        say_and_wait(message, sizeof message - 1);
    }
    std::free(p);
    return 0;
}
