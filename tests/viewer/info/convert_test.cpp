/*
 * Checks the conversion of Info manuals into the viewer's help text and index. Each test writes a
 * manual to a temporary directory, runs info_convert through convert(), and compares single pages
 * cut out of the text with page_of(). The successful conversions are also run through helpcheck,
 * which must accept the pair of files. Between them the tests cover links and page breaks, manuals
 * split over several files, lines too wide for a page, and what a failed conversion reports and
 * leaves behind.
 */
#include "fixtures.h"
#include "viewer/info/info.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

std::string lines_of_long_node() {
    std::string body = "\n";
    // Numbers below 10 get a leading zero, so all lines are equally long and a search for one of
    // them cannot match another. Forty lines are more than two pages hold, which makes a first, a
    // middle and a last page.
    for (int i = 1; i <= 40; ++i)
        body += "     Line " + std::string(i < 10 ? "0" : "") + std::to_string(i) + " of the long node.\n";
    return body;
}

// A manual of four nodes: a menu and cross references (one over a line end, one to another
// manual), a node of 40 lines, a wide example with text outside ASCII, and an index.
const std::string tiny_manual =
    "This is tiny.info, written for the tests.\n\n" +
    info_node_text("Node: Top,  Next: Long,  Up: (dir)",
                   "\n"
                   "Tiny\n"
                   "****\n"
                   "\n"
                   "A manual of a few nodes, written to show what the converter does.  *Note\n"
                   "Long:: holds forty lines; see *note the wide table: Table. for a table,\n"
                   "and *note (other)Elsewhere:: for a node of another manual.\n"
                   "\n"
                   "* Menu:\n"
                   "\n"
                   "* Long::                       Forty lines.\n"
                   "* Table::                      A wide example and text from beyond ASCII.\n"
                   "* Index::                      Where things are.\n") +
    info_node_text("Node: Long,  Next: Table,  Prev: Top,  Up: Top", lines_of_long_node()) +
    info_node_text("Node: Table,  Next: Index,  Prev: Long,  Up: Top",
                   "\n"
                   "Quotes \xe2\x80\x98single\xe2\x80\x99 and \xe2\x80\x9c"
                   "double\xe2\x80\x9d, an em dash \xe2\x80\x94 an en dash \xe2\x80\x93 and\n"
                   "an ellipsis\xe2\x80\xa6 a no-break\xc2\xa0space; Caf\xc3\xa9, \xc3\xbc"
                   "ber, se\xc3\xb1or, \xe2\x94\x80\xe2\x94\x82 and \xe2\x88\x80.\n"
                   "\n"
                   "     $ a-long-command --with-an-option --and-another-one --and-a-third-one file\n"
                   "\n"
                   "^1 is no header, a bar | a tilde ~ and a backslash \\ stay.\n"
                   "#\n"
                   "!bang\tand a tab.\n"
                   "A backslash \\ before *note Long:: moves the link to a line of its own.\n") +
    info_node_text("Node: Index,  Prev: Table,  Up: Top",
                   "\n"
                   "Index\n"
                   "*****\n"
                   "\n" +
                       std::string("\0\b[index\0\b]\n", 12) +
                       "* Menu:\n"
                       "\n"
                       "* forty lines:                          Long.                (line 2)\n"
                       "* line thirty:                          Long.               (line 32)\n"
                       "* quotes:                               Table.               (line 3)\n"
                       "* quotes:                               Table.               (line 3)\n"
                       "\n") +
    SEP +
    "Tag Table:\nNode: Top\x7f"
    "0\n\x1f\nEnd Tag Table\n";

// The outcome of one conversion. Both files are read back even after a failure, so text and index
// mean something only when ok is true; otherwise error holds the message.
struct converted {
    bool ok = false;
    std::string error;
    std::string text;
    std::string index;
};

converted convert(const temp_dir& dir, const std::string& manual, const std::string& out = "help.txt") {
    converted c;
    c.ok = info_convert(manual, dir.path(out), &c.error);
    c.text = dir.read(out);
    // The index lies beside the text under a name derived from it, so both reads must start from
    // the same out.
    c.index = dir.read(info_indexname(out));
    return c;
}

// The bundled help's page `number`, as the converted help must hold it.
std::string bundled_page(int number) {
    // Binary mode keeps the bytes as they are in the file, since the page is compared byte for
    // byte.
    std::ifstream in(VORBIX_HELP_TEXT, std::ios::binary);
    return page_of(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), number);
}

