/*
 * Checks the lookup of a node number in an index of "node,position" lines, and that the position
 * it gives leads the reader to that node. A table of small indexes is written to a temporary
 * directory, one lookup for each. Two more tests make several lookups on one open stream and then
 * carry a position from the index over to the help text.
 */
#include "support/tempdir.h"
#include "viewer/helpfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct find_case {
    const char* name;
    std::string index;
    std::uint16_t node;
    std::int32_t expected;
};

// 65578 is 65536 + 42 and -65494 is 42 - 65536, so a node number cut to 16 bits before its range
// is checked would match 42 in both rows and give 5 instead of 9. In the long-line row 43,1 stands
// 205 bytes in, past the first read, and so is found ahead of 43,5.
const std::vector<find_case> find_cases = {
    {"entry found", "9999,0\n12000,57\n", 12000, 57},
    {"first of two entries wins", "5,10\n5,20\n", 5, 10},
    {"missing node", "9999,0\n12000,57\n", 42, HELP_NOT_FOUND},
    {"empty index", "", 42, HELP_NOT_FOUND},
    {"junk lines skipped, never matched", "hello\n42\n42;7\n,5\n42,\n42,x\n42,17\n", 42, 17},
    {"a line with one number is no entry", "42\n", 42, HELP_NOT_FOUND},
    {"blanks before either number", " \t42, 17\n", 42, 17},
    {"nothing between number and comma", "42 ,17\n", 42, HELP_NOT_FOUND},
    {"text after the position ignored", "42,17xyz\n", 42, 17},
    {"signs taken", "+42,+17\n", 42, 17},
    {"negative position fails the lookup", "42,-5\n42,10\n", 42, HELP_BAD_POSITION},
    {"node above 65535 matches nothing", "65578,5\n42,9\n", 42, 9},
    {"negative node matches nothing", "-65494,5\n42,9\n", 42, 9},
    {"position beyond 32 bits matches nothing", "42,99999999999\n42,3\n", 42, 3},
    {"node 0 and node 65535", "0,5\n65535,8\n", 65535, 8},
    {"CR LF index", "41,1\r\n42,17\r\n", 42, 17},
    {"NUL byte in a line",
     std::string("4\0"
                 "2,1\n42,3\n",
                 10),
     42, 3},
    {"a later chunk of a long line is a line of its own", "42,17" + std::string(200, ' ') + "43,1\n43,5\n", 43, 1},
    {"trailer line ignored", "9999,0\nend of index\n", 9999, 0},
    {"last line without newline", "1,1\n42,17", 42, 17},
};

TEST(FindNode, FixtureTable) {
    temp_dir dir;
    for (const find_case& c : find_cases) {
        std::FILE* index = help_openfile(dir.write("case.idx", c.index).c_str());
        ASSERT_NE(index, nullptr) << c.name;
        EXPECT_EQ(help_findnode(index, c.node), c.expected) << "case: " << c.name;
        std::fclose(index);
    }
}

TEST(FindNode, EveryLookupRescansFromTheStart) {
    temp_dir dir;
    std::FILE* index = help_openfile(dir.write("scan.idx", "1,10\n2,20\n3,30\n").c_str());
    ASSERT_NE(index, nullptr);
    // The order 3, 1, 9, 2 is the test: a lookup going on from where the last one stopped would
    // miss 1 after 3, and would miss 2 after the search for 9 had run to the end.
    EXPECT_EQ(help_findnode(index, 3), 30);
    EXPECT_EQ(help_findnode(index, 1), 10);
    EXPECT_EQ(help_findnode(index, 9), HELP_NOT_FOUND);
    EXPECT_EQ(help_findnode(index, 2), 20);
    std::fclose(index);
}

TEST(FindNode, LeadsToTheNodeInACrLfText) {
    temp_dir dir;
    // ^2 stands at byte 14: 4 bytes for ^1, 5 for one, 3 for # and 2 for the blank line, with CR
    // and LF both counted.
    std::string text = "^1\r\none\r\n#\r\n\r\n^2\r\n!two\r\n1\r\ntwo\r\n#\r\n";
    std::FILE* index = help_openfile(dir.write("crlf.idx", "1,0\n2,14\n").c_str());
    std::FILE* help = help_openfile(dir.write("crlf.txt", text).c_str());
    ASSERT_NE(index, nullptr);
    ASSERT_NE(help, nullptr);
    help_node node;
    help_readnode(help, help_findnode(index, 2), &node);
    ASSERT_EQ(node.line_count, 1);
    EXPECT_STREQ(node.lines[0], "two");
    ASSERT_EQ(node.link_count, 1);
    EXPECT_STREQ(node.links[0].label, "two");
    EXPECT_EQ(node.links[0].target, 1);
    std::fclose(index);
    std::fclose(help);
}

} // namespace
