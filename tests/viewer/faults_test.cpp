#include "viewer_fixture.h"

namespace {

// Every allocation of a whole session fails in turn: pages, a link, Previous, F1 nested
// help, Topics, Keys, and the error box of a missing index. Each failure is reported on
// the console as "Out of memory" and answered with a key; the session still ends, with
// every window and block given back but the one the failed call counted.
const std::string session_help =
    "^9999 Topics\n"
    "!Printing\n100\n!Saving\n200\n"
    "Topics: Printing and Saving\n"
    "#\n"
    "^100\n!Margins\n110\nPrinting, see Margins\n#\n"
    "^110\nMargins are set per page\n#\n"
    "^200\nSaving writes the file\n#\n"
    "^11000\n!Keys\n12000\nAbout the viewer: Keys\n#\n"
    "^12000\nThe keys\n#\n";

enum : unsigned { ENDING_WAITS = 1000, MAX_FAILURE = 2000 };

class faults_test : public viewer_fixture {
protected:
    // The keys of one session, one per wait; once they are spent, Esc until the loop ends.
    std::vector<std::uint16_t> keys;
    std::size_t next_key = 0;
    unsigned ending_waits = 0;

    void restart() {
        reset_library_globals();
        fake_reset();
        help_count = 0;
        help_depth = 0;
        help_setcolors();
        help_start(text_name.c_str(), index_name.c_str());
        self = this;
        idle_function = [](void*) { self->press_next(); };
        // More answers than any one failure asks for: a key for "Out of memory", a line for
        // a reporter's prompt.
        fake_push_console(std::string(16, '\r'));
    }

    void press_next() {
        if (next_key < keys.size()) {
            fake_push_key(keys[next_key++]);
        } else if (++ending_waits > ENDING_WAITS) {
            idle_function = nullptr; // the next wait starves, and the test says so
        } else if (!pc_dos_keywaiting()) {
            fake_push_key(KEY_ESC);
        }
    }

    // Whether every key was used before the loop ended.
    bool run_loop(std::vector<std::uint16_t> session_keys) {
        keys = std::move(session_keys);
        next_key = 0;
        ending_waits = 0;
        help_loop(TOPICS_NODE);
        return next_key == keys.size();
    }
    bool every_key_used = false;

    // The whole session; false when it hung or ended the program.
    bool run_session() {
        try {
            every_key_used = run_loop({KEY_CTRL_HOME, KEY_ENTER, KEY_CTRL_HOME, KEY_ENTER, KEY_ALT_P, KEY_F1,
                                       KEY_CTRL_HOME, KEY_ENTER, KEY_ESC, KEY_ESC, KEY_ALT_T, KEY_ALT_K, KEY_ESC,
                                       KEY_ESC, KEY_CTRL_HOME, KEY_ENTER, KEY_ALT_C});
            help_indexfile = missing_index.c_str();
            every_key_used = run_loop({KEY_ENTER}) && every_key_used;
            help_indexfile = index_name.c_str();
            return true;
        } catch (const fake_starved&) {
            ADD_FAILURE() << "the session hung";
        } catch (const fake_exit& e) {
            ADD_FAILURE() << "the session ended the program with status " << e.code;
        }
        return false;
    }

    std::string missing_index = dir.path("missing.idx");

private:
    static inline faults_test* self = nullptr;
};

TEST_F(faults_test, EveryAllocationOfASessionFailsInTurnWithNothingLostAndNoHang) {
    write_help(session_help);
    unsigned n = 1;
    for (; n <= MAX_FAILURE; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n));
        restart();
        std::int16_t start = live_blocks();
        wn_malloc_fail_nth(n);
        if (!run_session()) {
            break;
        }
        bool hit = !wn_malloc_fail_pending();
        wn_malloc_fail_nth(0);
        for (std::uint16_t h = 0; h < NO_WINDOW; ++h) {
            EXPECT_EQ(wdw[h], nullptr) << "window " << h << " left open";
        }
        EXPECT_EQ(help_depth, 0);
        EXPECT_EQ(help_count, 0) << "every page's registration taken back";
        EXPECT_EQ(live_blocks(), start + (hit ? 1 : 0)) << "only the failed call is counted";
        if (!hit) {
            EXPECT_TRUE(every_key_used) << "the session without a failure went all the way";
            EXPECT_EQ(fake_console_output(), "");
            break;
        }
        EXPECT_NE(fake_console_output().find("Out of memory"), std::string::npos);
        if (HasFailure()) {
            break;
        }
    }
    EXPECT_GT(n, 20u) << "a session makes many allocations";
    EXPECT_LE(n, MAX_FAILURE) << "a session completed without reaching its failure";
}

} // namespace
