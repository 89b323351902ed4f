#include "support/tempdir.h"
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

} // namespace
