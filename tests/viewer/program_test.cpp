/*
 * Runs the whole program through vorbix_main, from its arguments to its exit, against the fake
 * screen, keyboard and console. The run helper turns both ways of ending, a returned status and a
 * fake_exit exception, into values a test can compare. Tests that show the viewer queue their
 * steps with then and type before calling run, which does not return until the program ends.
 * Several of them also change the current folder or VORBIXPATH, which are shared by the process,
 * and put them back afterwards.
 */
#include "viewer_fixture.h"

#include <filesystem>
#include <unistd.h>

namespace {

class program_test : public viewer_fixture {
protected:
    // vorbix_main is what these tests exercise, so the fixture is told not to do its own start
    // during SetUp.
    program_test() { start_in_setup = false; }

    // Runs the program entry with arguments; its exit status, or -1 if it exited through
    // the DOS exit with the code in `exit_code`.
    int run(std::vector<std::string> args, int* exit_code = nullptr) {
        // For {"manual"} the program gets argc 2 and argv {"vorbix", "manual", nullptr}. The
        // pointers lead into the strings of args, so args must not change once argv is being
        // filled.
        args.insert(args.begin(), "vorbix");
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        try {
            return vorbix_main(static_cast<int>(args.size()), argv.data());
        } catch (const fake_exit& e) {
            // exit_code is written on this path alone. Callers preset it to -2, so a run that
            // returned normally cannot be mistaken for one that exited with 0.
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
    // The last name has 16 characters, one more than the limit, so it tests the boundary itself.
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
    // The spaces around q and the comma after the slash tie the match to the key's own entry; a
    // bare letter would be found in almost any word.
    for (const char* key : {"Tab", "Shift-Tab", "Enter", "Alt-C", "Alt-P", "Alt-T", "Alt-K", "Esc", "keypad minus",
                            "Alt-Left or l", "Alt-Right", "/,", "Alt-S", "F1", "  q ", "n, N", "Ctrl-L", "wheel"}) {
        EXPECT_NE(out.find(key), std::string::npos) << key;
    }
}

TEST_F(program_test, TheExitQuestionShowsTheViewerAgainUntilAnsweredYes) {
    dir.write("manual.txt", "^9999\nThe manual\n#\n^500\nElsewhere\n#\n");
    dir.write("manual.idx", index_of(dir.read("manual.txt")));
    char* cwd = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(dir.path("").c_str()), 0);
    // Console answers are queued one question ahead. This "n" waits until the first Alt-C asks,
    // the next step queues the "n" for the second question, and the last step queues the "y" that
    // ends the program.
    fake_push_console("n");
    then([] { EXPECT_NE(row(4).find("The manual"), std::string::npos); });
    type(KEY_ALT_K); // a second level before Continue, so the history must start afresh
    type(KEY_ALT_C);
    auto no_question_on_screen = [] {
        for (int r = 1; r <= 25; ++r) {
            EXPECT_EQ(row(r).find("Exit?"), std::string::npos) << "row " << r << ": " << row(r);
        }
    };
    then([no_question_on_screen] {
        EXPECT_NE(fake_console_output().find("Exit? (Y)es or (N)o "), std::string::npos);
        EXPECT_EQ(window_name(), "Vorbix! ") << "node 9999 again, with an empty history";
        EXPECT_NE(row(4).find("The manual"), std::string::npos);
        no_question_on_screen();
        fake_push_console("n");
    });
    // Asks a second time, to show that the question is wiped from the screen after every "no" and
    // not just the first.
    type(KEY_ALT_C);
    then([no_question_on_screen] {
        no_question_on_screen();
        fake_push_console("y");
    });
    type(KEY_ALT_C);
    int code = -2;
    EXPECT_EQ(run({"manual"}, &code), -1);
    EXPECT_EQ(row(1).substr(0, 20), "Exit? (Y)es or (N)o ") << "asked where it was asked before";
    // The search starts at column index 1, past the question at index 0, so it finds only a second
    // copy on the same row.
    EXPECT_EQ(row(1).find("Exit?", 1), std::string::npos);
    EXPECT_EQ(chdir(cwd), 0);
    std::free(cwd);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(script_done());
}

// No byte of the text is a control that a terminal obeys: ESC, BEL, or a C1 control in
// either of its forms.
void expect_no_controls(const std::string& text) {
    // The cast matters because char may be signed: 0x9B would then compare as negative and miss
    // the C1 range. The check goes byte by byte, so it also rejects printable UTF-8 whose later
    // bytes lie in 0x80 to 0x9F, such as a long dash (E2 80 94).
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        EXPECT_TRUE(c >= 0x20 || c == '\n') << "control byte " << int{c} << " in " << text;
        EXPECT_FALSE(c >= 0x80 && c <= 0x9F) << "C1 byte in " << text;
        EXPECT_FALSE(c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0)
            << "C1 control in UTF-8 in " << text;
    }
}

TEST_F(program_test, AMissingHelpFileIsNamedOnStandardErrorAndEndsWithStatusOne) {
    struct missing_case {
        const char* name;
        std::string base;
        bool text_there;
        std::string said;
    };
    std::filesystem::create_directories(dir.path("here"));
    const std::string folder = dir.path("books\x1b]0;\x07");
    // The hostile name is 8 bytes long and has no leading dash, so it passes the argument checks
    // and reaches the file lookup, where the message has to quote it.
    const missing_case cases[] = {
        {"no text", "manual", false,
         "vorbix: no help file \"manual.txt\" (looked in the current folder, \"" + dir.path("nowhere") + "\", \"" +
             dir.path("books\\x1b]0;\\x07") + "\")"},
        {"no index", "manual", true, "vorbix: no help index \"manual.idx\" beside its help file"},
        {"a hostile name", "m\x1b[2J\xc2\x9b\x07", false, "vorbix: no help file \"m\\x1b[2J\\xc2\\x9b\\x07.txt\""},
        {"a path", "./manual", false, "vorbix: no help file \"./manual.txt\""},
    };
    char* cwd = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(dir.path("here").c_str()), 0);
    // The double colon leaves an empty entry between the two folders. The expected message names
    // the current folder once and has no place for that entry.
    ASSERT_EQ(setenv("VORBIXPATH", (dir.path("nowhere") + "::" + folder).c_str(), 1), 0);
    for (const missing_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The current folder is here, so this removes the file the "no index" case wrote;
        // otherwise a later case could find a text.
        std::remove("manual.txt");
        if (c.text_there) {
            dir.write("here/manual.txt", "^9999\nThe manual\n#\n");
        }
        // The reset would lose the idle hook that drives the script, and without it nothing would
        // press Enter to close the box. It is saved before the reset and put back after.
        auto idle = idle_function; // the fixture's script runs on
        reset_library_globals();   // each run starts the program afresh
        idle_function = idle;
        fake_reset();
        steps.clear();
        next_step = 0;
        then([] {
            EXPECT_NE(row(10).find("Help is not available"), std::string::npos) << row(10);
            fake_push_key(KEY_ENTER);
        });
        int code = -2;
        EXPECT_EQ(run({c.base}, &code), -1);
        EXPECT_EQ(code, 1);
        EXPECT_TRUE(script_done());
        EXPECT_EQ(fake_console_output(), "") << "no exit question after the box";
        // Only the beginning is compared, so an expected text may stop before the end of the
        // message, as the hostile name's does before any list of folders.
        EXPECT_EQ(vorbix_exitmessage().substr(0, c.said.size()), c.said);
        expect_no_controls(vorbix_exitmessage());
    }
    unsetenv("VORBIXPATH");
    EXPECT_EQ(chdir(cwd), 0);
    std::free(cwd);
}

