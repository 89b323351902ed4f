/*
 * Runs the info2help program in a temporary folder and checks its exit status, both output streams
 * and the files it writes. Status 0 is success, 1 a manual that is not found and 2 wrong
 * arguments. A successful conversion prints nothing, so its results are read back from the folder.
 */
#include "fixtures.h"

#include <gtest/gtest.h>

namespace {

// The body does not contain its own title: the "Top" line expected under the page's header line
// comes from the node's name.
const std::string one_node = SEP + "File: one.info,  Node: Top,  Up: (dir)\n\nOne node.\n";

TEST(Info2help, WritesNameTxtAndItsIndexHere) {
    temp_dir dir;
    dir.write("one.info", one_node);
    run_result r = run_program(dir, INFO2HELP_PATH, "", {"./one.info"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out + r.err, "");
    std::string text = dir.read("one.txt");
    std::size_t top = text.find("^9999 Top\nTop\nOne node.\n#\n");
    ASSERT_NE(top, std::string::npos) << text;
    // An index entry is the page number, a comma, the byte offset of the page's "^" in the text,
    // and a newline. With the page at offset 120 the first entry is "9999,120\n": 5 + 3 + 1 = 9
    // characters.
    EXPECT_EQ(dir.read("one.idx").substr(0, 5 + std::to_string(top).size() + 1), "9999," + std::to_string(top) + "\n");
    // -o names the text; a name without .txt is a base name.
    EXPECT_EQ(run_program(dir, INFO2HELP_PATH, "", {"-o", "out.txt", "./one.info"}).status, 0);
    EXPECT_EQ(run_program(dir, INFO2HELP_PATH, "", {"-o", "base", "./one.info"}).status, 0);
    for (const char* name : {"out.txt", "out.idx", "base.txt", "base.idx"})
        EXPECT_TRUE(dir.exists(name)) << name;
}

// A file named as it stands in the current folder is the manual, not a name for the Info path.
TEST(Info2help, AFileHereIsTakenWithoutAPath) {
    temp_dir dir;
    dir.write("here.info", one_node);
    run_result r = run_program(dir, INFO2HELP_PATH, "", {"here.info"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(dir.read("here.txt").find("One node."), std::string::npos);
}

TEST(Info2help, ArgumentsAndFailures) {
    temp_dir dir;
    struct {
        std::vector<std::string> args;
        int status;
        std::string out, err; // what the output and the error output start with
    } cases[] = {
        {{"--help"}, 0, "Usage: info2help [-o OUT.txt] MANUAL\n", ""},
        {{"--version"}, 0, "info2help ", ""},
        {{}, 2, "", "info2help: no manual given\nUsage:"},
        {{"-x", "one"}, 2, "", "info2help: unknown option \"-x\"\nUsage:"},
        {{"a", "b"}, 2, "", "info2help: one manual at a time"},
        {{"-o"}, 2, "", "info2help: -o needs"},
        {{"./none\x1b"}, 1, "", "info2help: no Info manual at \"./none\\x1b\"\n"},
    };
    for (const auto& k : cases) {
        run_result r = run_program(dir, INFO2HELP_PATH, "", k.args);
        EXPECT_EQ(r.status, k.status) << r.err;
        EXPECT_EQ(r.out.substr(0, k.out.size()), k.out);
        // Only the start is compared, so the usage text after "Usage:" may change freely.
        EXPECT_EQ(r.err.substr(0, k.err.size()), k.err);
    }
}

} // namespace