// Top becomes page 9999, and the pages of the other nodes are numbered on from 13000 in order:
// three for Long (13000 to 13002), then 13003 for Table and 13004 for Index. The viewer puts a
// link on the first place where its label occurs. "Long" alone would always land in the top line,
// so the cross reference is labelled "Long:", which first occurs in the text, and the menu entry
// "* Long", which first occurs in the menu.
TEST(InfoConvert, PagesOfASmallManual) {
    temp_dir dir;
    dir.write("tiny.info", tiny_manual);
    converted c = convert(dir, dir.path("tiny.info"));
    ASSERT_TRUE(c.ok) << c.error;
    // Top: filled again to 60 columns; the label over a line end kept whole; the reference to
    // another manual kept as text; labels that stand earlier on the page lengthened.
    EXPECT_EQ(page_of(c.text, 9999),
              "^9999 Top\n"
              "!Next: Long\n13000\n"
              "!Long:\n13000\n"
              "!the wide table\n13003\n"
              "!* Long\n13000\n"
              "!Table:\n13003\n"
              "!Index\n13004\n"
              "Next: Long\n"
              "Tiny\n"
              "****\n"
              "\n"
              "A manual of a few nodes, written to show what the converter\n"
              "does.  *Note Long:: holds forty lines; see *note\n"
              "the wide table: Table. for a table, and *note\n"
              "(other)Elsewhere:: for a node of another manual.\n"
              "\n"
              "* Menu:\n"
              "\n"
              "* Long::                       Forty lines.\n"
              "* Table::         A wide example and text from beyond ASCII.\n"
              "* Index::                      Where things are.\n"
              "#\n");
    // The node of 40 lines: three pages with their place, More and Page 1.
    EXPECT_NE(page_of(c.text, 13000)
                  .find("Up: Top  Next: Table                               1/3  More\n"
                        "     Line 01 of the long node.\n"),
              std::string::npos);
    EXPECT_EQ(page_of(c.text, 13001),
              "^13001 Long (2/3)\n"
              "!Up: Top\n9999\n"
              "!Next: Table\n13003\n"
              "!More\n13002\n"
              "!Page 1\n13000\n"
              "Up: Top  Next: Table                       2/3  More  Page 1\n"
              "     Line 15 of the long node.\n"
              "     Line 16 of the long node.\n"
              "     Line 17 of the long node.\n"
              "     Line 18 of the long node.\n"
              "     Line 19 of the long node.\n"
              "     Line 20 of the long node.\n"
              "     Line 21 of the long node.\n"
              "     Line 22 of the long node.\n"
              "     Line 23 of the long node.\n"
              "     Line 24 of the long node.\n"
              "     Line 25 of the long node.\n"
              "     Line 26 of the long node.\n"
              "     Line 27 of the long node.\n"
              "     Line 28 of the long node.\n"
              "#\n");
    EXPECT_NE(page_of(c.text, 13002).find("3/3  Page 1\n     Line 29"), std::string::npos);
    // Characters in code page 437 as its bytes, others in ASCII; the wide example wrapped at a
    // blank, its rest indented; markup and first characters escaped; markup before a link's
    // label moves the label to the next line.
    EXPECT_EQ(page_of(c.text, 13003),
              "^13003 Table\n"
              "!Up: Top\n9999\n"
              "!Next: Index\n13004\n"
              "!Long\n13000\n"
              "Up: Top  Next: Index\n"
              "Quotes 'single' and \"double\", an em dash -- an en dash - and\n"
              "an ellipsis... a no-break space; Caf\x82, \x81"
              "ber, se\xa4or, \xc4\xb3 and\n"
              "?.\n"
              "\n"
              "     $ a-long-command --with-an-option --and-another-one\n"
              "       --and-a-third-one file\n"
              "\n"
              "\\^1 is no header, a bar \\| a tilde \\~ and a backslash \\\\ stay.\n"
              "\\#\n"
              "\\!bang   and a tab.\n"
              "A backslash \\\\ before *note\n"
              "Long:: moves the link to a line of its own.\n"
              "#\n");
    // Index entries lead to the page of their line; the marker is gone; a label that cannot
    // be placed (the same line stands above it) keeps its text without a link.
    EXPECT_EQ(page_of(c.text, 13004),
              "^13004 Index\n"
              "!Up: Top\n9999\n"
              "!forty lines\n13000\n"
              "!line thirty\n13002\n"
              "!quotes\n13003\n"
              "Up: Top\n"
              "Index\n"
              "*****\n"
              "\n"
              "* Menu:\n"
              "\n"
              "* forty lines:                          Long.\n"
              "* line thirty:                          Long.\n"
              "* quotes:                               Table.\n"
              "* quotes:                               Table.\n"
              "#\n");
    // F1 and Keys work: the viewer's own pages come along as the bundled help has them.
    for (int viewer_page : {11000, 12000}) {
        // If the page were missing from the bundled help, two empty strings could compare equal
        // below, so it must be shown to exist first.
        EXPECT_NE(bundled_page(viewer_page), "");
        EXPECT_EQ(page_of(c.text, viewer_page), bundled_page(viewer_page));
    }
    // This reads the text and index as a pair, which the page comparisons above do not. The output
    // must be empty as well, so that a remark made with status 0 also fails the test.
    run_result check = helpcheck(dir, "help");
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(check.out, "");
}

