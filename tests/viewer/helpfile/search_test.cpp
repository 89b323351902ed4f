#include "support/tempdir.h"
#include "viewer/helpblock.h"
#include "viewer/helpfile.h"
#include "viewer/helpline.h"

#include <gtest/gtest.h>

#include <bitset>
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
        // As the page shows them, a character for each cell, so that a match marks its cells:
        {"a~~b", "a~b"}, // a doubled tilde shows one tilde, highlighted
        {"~|ab", "|ab"}, // so does a highlighted bar
        {"|a~b", "~b"},  // the character after a bar's attribute shows as itself
        {"|a", ""},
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
        // The code page's letters that come in both cases: Fran\x87ois is "François".
        {"by Fran\x87ois", "FRAN\x80OIS", 0, 3},
        {"by FRAN\x80OIS", "fran\x87ois", 0, 3},
        {"\x9A\x90\x8E\x8F\x92\x99\xA5", "\x81\x82\x84\x86\x91\x94\xA4", 0, 0},
        {"\x85", "\xB7", 0, -1}, // a without a capital of its own (\x85 is a grave a)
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

// Each node once, by its first index entry, in index order; nodes whose entry is bad (a
// node number past 65535, a negative position), and junk lines, are passed by.
TEST(Search, VisitsEveryIndexedNodeOnceInIndexOrder) {
    temp_dir dir;
    const std::string text =
        "^1\n!Key word\n2\nfirst key\n#\n"
        "^2\nnothing here\n#\n"
        "^3\nSecond KEY, key\n#\n";
    auto at = [&text](const char* header) { return std::to_string(text.find(header)); };
    std::string entries = "3," + at("^3") + "\njunk\n70000,0\n1,0\n3,0\n2," + at("^2") + "\n9,-5\n";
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

// What the search must find, worked out the long way: each node read as a page reads it, its
// text lines and then its labels taken as plain text and searched one by one.
std::vector<std::string> search_by_pages(std::FILE* text, std::FILE* index, const char* words) {
    std::vector<std::string> hits;
    std::bitset<65536> seen;
    static help_node node;
    std::rewind(index);
    help_line line;
    while (help_readline(index, &line)) {
        std::uint16_t number = 0;
        std::int32_t position = 0;
        if (!help_indexentry(line.text, &number, &position) || seen.test(number)) {
            continue;
        }
        seen.set(number);
        if (position < 0) {
            continue;
        }
        long next_entry = std::ftell(index);
        help_readnode(text, position, &node);
        std::fseek(index, next_entry, SEEK_SET);
        std::vector<const char*> texts;
        for (int r = 0; r < node.line_count; ++r) {
            texts.push_back(node.lines[r]);
        }
        for (int i = 0; i < node.link_count; ++i) {
            texts.push_back(node.links[i].label);
        }
        for (const char* t : texts) {
            char plain[HELP_LINE_BUFFER];
            help_plaintext(t, plain);
            if (int at = help_findtext(plain, words); at >= 0) {
                hits.push_back(std::to_string(number) + "@" + std::to_string(at) + ":" + plain);
                break;
            }
        }
    }
    return hits;
}

// Nodes whose bytes differ from what a page shows, each with the hit it gives for "file"
// ("" for none), numbered from 100 in this order.
struct odd_node {
    const char* body; // what follows the header line
    const char* hit;  // "at:plain line"
};
const odd_node odd_nodes[] = {
    {"a fi~le here\n#\n", "2:a file here"},          // markup inside the word
    {"~f~i~l~e\n#\n", "0:file"},                     // each letter a hot key
    {"the f|Oile\n#\n", "4:the file"},               // a colour code inside the word
    {"fi\\le and \\~file\n#\n", "0:file and ~file"}, // escapes
    {"!A file link\n7\nno word in the text\n#\n", "2:A file link"},
    {"!Another\n7\nsee Another\n#\n", ""},
    {"in a CR LF file\r\nline\r\n#\r\n", "11:in a CR LF file"},
    {"#\r\na file after the end\n#\n", ""},                            // ended by the CR LF terminator
    {std::string_view("fi\0le\nfile\0s\n#\n", 15).data(), "0:file s"}, // NUL bytes read as blanks
    {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\nthe file on row 15\n#\n", "4:the file on row 15"},
    {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\nfile on row 16\n#\n", ""},
    {"caf\xc3\xa9 f\xc4\xaale\n#\n", "5:caf\x82 fIle"}, // UTF-8, shown in the code page
    {"\xe2\x80\x9c"
     "file\xe2\x80\x9d\n#\n",
     "1:\"file\""},
    {"a line { with } braces and a file\n#\n", "29:a line { with } braces and a file"},
    {"no word\n#\nfile after the terminator\n#\n", ""},
    {"!Link\nfile in its target line\nnothing\n#\n", ""},
    {"^file in a second header\nplain\n#\n", ""},
    {"Tab\tfile\n#\n", "4:Tab\tfile"},
    {"F\nFILE\n#\n", "0:FILE"},
    {"!Link\n#\nfile after a target that looks like the end\n#\n", "0:file after a target that looks like the end"},
    {"#\nfile after the end\n#\n", ""}, // ended right after the header
    {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n#\nfile\n#\n", ""},
    {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n15\r\nfile\r\n#\r\n", ""},
    {"\n\n\n\n\n\n\n\n\n\n\n\n\n\na file on row 15\n#\n", "2:a file on row 15"},
    {"#x\n# \n#\r\r\n\r#\n \n#\r#\nfile\n#\n", "0:file"}, // lines that only look like the end
    {"x\n#\nfile\n#\n", ""},
};

// The whole file: a first node that moves the odd ones by `shift` bytes against the block
// edge, the odd nodes, then nodes that try the line buffer and the link limit.
std::string odd_file(int shift, std::string* entries) {
    std::string text = "^1\n" + std::string(static_cast<std::size_t>(HELP_BLOCK_BYTES - 200 - shift), 'y') + "\n#\n";
    *entries = "1,0\n";
    auto add = [&](int number, const std::string& body) {
        *entries += std::to_string(number) + "," + std::to_string(text.size()) + "\n";
        text += "^" + std::to_string(number) + " a file header\n" + body;
    };
    for (int i = 0; i < static_cast<int>(std::size(odd_nodes)); ++i) {
        add(100 + i, i == 8 ? std::string(odd_nodes[i].body, 15) : odd_nodes[i].body);
    }
    std::string links;
    for (int i = 0; i < 40; ++i) {
        links += "!" + std::string(i == 36 ? "file " : "") + "link " + std::to_string(i) + "\n" + "7\n";
    }
    add(200, links + "text\n#\n");                 // the 37th label is not taken
    add(201, std::string(117, 'x') + "file\n#\n"); // the word across two reads
    add(202, std::string(115, 'x') + "file\n#\n"); // its last letter ends a read
    add(203, std::string(114, 'x') + "file\n" + std::string(200, 'z') + "\nfile\n#\n");
    add(204, "!" + std::string(130, 'L') + " file\n7\nx\n#\n"); // a label over two reads
    std::string rows;
    for (int i = 0; i < 12; ++i) {
        rows += "r\n";
    }
    add(206, "r\n" + std::string(119, 'x') + "\n" + rows + "file\n#\n"); // a line of two reads: the word on row 16
    add(207, "r\n" + std::string(118, 'x') + "\n" + rows + "file\n#\n"); // one read: the word on row 15
    std::string many;
    for (int i = 0; i < 300; ++i) {
        many += "!l" + std::to_string(i) + "\n7\n";
    }
    add(208, many + "a file after 3 KB of links\n#\n"); // past the masks made before a walk
    add(205, "the last line is a file");                // no newline: never read
    return text;
}

TEST(Search, FindsWhatThePageShows) {
    temp_dir dir;
    std::string entries;
    std::string text = odd_file(100, &entries);
    std::FILE* help = help_openfile(dir.write("o.txt", text).c_str());
    std::FILE* index = help_openfile(dir.write("o.idx", entries).c_str());
    ASSERT_NE(help, nullptr);
    ASSERT_NE(index, nullptr);
    found_nodes found;
    help_search(help, index, "file", record, &found);
    for (int i = 0; i < static_cast<int>(std::size(odd_nodes)); ++i) {
        std::string prefix = std::to_string(100 + i) + "@";
        std::string got;
        for (const std::string& hit : found.hits) {
            if (hit.starts_with(prefix)) {
                got = hit.substr(prefix.size());
            }
        }
        EXPECT_EQ(got, odd_nodes[i].hit) << "node " << 100 + i;
    }
    std::fclose(help);
    std::fclose(index);
}

// Whatever the scan of raw bytes decides must be what reading every node as a page finds:
// every odd node lying across the block's edge at many places, for words that are split
// by markup, cased, escaped, outside ASCII, longer than a line, or markup themselves; with
// the byte masks made each way this processor has.
class SearchMasks : public testing::TestWithParam<help_maskway> {
protected:
    void SetUp() override {
        if (!help_searchmasks(GetParam())) {
            GTEST_SKIP() << "not in this build or processor";
        }
    }
    void TearDown() override { help_searchmasks(HELP_MASKS_BEST); }
};
INSTANTIATE_TEST_SUITE_P(EachWay, SearchMasks,
                         testing::Values(HELP_MASKS_BEST, HELP_MASKS_AVX512, HELP_MASKS_AVX2, HELP_MASKS_SSE2,
                                         HELP_MASKS_BYTES));

TEST_P(SearchMasks, FindsWhatReadingEveryPageFinds) {
    temp_dir dir;
    const char* words[] = {"file", "FILE",     "f",     "e",       "fi le",   "file s",  "~",
                           "|",    "\\",       "{",     "}",       "caf\x82", "CAF\x90", "\"file\"",
                           "x",    "xxxxfile", "zfile", "link 36", "header",  "#",       std::string(130, 'L').c_str()};
    const std::string long_word(130, 'L');
    words[std::size(words) - 1] = long_word.c_str();
    for (int shift : {0, 1, 2, 3, 7, 15, 16, 17, 40, 63, 64, 65, 100, 150, 199, 230, 300, 500, 900}) {
        std::string entries;
        std::string text = odd_file(shift, &entries);
        std::FILE* help = help_openfile(dir.write("o.txt", text).c_str());
        std::FILE* index = help_openfile(dir.write("o.idx", entries).c_str());
        ASSERT_NE(help, nullptr);
        ASSERT_NE(index, nullptr);
        for (const char* w : words) {
            found_nodes found;
            std::int32_t count = help_search(help, index, w, record, &found);
            EXPECT_EQ(count, static_cast<std::int32_t>(found.hits.size()));
            EXPECT_EQ(found.hits, search_by_pages(help, index, w)) << "shift " << shift << ", words " << w;
        }
        std::fclose(help);
        std::fclose(index);
    }
}

} // namespace
