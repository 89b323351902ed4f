#include "support/tempdir.h"
#include "viewer/helpblock.h"
#include "viewer/helpfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

TEST(PlainText, TakesTheMarkupOut) {
    struct row {
        const char* line;
        const char* plain;
    };
    const row rows[] = {
        {"plain words", "plain words"},
        {"~Hot key", "Hot key"},
        {"a|0bc|Gd", "abcd"},                   // a bar takes its attribute byte with it
        {"5 \\~ 6 \\| 7 \\\\", "5 ~ 6 | 7 \\"}, // escaped characters stand as themselves
        {"end of line |", "end of line "},
        {"end of line \\", "end of line "},
        {"~", ""},
    };
    for (const row& r : rows) {
        char plain[HELP_LINE_BUFFER];
        help_plaintext(r.line, plain);
        EXPECT_STREQ(plain, r.plain) << r.line;
    }
}

TEST(FindText, MatchesCapitalsAndSmallLettersAlike) {
    struct row {
        const char* plain;
        const char* words;
        int from;
        int at;
    };
    const row rows[] = {
        {"The Needle here", "needle", 0, 4},
        {"The Needle here", "NEEDLE HERE", 0, 4},
        {"needle, needle", "needle", 1, 8},
        {"needle", "needles", 0, -1}, // the text runs out before the words do
        {"anything", "", 0, -1},      // nothing to find is found nowhere
        {"", "a", 0, -1},
        {"a [b] c", "[b]", 0, 2}, // plain text: no character is special
    };
    for (const row& r : rows) {
        EXPECT_EQ(help_findtext(r.plain, r.words, r.from), r.at) << r.plain << " / " << r.words;
    }
}

struct found_nodes {
    std::vector<std::string> hits; // "node@at:line"
};

void record(const help_hit& hit, void* data) {
    static_cast<found_nodes*>(data)->hits.push_back(std::to_string(hit.node) + "@" + std::to_string(hit.at) + ":" +
                                                    hit.line);
}

// Each node once, by its first index entry, in index order; nodes whose entry is bad, and
// junk lines, are passed by.
TEST(Search, VisitsEveryIndexedNodeOnceInIndexOrder) {
    temp_dir dir;
    const std::string text =
        "^1\n!Key word\n2\nfirst key\n#\n"
        "^2\nnothing here\n#\n"
        "^3\nSecond KEY, key\n#\n";
    auto at = [&text](const char* header) { return std::to_string(text.find(header)); };
    std::string entries = "3," + at("^3") + "\njunk\n1,0\n3,0\n2," + at("^2") + "\n9,-5\n";
    std::FILE* help = help_openfile(dir.write("s.txt", text).c_str());
    std::FILE* index = help_openfile(dir.write("s.idx", entries).c_str());
    ASSERT_NE(help, nullptr);
    ASSERT_NE(index, nullptr);
    found_nodes found;
    EXPECT_EQ(help_search(help, index, "key", record, &found), 2);
    EXPECT_EQ(found.hits, (std::vector<std::string>{"3@7:Second KEY, key", "1@6:first key"}));
    found.hits.clear();
    EXPECT_EQ(help_search(help, index, "word", record, &found), 1);
    EXPECT_EQ(found.hits, std::vector<std::string>{"1@4:Key word"}) << "a label when no text line has it";
    std::fclose(help);
    std::fclose(index);
}

// The search reads through blocks what a page reads through stdio: every node of a file
// larger than a block, with CR LF pairs, carriage returns, NUL bytes and long lines lying
// across the blocks' edges, reads the same both ways, from any position, in any order.
TEST(Search, TheBlockReadIsThePagesRead) {
    temp_dir dir;
    std::string text;
    std::vector<std::int32_t> positions;
    for (int n = 0; text.size() < 3 * HELP_BLOCK_BYTES; ++n) {
        positions.push_back(static_cast<std::int32_t>(text.size()));
        std::string pad(static_cast<std::size_t>(n % 37), 'p');
        text += "^" + std::to_string(n) + "\r\n!Link " + std::to_string(n) + "\r\n" + std::to_string(n + 6) + "\n" +
                pad + " Link " + std::to_string(n) + " |Oin\r\n" + std::string(static_cast<std::size_t>(n % 130), 'x') +
                "\n" + "a\rb" + std::string(1, '\0') + "c\r\r\n" + "caf\xc3\xa9\n" + "#\r\n";
    }
    text += "^end\nno terminator\r";
    positions.push_back(static_cast<std::int32_t>(text.size()) - 5);
    positions.push_back(static_cast<std::int32_t>(text.size()) + 10);
    std::FILE* file = help_openfile(dir.write("b.txt", text).c_str());
    ASSERT_NE(file, nullptr);
    static char bytes[HELP_BLOCK_BYTES];
    help_block block;
    help_blockopen(&block, file, bytes);
    auto same = [&](std::int32_t position) {
        static help_node by_page;
        static help_node by_block;
        help_blocknode(&block, position, &by_block);
        help_readnode(file, position, &by_page);
        EXPECT_EQ(by_block.link_count, by_page.link_count) << position;
        EXPECT_EQ(by_block.line_count, by_page.line_count) << position;
        for (int i = 0; i < by_page.link_count && i < by_block.link_count; ++i) {
            const help_link& a = by_block.links[i];
            const help_link& b = by_page.links[i];
            EXPECT_STREQ(a.label, b.label) << position;
            EXPECT_EQ(a.target, b.target) << position;
            EXPECT_EQ(a.row * 1000 + a.column, b.row * 1000 + b.column) << position;
        }
        for (int i = 0; i < by_page.line_count && i < by_block.line_count; ++i) {
            EXPECT_STREQ(by_block.lines[i], by_page.lines[i]) << position;
        }
    };
    for (std::int32_t position : positions) {
        same(position);
    }
    for (std::size_t i = positions.size(); i-- > 0;) {
        same(positions[i] + 1); // backwards, and from inside a line
    }
    std::fclose(file);
}

TEST(Search, ACarriageReturnAndItsLineFeedInTwoBlocksAreOneNewline) {
    temp_dir dir;
    const std::int32_t position = HELP_BLOCK_BYTES - 11;
    std::string text = std::string(static_cast<std::size_t>(position) - 1, 'z') + "\n^1\nabcdefg\r\n#\r\n";
    ASSERT_EQ(text[HELP_BLOCK_BYTES - 1], '\r');
    std::FILE* file = help_openfile(dir.write("cr.txt", text).c_str());
    ASSERT_NE(file, nullptr);
    static char bytes[HELP_BLOCK_BYTES];
    help_block block;
    help_blockopen(&block, file, bytes);
    ASSERT_TRUE(help_blockseek(&block, 0));
    help_line line;
    ASSERT_TRUE(help_blockline(&block, &line)); // the first block is held when the node is read
    static help_node node;
    help_blocknode(&block, position, &node);
    ASSERT_EQ(node.line_count, 1);
    EXPECT_STREQ(node.lines[0], "abcdefg");
    std::fclose(file);
}

} // namespace