// A manual split over two sub-files (the second compressed), found by name through INFOPATH,
// with a cross reference to an anchor deep in the second.
TEST(InfoConvert, IndirectManualThroughItsTagTable) {
    temp_dir dir;
    // Main file and sub-files all begin with this same text, which is 44 bytes long.
    const std::string preamble = "This is split.info, written for the tests.\n\n";
    std::string one = SEP +
                      "File: split.info,  Node: Top,  Next: Two,  Up: (dir)\n\nSplit\n*****\n\n"
                      "The second node holds *note the anchor: Deep. far down.\n\n* Menu:\n\n* Two::\n";
    // Twenty rows are more than the 14 that fit on a page, so the node takes two pages and the
    // anchor can lie on the second.
    std::string two = SEP + "File: split.info,  Node: Two,  Prev: Top,  Up: Top\n\n";
    for (int i = 1; i <= 20; ++i)
        two += "     Row " + std::to_string(i) + "\n";
    // Offsets in the tables count as if the nodes of all sub-files followed one another after a
    // single preamble. Node Top is at 44 and node Two at 44 plus the length of the first
    // sub-file's node. Within its own file Two stands at 44 again, so the converter has to take
    // off the sub-file's start and add the preamble to find it.
    std::size_t first = preamble.size();
    std::size_t second = first + one.size();
    // The anchor points into the middle of the node, at Row 18. Rows 1 to 14 fill page 13000, so
    // the link must go to 13001; taking the node's first page would be wrong.
    std::size_t deep = second + two.find("Row 18");
    std::string main = preamble + SEP + "Indirect:\nsplit.info-1: " + std::to_string(first) +
                       "\nsplit.info-2: " + std::to_string(second) + "\n" + SEP +
                       "Tag Table:\n(Indirect)\nNode: Top\x7f" + std::to_string(first) + "\nNode: Two\x7f" +
                       std::to_string(second) + "\nRef: Deep\x7f" + std::to_string(deep) + "\n" + SEP +
                       "End Tag Table\n";
    dir.write("split.info", main);
    dir.write("split.info-1", preamble + one);
    // Only the compressed file exists, while the table in the main file names it without .gz, so
    // the converter has to try the suffix itself.
    write_gzip(dir.path("split.info-2.gz"), preamble + two);
    // The first directory does not exist and must be passed over. The manual is then asked for as
    // "split", with neither directory nor extension.
    setenv("INFOPATH", ("/nonexistent:" + dir.path("")).c_str(), 1);
    converted c = convert(dir, "split", "split.txt");
    // This comes before the first ASSERT, which would leave the test on failure and let the
    // variable reach the tests that run after it in the same process.
    unsetenv("INFOPATH");
    ASSERT_TRUE(c.ok) << c.error;
    EXPECT_EQ(page_of(c.text, 9999),
              "^9999 Top\n"
              "!Next: Two\n13000\n"
              "!the anchor\n13001\n"
              "!Two:\n13000\n"
              "Next: Two\n"
              "Split\n"
              "*****\n"
              "\n"
              "The second node holds *note the anchor: Deep. far down.\n"
              "\n"
              "* Menu:\n"
              "\n"
              "* Two::\n"
              "#\n");
    // Row 15 directly after the navigation line shows where the page was broken, and Row 18 below
    // it that the anchor's target is on the page the link names.
    EXPECT_NE(page_of(c.text, 13001).find("2/2  Page 1\n     Row 15\n"), std::string::npos);
    EXPECT_NE(page_of(c.text, 13001).find("     Row 18\n"), std::string::npos);
    run_result check = helpcheck(dir, "split");
    EXPECT_EQ(check.status, 0) << check.out;
}

