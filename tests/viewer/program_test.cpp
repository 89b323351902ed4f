/*
 * Calls the viewer's entry point, vorbix_main, with a command line and checks its exit status, its
 * output streams and the pages on the fake screen. Arguments answered at once return a status. A
 * session has its steps and keys queued first, since run() comes back only when the program exits,
 * which arrives here as a fake_exit exception. The session tests also change process-wide state,
 * the working directory and in one case the search variable, and put it back after run().
 */
#include "viewer_fixture.h"

#include <filesystem>
#include <unistd.h>

namespace {

class program_test : public viewer_fixture {
protected:
    // Set in the constructor because SetUp reads it; here the entry point does the starting.
    program_test() { start_in_setup = false; }

    // Runs the program entry with arguments; its exit status, or -1 if it exited through
    // the DOS exit with the code in `exit_code`.
    int run(std::vector<std::string> args, int* exit_code = nullptr) {
        // The program name goes in before any pointer is taken: inserting moves the strings, and
        // argv points into them until vorbix_main ends. {"manual"} gives argc 2 and three
        // pointers, the last one null.
        args.insert(args.begin(), "vorbix");
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        try {
            return vorbix_main(static_cast<int>(args.size()), argv.data());
        } catch (const fake_exit& e) {
            if (exit_code != nullptr) {
                *exit_code = e.code;
            }
            return -1;
        }
    }
};

TEST_F(program_test, OptionsAndBadNamesAreAnsweredBeforeAnythingIsShown) {
    struct arg_case {
        const char* arg;
        int status;
        const char* out;
        const char* err;
    };
    // The long name has 16 characters, one over the limit.
    for (arg_case c : {arg_case{"--help", 0, "Usage: vorbix [BASE]", ""}, arg_case{"--version", 0, "vorbix 0.1", ""},
                       arg_case{"-x", 2, "", "unknown option -x"},
                       arg_case{"sixteen-chars-xx", 2, "", "longer than 15 characters"}}) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int status = run({c.arg});
        std::string out = testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status) << c.arg;
        EXPECT_NE(out.find(c.out), std::string::npos) << c.arg << ": " << out;
        EXPECT_NE(err.find(c.err), std::string::npos) << c.arg << ": " << err;
        EXPECT_EQ(fake_console_output(), "") << c.arg;
    }
}

TEST_F(program_test, TheUsageNamesEveryKeyOfAPage) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(run({"--help"}), 0);
    std::string out = testing::internal::GetCapturedStdout();
    for (const char* key : {"Tab", "Shift-Tab", "Enter", "Alt-C", "Alt-P", "Alt-T", "Alt-K", "Esc", "keypad minus",
                            "Alt-Left", "Alt-Right", "/,", "Alt-S", "F1"}) {
        EXPECT_NE(out.find(key), std::string::npos) << key;
    }
}

TEST_F(program_test, TheExitQuestionShowsTheViewerAgainUntilAnsweredYes) {
    dir.write("manual.txt", "^9999\nThe manual\n#\n^500\nElsewhere\n#\n");
    dir.write("manual.idx", index_of(dir.read("manual.txt")));
    char* cwd = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(dir.path("").c_str()), 0);
    // Queued before run(), this answers the first exit question; the y for the second is pushed by
    // the step that has seen the page come back.
    fake_push_console("n");
    then([] { EXPECT_NE(row(4).find("The manual"), std::string::npos); });
    type(KEY_ALT_K); // a second level before Continue, so the history must start afresh
    type(KEY_ALT_C);
    then([] {
        EXPECT_NE(fake_console_output().find("Exit? (Y)es or (N)o "), std::string::npos);
        EXPECT_EQ(window_name(), "Vorbix! ") << "node 9999 again, with an empty history";
        EXPECT_NE(row(4).find("The manual"), std::string::npos);
        fake_push_console("y");
    });
    type(KEY_ALT_C);
    // -2 is neither run()'s -1 nor the expected 0, so a code that was never filled in shows.
    int code = -2;
    EXPECT_EQ(run({"manual"}, &code), -1);
    EXPECT_EQ(chdir(cwd), 0);
    std::free(cwd);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(script_done());
}

TEST_F(program_test, AHelpNotInTheCurrentFolderIsFoundThroughVorbixpath) {
    std::filesystem::create_directories(dir.path("books"));
    std::filesystem::create_directories(dir.path("here"));
    dir.write("books/manual.txt", "^9999\nThe manual in books\n#\n");
    dir.write("books/manual.idx", index_of(dir.read("books/manual.txt")));
    char* cwd = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(dir.path("here").c_str()), 0);
    // The first folder is never created, so the lookup has to pass over it to reach the second.
    std::string search = dir.path("nowhere") + ":" + dir.path("books");
    ASSERT_EQ(setenv("VORBIXPATH", search.c_str(), 1), 0);
    then([] {
        EXPECT_NE(row(4).find("The manual in books"), std::string::npos) << row(4);
        EXPECT_EQ(std::string(help_indexfile).substr(std::string(help_indexfile).rfind('/')), "/manual.idx");
        fake_push_console("y");
    });
    type(KEY_ALT_C);
    int code = -2;
    EXPECT_EQ(run({"manual"}, &code), -1);
    unsetenv("VORBIXPATH");
    EXPECT_EQ(chdir(cwd), 0);
    std::free(cwd);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(script_done());
}

} // namespace
