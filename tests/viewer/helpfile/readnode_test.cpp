/*
 * Checks how one node is read from a help text: its links, its text lines, the place of each label
 * on the page, and the limits on all of these. The table cases go through help_readnode, and
 * describe() turns the resulting node into one string, so that a single comparison covers counts,
 * labels, targets, places and text. The later tests call the steps below that directly: decoding a
 * line into code page 437, counting the cells it shows and finding a colour at its end.
 */
#include "support/tempdir.h"
#include "viewer/helpfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Bytes other than printable ASCII are shown as \xNN, so a stray CR or NUL is visible.
std::string visible(const char* text) {
    std::string out;
    for (; *text != '\0'; ++text) {
        // Where char is signed, a byte such as 0x82 is negative; without the cast it would fail
        // the range test too, but print as ffffff82 instead of 82.
        unsigned char c = static_cast<unsigned char>(*text);
        if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

// "L label>target@row,column" per link, then "T text" per line.
std::string describe(const help_node& node) {
    std::string out;
    for (int i = 0; i < node.link_count; ++i) {
        const help_link& link = node.links[i];
        // Row and column count from one, and 0,0 is a label that was not placed: in "About
        // Printing here" six characters come before Printing, hence 1,7. too_large is asked first
        // because such a link leads nowhere, whatever its target holds.
        out += "L " + visible(link.label) + ">" + (link.too_large ? "none" : std::to_string(link.target)) + "@" +
               std::to_string(link.row) + "," + std::to_string(link.column) + "\n";
    }
    for (int i = 0; i < node.line_count; ++i)
        out += "T " + visible(node.lines[i]) + "\n";
    return out;
}

std::string repeat(char c, std::size_t n) { return std::string(n, c); }

std::string repeat_form(const std::string& form, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += form;
    return out;
}

// A literal with embedded NUL bytes, all of it.
template <std::size_t N>
std::string bytes(const char (&literal)[N]) {
    // N counts the NUL that ends the literal, so N - 1 drops that one and keeps those inside.
    // Building the string from the pointer alone would stop at the first NUL.
    return std::string(literal, N - 1);
}

std::string many_links(int count) {
    std::string text = "^7\n";
    for (int i = 0; i < count; ++i)
        text += "!k" + std::to_string(i) + "\n" + std::to_string(100 + i) + "\n";
    // With 36 links, k35 is the one past the limit. It stands in the text all the same, so its
    // absence from the result comes from the limit and not from a label that was not found.
    return text + "k0 k34 k35\n#\n";
}

std::string many_lines(int count) {
    std::string text = "^7\n!late\n9\n";
    for (int i = 1; i <= count; ++i)
        text += "line " + std::to_string(i) + (i == 16 ? " late" : "") + "\n";
    return text + "#\n";
}

std::string expected_lines(int count) {
    std::string out = "L late>9@0,0\n";
    for (int i = 1; i <= count; ++i)
        out += "T line " + std::to_string(i) + "\n";
    return out;
}

struct read_case {
    const char* name;
    std::string text;
    std::int32_t position;
    std::string expected;
};

// A read takes at most 119 bytes, and the line loses the last of them, newline or not. 118 x, Y
// and 11 z therefore give 118 x without the Y, then 11 z without the newline. For ! and 125 L the
// first read holds 118 L, of which 117 stay as the label; the other 7 are read as the target,
// which gives 0, and the real target 130 becomes text.
const std::vector<read_case> read_cases = {
    {"one link placed on its label", "^120\n!Printing\n130\nAbout Printing here\n#\n", 0,
     "L Printing>130@1,7\nT About Printing here\n"},
    {"CR LF lines read like LF lines", "^120\r\n!Printing\r\n130\r\nAbout Printing\r\n#\r\n", 0,
     "L Printing>130@1,7\nT About Printing\n"},
    {"a CR not before LF is kept", "^1\na\rb\n#\n", 0, "T a\\x0db\n"},
    {"every header line skipped", "^1\n^1 again\n^\ntext\n#\n", 0, "T text\n"},
    {"# with anything after it is text", "^1\n# \n#x\n##\n#\nafter\n", 0, "T # \nT #x\nT ##\n"},
    {"no text and no links", "^1\n#\n", 0, ""},
    {"headers to the end of the file", "^1\n^2\n", 0, ""},
    {"missing terminator ends at the end of the file", "^1\na\nb\n", 0, "T a\nT b\n"},
    {"last line without newline is not shown", "^1\na\nb", 0, "T a\n"},
    {"link definition after text is text", "^1\ntext\n!Foo\n12\n#\n", 0, "T text\nT !Foo\nT 12\n"},
    {"label placed on its first occurrence", "^1\n!ab\n5\nxx\nzab ab\nab\n#\n", 0,
     "L ab>5@2,2\nT xx\nT zab ab\nT ab\n"},
    {"each link keeps its own first place", "^1\n!b\n2\n!a\n1\nb\nab\n#\n", 0, "L b>2@1,1\nL a>1@2,1\nT b\nT ab\n"},
    {"label search is case-sensitive", "^1\n!Go\n5\ngo GO\n#\n", 0, "L Go>5@0,0\nT go GO\n"},
    {"markup takes no cell of the column", "^1\n!Go\n7\n|Ox ~Go\n#\n", 0, "L Go>7@1,3\nT |Ox ~Go\n"},
    {"escaped markup takes one cell", "^1\n!Go\n7\n\\~\\| Go\n#\n", 0, "L Go>7@1,4\nT \\~\\| Go\n"},
    {"UTF-8 label and text read as characters, placed by cell",
     "^1\n!Caf\u00e9\n7\n\u2014 Un caf\u00e9? Caf\u00e9\n#\n", 0, "L Caf\\x82>7@1,13\nT -- Un caf\\x82? Caf\\x82\n"},
    {"a line that is not UTF-8 stays code page 437", "^1\n!Caf\x82\n7\n\xc9t\xe9 Caf\x82\n#\n", 0,
     "L Caf\\x82>7@1,5\nT \\xc9t\\xe9 Caf\\x82\n"},
    {"empty label is never placed", "^1\n!\n5\ntext\n#\n", 0, "L >5@0,0\nT text\n"},
    {"link at the end of the file without target", "^1\n!abc\n", 0, "L abc>0@0,0\n"},
    {"target parsed like a signed number", "^1\n!a\n +42xyz\n!b\n-1\n!c\nabc\n!d\n70000\nabcd\n#\n", 0,
     "L a>42@1,1\nL b>65535@1,2\nL c>0@1,3\nL d>none@1,4\nT abcd\n"},
    {"targets past 16 bits lead nowhere",
     "^1\n!a\n65535\n!b\n65536\n!c\n-32768\n!d\n-32769\n!e\n99999999999999999999\nabcde\n#\n", 0,
     "L a>65535@1,1\nL b>none@1,2\nL c>32768@1,3\nL d>none@1,4\nL e>none@1,5\nT abcde\n"},
    {"36th link ignored with its target line", many_links(36), 0,
     [] {
         // Labels are searched as plain substrings, so k3 is found inside k34 and shares its place
         // at column 4. k0 stands at column 1, and the labels that occur nowhere in the text line
         // stay at 0,0.
         std::string out;
         for (int i = 0; i < 35; ++i)
             out += "L k" + std::to_string(i) + ">" + std::to_string(100 + i) + "@" +
                    (i == 0              ? "1,1"
                     : i == 3 || i == 34 ? "1,4"
                                         : "0,0") +
                    "\n";
         return out + "T k0 k34 k35\n";
     }()},
    {"lines beyond the 15th dropped, their labels unplaced", many_lines(20), 0, expected_lines(15)},
    {"a 119-byte line is one read", "^1\n" + repeat('x', 118) + "\n#\n", 0, "T " + repeat('x', 118) + "\n"},
    {"a longer line is read in chunks, each losing its last byte",
     "^1\n" + repeat('x', 118) + "Y" + repeat('z', 11) + "\n#\n", 0,
     "T " + repeat('x', 118) + "\nT " + repeat('z', 11) + "\n"},
    {"CR LF is one character of a chunk", "^1\n" + repeat('x', 118) + "\r\n#\r\n", 0, "T " + repeat('x', 118) + "\n"},
    {"a long link definition swallows its target line", "^1\n!" + repeat('L', 125) + "\n130\ntext\n#\n", 0,
     "L " + repeat('L', 117) + ">0@0,0\nT 130\nT text\n"},
    {"a chunk that reads #newline ends the node", "^1\n" + repeat('a', 119) + "#\nmore\n#\n", 0,
     "T " + repeat('a', 118) + "\n"},
    {"NUL bytes arrive as blanks", bytes("^1\n!a\0b\n7\nx a\0b\n\0\n#\n"), 0, "L a b>7@1,3\nT x a b\nT  \n"},
    {"position in the middle of a line", "^1\nhello world\n#\n", 9, "T world\n"},
    {"position on a later node", "^1\none\n#\n^2\ntwo\n#\n", 9, "T two\n"},
    {"position beyond the end of the file", "^1\ntext\n#\n", 5000, ""},
    {"negative position", "^1\ntext\n#\n", -7, ""},
};

TEST(ReadNode, FixtureTable) {
    temp_dir dir;
    for (const read_case& c : read_cases) {
        std::FILE* text = help_openfile(dir.write("case.txt", c.text).c_str());
        ASSERT_NE(text, nullptr) << c.name;
        help_node node;
        help_readnode(text, c.position, &node);
        EXPECT_EQ(describe(node), c.expected) << "case: " << c.name;
        std::fclose(text);
    }
}

// A line that is UTF-8 holding a multi-byte sequence, as the page shows it; any other line
// as it was read.
TEST(DecodeLine, GivesEachCharacterItsCodePageByteOrItsAsciiForm) {
    struct row {
        const char* line;
        const char* shown;
    };
    // One bad sequence keeps the whole line as it was read: after Caf\x82 the well-formed two-byte
    // character later in the line is left as two bytes as well.
    const row rows[] = {
        {"plain ASCII ~|\\\n", "plain ASCII ~|\\\n"},
        {"Caf\u00e9 \u00fcber \u00c7a\n",
         "Caf\x82 \x81"
         "ber \x80"
         "a\n"},
        {"\u2502\u2500\u2588\u00b0 \u2022\u25ba\u2190\u2302", "\xb3\xc4\xdb\xf8 \x07\x10\x1b\x7f"},
        {"\u2018a\u2019 \u201cb\u201d \u2013 \u2014 \u2026", "'a' \"b\" - -- ..."},
        {"\u015e\u0163 \u00c3 \u00e6 \u00a9", "St A \x91 (c)"},
        {"e\u0301 \u200b|\u00e9x", "e |\x82x"}, // a combining mark takes no cell
        {"\u4e2d \u00c2\u0085", "? A?"},        // C1 controls never pass
        {"Caf\x82 \u00e9", "Caf\x82 \xc3\xa9"}, // not UTF-8: code page 437 bytes, as read
        {"cut \xc3", "cut \xc3"},
        {"\xed\xa0\x80 surrogate", "\xed\xa0\x80 surrogate"},
    };
    for (const row& r : rows) {
        // The line is decoded in place, so each row is first copied into a buffer that can be
        // written.
        char line[HELP_LINE_BUFFER];
        std::snprintf(line, sizeof line, "%s", r.line);
        int n = help_decodeline(line, static_cast<int>(std::strlen(line)));
        EXPECT_EQ(visible(line), visible(r.shown)) << visible(r.line);
        EXPECT_EQ(n, static_cast<int>(std::strlen(r.shown))) << visible(r.line);
    }
}

TEST(DecodeLine, ALongFormNeverPassesTheBufferAndKeepsTheNewline) {
    std::string line;
    // 59 signs of two bytes and the newline are 119 bytes, a full read. Shown in three characters
    // each they would need 177. What fits is 39 whole forms, 117 bytes, and the newline, which
    // makes 118; no form is cut in the middle.
    for (int i = 0; i < 59; ++i)
        line += "\u00a9"; // two bytes read, three shown
    line += "\n";
    char buffer[HELP_LINE_BUFFER];
    std::snprintf(buffer, sizeof buffer, "%s", line.c_str());
    int n = help_decodeline(buffer, static_cast<int>(line.size()));
    EXPECT_EQ(n, 118);
    EXPECT_EQ(std::string(buffer), repeat_form("(c)", 39) + "\n");
}

TEST(Cells, CountWhatTheMarkupShows) {
    struct row {
        const char* line;
        int bytes;
        int cells;
    };
    // bytes limits how much of the line is counted; -1 takes all of it, and a number past the end
    // stops at the end. The first 5 bytes of "|Ox ~Go" are the bar, its colour byte, x, a blank
    // and the tilde, of which two show. The whole line adds G and o, which makes 4. Markup with
    // nothing after it, as in "end~", takes no cell.
    const row rows[] = {
        {"plain", -1, 5}, {"~Hot", -1, 3},   {"a|Ob", -1, 2},    {"\\~x", -1, 2}, {"end|'", -1, 3},    {"end~", -1, 3},
        {"end\\", -1, 3}, {"|Ox ~Go", 5, 2}, {"|Ox ~Go", 99, 4}, {"ab|O", 3, 2},  {"\x82\xb3", -1, 2}, {"", -1, 0},
    };
    for (const row& r : rows)
        EXPECT_EQ(help_cells(r.line, r.bytes), r.cells) << r.line << " " << r.bytes;
}

TEST(Cells, AColourAtTheEndOfALineIsNamed) {
    // The colour is the byte after the bar less 32: ' is 39 and gives 7, O is 79 and gives 47.
    // Only a colour code that ends the line counts, so the earlier |O does not matter here.
    EXPECT_EQ(help_endattribute("|Ogreen|'"), 7);
    EXPECT_EQ(help_endattribute("text|O"), 47);
    EXPECT_EQ(help_endattribute("text|Ox"), -1);
    EXPECT_EQ(help_endattribute("text\\|O"), -1) << "an escaped bar is a character";
    EXPECT_EQ(help_endattribute("|O"), 47);
    EXPECT_EQ(help_endattribute(""), -1);
}

TEST(ReadNode, StartsAfreshOnEveryCall) {
    temp_dir dir;
    std::FILE* text = help_openfile(dir.write("two.txt", "^1\n!a\n5\na\nb\n#\n^2\nc\n#\n").c_str());
    ASSERT_NE(text, nullptr);
    help_node node;
    help_readnode(text, 0, &node);
    // ^2 stands at byte 14, after 3 + 3 + 2 + 2 + 2 + 2 bytes. The same node is filled again, so a
    // link or second line left over from the first read would show up in describe().
    help_readnode(text, 14, &node);
    EXPECT_EQ(describe(node), "T c\n");
    help_readnode(text, 0, &node);
    EXPECT_EQ(describe(node), "L a>5@1,1\nT a\nT b\n");
    std::fclose(text);
}

TEST(ReadNode, MegabyteLineIsChunkedAndBounded) {
    temp_dir dir;
    std::string text_bytes = "^1\n!end\n3\n" + repeat('a', 3 << 20) + "\nend\n#\n";
    std::FILE* text = help_openfile(dir.write("big.txt", text_bytes).c_str());
    ASSERT_NE(text, nullptr);
    help_node node;
    help_readnode(text, 0, &node);
    // The loop below goes through the whole array of lines, so it must be known first that all of
    // them were filled.
    ASSERT_EQ(node.line_count, HELP_TEXT_ROWS);
    for (const char* line : node.lines)
        EXPECT_EQ(std::string(line), repeat('a', 118));
    // The long line alone fills the page, so the text line "end" is never reached and its link
    // stays unplaced.
    EXPECT_EQ(node.links[0].row, 0);
    std::fclose(text);
}

} // namespace