// Whatever a line holds, every character of it is on a page, in order, in lines the viewer
// shows whole.
TEST(InfoConvert, NothingIsCutOff) {
    // 114 characters without a blank, so the line can only be broken inside the word. The other
    // cases are too wide for 60 columns in other ways: 70 backslashes become 140 bytes once
    // escaped, 56 blanks leave 4 columns for words, and the heading has 71 characters.
    const std::string url = "https://example.org/" + std::string(90, 'a') + "/end";
    struct {
        const char* what;
        std::string line;
    } cases[] = {
        {"a word longer than a line", url},
        {"a line of backslashes (two bytes each)", std::string(70, '\\')},
        {"deep indentation", std::string(56, ' ') + "indented words that do not fit beside it"},
        {"a long heading", std::string(30, 'H') + " " + std::string(40, 'h')},
    };
    for (const auto& k : cases) {
        // Each case gets a new directory, so a help.txt from the case before cannot be read in
        // place of one that was not written.
        temp_dir dir;
        dir.write("one.info", SEP + "File: one.info,  Node: Top,  Up: (dir)\n\n" + k.line + "\n");
        converted c = convert(dir, dir.path("one.info"));
        ASSERT_TRUE(c.ok) << k.what << ": " << c.error;
        std::string page = page_of(c.text, 9999);
        std::string shown;
        // The text starts after the line "Top", which stands below the header, and the 5 skips
        // that line with the newlines on both sides. The last two bytes are the # and newline that
        // end the page.
        for (std::size_t i = page.find("\nTop\n") + 5; i < page.size() - 2; ++i) {
            // A backslash escapes the character after it, so it is skipped and the next one taken
            // as text. The 70 doubled backslashes count as 70 again, as in the manual.
            if (page[i] == '\\')
                ++i;
            // Wrapping adds newlines and indentation and drops blanks at a break, so both are left
            // out here and blanks are left out of the wanted text below. What remains must agree
            // in content and order.
            if (page[i] != '\n' && page[i] != ' ')
                shown += page[i];
        }
        std::string wanted;
        for (char ch : k.line)
            if (ch != ' ')
                wanted += ch;
        EXPECT_EQ(shown, wanted) << k.what;
        run_result check = helpcheck(dir, "help");
        EXPECT_EQ(check.status, 0) << k.what << "\n" << check.out;
    }
}

TEST(InfoConvert, FailuresSayWhatAndLeaveNothing) {
    temp_dir dir;
    dir.write("plain.info", "no node in here\n");
    // The table names broken.info-1, which is never written, so the main file reads well and the
    // failure comes only when the sub-file is opened.
    dir.write("broken.info",
              SEP + "Indirect:\nbroken.info-1: 0\n" + SEP + "Tag Table:\n(Indirect)\n" + SEP + "End Tag Table\n");
    dir.write("tiny.info", tiny_manual);
    // message is a part of the error, since some messages also hold the path of the temporary
    // directory. The manual name with an escape byte must come back as \x1b in text, so that
    // printing the message cannot send a control sequence to the terminal. In the last row the
    // manual is good but the directory for the output does not exist.
    struct {
        std::string manual, out, message;
    } cases[] = {
        {"no-such-manual", "a.txt", "no Info manual \"no-such-manual\" in INFOPATH"},
        {dir.path("gone.info"), "a.txt", "no Info manual at"},
        {"bad\x1b[31m", "a.txt", "\"bad\\x1b[31m\""},
        {dir.path("plain.info"), "a.txt", "is not an Info manual: it holds no node"},
        {dir.path("broken.info"), "a.txt", "the sub-file \"broken.info-1\""},
        {dir.path("tiny.info"), "missing/a.txt", "cannot write"},
    };
    for (const auto& k : cases) {
        converted c = convert(dir, k.manual, k.out);
        EXPECT_FALSE(c.ok) << k.manual;
        EXPECT_NE(c.error.find(k.message), std::string::npos) << c.error;
        // The three manuals written above end in .info, so a file with another extension is
        // something the conversion left behind, be it a text, an index or a partly written file.
        // This is looked at after each case, which ties a leftover to the case that made it.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path("")))
            EXPECT_TRUE(entry.path().extension() == ".info") << entry.path();
    }
}

} // namespace
