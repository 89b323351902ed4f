#include "dialogdemo.h"
#include "platform/fake.h"
#include "screen/screen.h"
#include "support/reset.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

enum : std::uint16_t {
    KEY_TAB = 0x0F09,
    KEY_ENTER = 0x1C0D,
    KEY_ESC = 0x011B,
    KEY_DOWN = 0x5000,
    KEY_SPACE = 0x3920,
    KEY_F1 = 0x3B00,
    KEY_ALT_Z = 0x2C00,
    KEY_ALT_D = 0x2000,
    KEY_ALT_S = 0x1F00,
    KEY_ALT_O = 0x1800,
    KEY_C = 0x2E63,
    KEY_O = 0x186F,
    KEY_X = 0x2D78,
    KEY_KP_PLUS = 0x4E2B,
    KEY_KP_STAR = 0x372A,
};
// Outcomes a child reports besides the demo's own exit status.
enum : int { FAILURE_NOT_HIT = 10, HUNG = 100, EXITED = 101, LEAKED = 102, KEYS_LEFT = 103 };
enum : unsigned { ENDING_WAITS = 2000, LAST_FAILURE = 5000 };

// A session that reaches every part of the form: typing into a field, the Size pull-down, a
// pick-list completion, the sides list, the slices window, help on a question, then OK.
const std::uint16_t session_keys[] = {KEY_TAB, KEY_X,       KEY_TAB,     KEY_ALT_Z, KEY_DOWN,  KEY_ENTER, KEY_ALT_D,
                                      KEY_C,   KEY_O,       KEY_KP_STAR, KEY_ENTER, KEY_ALT_S, KEY_DOWN,  KEY_SPACE,
                                      KEY_TAB, KEY_KP_PLUS, KEY_F1,      KEY_ESC,   KEY_ALT_O};

std::size_t next_key = 0;
unsigned ending_waits = 0;

// One key per wait; once they are spent, Esc until the demo ends, or the child says it hung.
void press_next(void*) {
    if (next_key < std::size(session_keys)) {
        fake_push_key(session_keys[next_key++]);
    } else if (++ending_waits > ENDING_WAITS) {
        _exit(HUNG);
    } else if (!pc_dos_keywaiting()) {
        fake_push_key(KEY_ESC);
    }
}

// Runs the demo in a child process with the nth allocation failing (0: none); the child's
// status: the demo's own (its count of blocks left aside), plus FAILURE_NOT_HIT when the nth
// allocation never came, or one of the outcomes above; -1 when the child did not exit
// normally.
int run_demo(unsigned n) {
    pid_t pid = fork();
    if (pid == 0) {
        reset_library_globals();
        fake_reset();
        // More answers than a failure asks for: a key for "Out of memory", a line for a prompt.
        fake_push_console(std::string(64, '\r'));
        idle_function = press_next;
        wn_malloc_fail_nth(n);
        const std::int16_t start = alloc_count;
        int status = 0;
        try {
            status = dialogdemo_main();
        } catch (const fake_starved&) {
            _exit(HUNG);
        } catch (const fake_exit&) {
            _exit(EXITED);
        }
        const bool failed = n != 0 && !wn_malloc_fail_pending();
        // The demo's own count of blocks left cannot tell the failed call, which the
        // allocator counts although nothing came of it; this one does. wn_init's two screen
        // buffers stay for the program.
        vs_freefieldbuffers();
        vs_freetextbuffer();
        const int kept = (freeze_buffer != nullptr) + (startup_screen != nullptr) + (failed ? 1 : 0);
        if (alloc_count - start != kept) {
            std::fprintf(stderr, "allocation %u: %d blocks left, %d expected, demo status %d, keys used %zu\n", n,
                         alloc_count - start, kept, status, next_key);
            _exit(LEAKED);
        }
        if (n == 0 && next_key < std::size(session_keys)) {
            std::fprintf(stderr, "the session ended after %zu of its keys\n", next_key);
            _exit(KEYS_LEFT);
        }
        _exit((status == 2 ? 0 : status) + (n != 0 && !failed ? FAILURE_NOT_HIT : 0));
    }
    int raw = 0;
    if (pid < 0 || waitpid(pid, &raw, 0) != pid || !WIFEXITED(raw)) {
        return -1;
    }
    return WEXITSTATUS(raw);
}

TEST(demo_faults, TheWholeSessionRunsCleanlyWithNoFailure) {
    EXPECT_EQ(run_demo(0), 0) << "every key used, OK pressed, nothing left allocated";
}

// Each failure is reported the system's way and answered; the demo then goes on or ends,
// but it never crashes, hangs, leaves the program through DOS, or leaves a block behind.
TEST(demo_faults, EveryAllocationOfASessionFailsInTurn) {
    unsigned n = 1;
    for (; n <= LAST_FAILURE; ++n) {
        int status = run_demo(n);
        if (status == FAILURE_NOT_HIT) {
            break;
        }
        ASSERT_NE(status, -1) << "allocation " << n << ": the demo crashed";
        ASSERT_NE(status, HUNG) << "allocation " << n << ": the demo hung";
        ASSERT_NE(status, EXITED) << "allocation " << n << ": the demo ended the program";
        ASSERT_NE(status, LEAKED) << "allocation " << n << ": blocks were left allocated";
        ASSERT_TRUE(status == 0 || status == 1) << "allocation " << n << ": status " << status;
    }
    EXPECT_LT(n, LAST_FAILURE) << "the session should end before so many allocations";
    EXPECT_GT(n, 20u) << "a session of the whole form allocates more than a handful of blocks";
}

} // namespace
