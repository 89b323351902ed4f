#include "support/run.h"
#include "support/tempdir.h"
#include "viewer/helpfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

const std::string prompts = "Help text file: Index file: ";

run_result mkindex(const temp_dir& dir, const std::string& text_name, const std::string& index_name) {
    return run_program(dir, MKINDEX_PATH, text_name + "\n" + index_name + "\n");
}

// Names in the scratch directory other than the fixtures and the redirections.
std::vector<std::string> leftovers(const temp_dir& dir, const std::vector<std::string>& known) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path(""))) {
        std::string name = entry.path().filename().string();
        if (name.rfind(".std", 0) != 0 && std::find(known.begin(), known.end(), name) == known.end())
            found.push_back(name);
    }
    return found;
}

struct index_case {
    const char* name;
    std::string text;
    std::string index;
};

const std::vector<index_case> index_cases = {
    {"headers in file order", "^9999\nTopics\n#\n^120 Printing\n!x\n1\n#\n", "9999,0\n120,15\nend of index\n"},
    {"positions count carriage returns", "^1\r\na\r\n#\r\n^2\r\nb\r\n", "1,0\n2,10\nend of index\n"},
    {"header as the last line, without newline", "a\n#\n^5", "5,4\nend of index\n"},
    {"empty text file", "", "end of index\n"},
    {"header patterns", "^\n^x\n^12a\n^00042\n^65535\n^65536\n ^7\n^-3\n", "12,5\n42,10\n65535,17\nend of index\n"},
    {"every header line of a node", "^5\n^5\n^6\n", "5,0\n5,3\n6,6\nend of index\n"},
    {"later parts of a long line have their own positions", std::string(254, 'x') + "^77\n^8\n",
     "77,254\n8,258\nend of index\n"},
};

TEST(Mkindex, WritesTheIndexOfEachText) {
    for (const index_case& c : index_cases) {
        temp_dir dir;
        dir.write("help.txt", c.text);
        run_result r = mkindex(dir, "help.txt", "help.idx");
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(r.out, prompts) << c.name;
        EXPECT_EQ(r.err, "") << c.name;
        EXPECT_EQ(dir.read("help.idx"), c.index) << "case: " << c.name;
    }
}

TEST(Mkindex, ViewerFindsEveryNodeAtItsPosition) {
    temp_dir dir;
    dir.write("help.txt", "^10\r\nten\r\n#\r\ncomment\r\n^20 title\r\n!ten\r\n10\r\ntwenty ten\r\n#\r\n");
    ASSERT_EQ(mkindex(dir, dir.path("help.txt"), dir.path("help.idx")).status, 0);
    std::FILE* index = help_openfile(dir.path("help.idx").c_str());
    std::FILE* text = help_openfile(dir.path("help.txt").c_str());
    ASSERT_TRUE(index != nullptr && text != nullptr);
    help_node node;
    help_readnode(text, help_findnode(index, 20), &node);
    ASSERT_EQ(node.line_count, 1);
    EXPECT_STREQ(node.lines[0], "twenty ten");
    EXPECT_EQ(node.links[0].column, 8);
    help_readnode(text, help_findnode(index, 10), &node);
    EXPECT_STREQ(node.lines[0], "ten");
    std::fclose(index);
    std::fclose(text);
}

TEST(Mkindex, ReplacesAnExistingIndexWholeKeepingItsMode) {
    temp_dir dir;
    dir.write("help.txt", "^1\n#\n");
    dir.write("help.idx", std::string(500, 'o'));
    ASSERT_EQ(chmod(dir.path("help.idx").c_str(), 0640), 0);
    run_result r = mkindex(dir, "help.txt", "help.idx");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.read("help.idx"), "1,0\nend of index\n");
    struct stat st {};
    ASSERT_EQ(stat(dir.path("help.idx").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(leftovers(dir, {"help.txt", "help.idx"}), std::vector<std::string>{});
}

struct failure_case {
    const char* name;
    std::string text_name;
    std::string index_name;
    const char* message; // part of the message expected on standard error
};

TEST(Mkindex, FailuresAreReportedAndLeaveTheOldIndex) {
    const std::string long_name = std::string(256, 'n');
    const std::vector<failure_case> cases = {
        {"text file missing", "missing.txt", "old.idx", "cannot open the help text file"},
        {"text name too long", long_name, "old.idx", "longer than 255 characters"},
        {"index name too long", "help.txt", long_name, "longer than 255 characters"},
        {"text is a directory", "sub", "old.idx", "cannot read the help text file"},
        {"index in a missing directory", "help.txt", "nowhere/help.idx", "cannot write"},
        {"index is a directory", "help.txt", "sub", "cannot write"},
        {"index is the text", "old.idx", "./old.idx", "is the help text file"},
        {"no names at all", "", "", "no name given for the help text file"},
    };
    for (const failure_case& c : cases) {
        temp_dir dir;
        dir.write("help.txt", "^1\n#\n");
        dir.write("old.idx", "9,9\n");
        std::filesystem::create_directory(dir.path("sub"));
        run_result r = mkindex(dir, c.text_name, c.index_name);
        EXPECT_NE(r.status, 0) << c.name;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
        EXPECT_EQ(dir.read("old.idx"), "9,9\n") << c.name;
        EXPECT_EQ(leftovers(dir, {"help.txt", "old.idx", "sub"}), std::vector<std::string>{}) << c.name;
    }
}

// The line end is no part of the name, whether it is LF or CR LF.
TEST(Mkindex, NameOf255CharactersIsAccepted) {
    std::string index_name = std::string(251, 'i') + ".idx";
    for (const char* end : {"\n", "\r\n"}) {
        temp_dir dir;
        dir.write("help.txt", "^3\n");
        run_result r = run_program(dir, MKINDEX_PATH, "help.txt" + std::string(end) + index_name + end);
        EXPECT_EQ(r.status, 0) << "line end " << (end[0] == '\r' ? "CR LF" : "LF") << ": " << r.err;
        EXPECT_EQ(dir.read(index_name), "3,0\nend of index\n");
    }
}

// Both names through a real pipe, as a script would give them.
TEST(Mkindex, NamesFromAPipe) {
    temp_dir dir;
    dir.write("a.txt", "^9999\ntopics\n#\n");
    std::string command = "cd " + shell_quote(dir.path("")) + " && printf 'a.txt\\na.idx\\n' | " +
                          shell_quote(MKINDEX_PATH) + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(dir.read("a.idx"), "9999,0\nend of index\n");
}

TEST(Mkindex, MissingIndexNameIsReported) {
    temp_dir dir;
    dir.write("help.txt", "^1\n");
    run_result r = run_program(dir, MKINDEX_PATH, "help.txt\n");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("no name given for the index file"), std::string::npos) << r.err;
    EXPECT_EQ(leftovers(dir, {"help.txt"}), std::vector<std::string>{});
}

} // namespace