TEST_F(program_test, ARefusedArgumentIsQuotedWithoutItsControlBytes) {
    // The first two begin with a dash and are refused as options, the third for its length. The
    // second is split into two literals because a hex escape takes in every hex digit after it and
    // would swallow the 31.
    for (const char* arg : {"-\x1b]0;title\x07",
                            "-\xc2\x9b"
                            "31m",
                            "\x1b[31mlonger-than-fifteen"}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(run({arg}), 2);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("\\x"), std::string::npos) << err;
        expect_no_controls(err);
    }
}

TEST_F(program_test, AHelpNotInTheCurrentFolderIsFoundThroughVorbixpath) {
    std::filesystem::create_directories(dir.path("books"));
    std::filesystem::create_directories(dir.path("here"));
    dir.write("books/manual.txt", "^9999\nThe manual in books\n#\n");
    dir.write("books/manual.idx", index_of(dir.read("books/manual.txt")));
    char* cwd = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(dir.path("here").c_str()), 0);
    // The first folder does not exist, so the lookup has to pass over it and go on to books.
    std::string search = dir.path("nowhere") + ":" + dir.path("books");
    ASSERT_EQ(setenv("VORBIXPATH", search.c_str(), 1), 0);
    then([] {
        EXPECT_NE(row(4).find("The manual in books"), std::string::npos) << row(4);
        // Only the last part is compared, since the scratch folder's path differs between runs.
        // The name must contain a slash: without one, rfind gives npos and substr throws.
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
