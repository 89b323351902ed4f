/*
 * Runs the helpcheck program on small help texts and compares its output and exit status with what
 * is expected. Most runs write NAME.txt into a temporary directory, get NAME.idx from mkindex or
 * from the case, and then call helpcheck with the bare name. The table of fixtures serves two
 * tests: once as it stands, and once placed behind other text, where the expected reports have
 * their line numbers raised to match. Status 0 goes with no report or with notes alone, 1 with a
 * problem found, and 2 with a usage or file error.
 */
#include "controls.h"
#include "support/run.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Labels L01 to Lnn, each a link to `target`, and text lines that hold them all.
std::string numbered_links(int count, const std::string& target) {
    std::string links;
    std::string text;
    for (int i = 1; i <= count; ++i) {
        // Two digits keep the labels the same length, so that none is found inside another, as L1
        // would be in L10. This holds up to 99 links.
        std::string label = (i < 10 ? "L0" : "L") + std::to_string(i);
        links += "!" + label + "\n" + target + "\n";
        // Twelve labels of three cells with spaces between them make 47 cells, within the page's
        // 60, and 36 labels fill three lines, within its 15. So the number of links is the one
        // limit these texts can pass.
        text += label + (i % 12 == 0 || i == count ? "\n" : " ");
    }
    return links + text;
}

// One help text with what helpcheck has to print for it, in full. Line numbers in the report count
// from 1 over the whole text, comments and link lines included.
struct fixture {
    const char* name;
    std::string text;
    std::string index; // empty: as mkindex writes it
    std::string report;
    int status;
};

// What a help text may hold without anything to report: markup that ends a line properly, a
// line of exactly 60 cells, a label starting in column 60 (markup before it), exactly 15 lines and 35 links, a line
// of 118 characters, "# " as text, CR LF lines, comments between nodes, a node with two
// numbers, and a last "#" without its newline.
const std::string clean_text =
    "Comments may stand before the first node.\n"
    "^9999 Topics\n"
    "!Markup\n"
    "20\n"
    "!Edge\n"
    "30\n"
    "See Markup; the other link is at the very end of the line.\n" +
    repeat("\\.", 28) + "...Edge\n" + "|O" + std::string(60, 'x') + "\n" +
    "# is text, and so is #x\n"
    "#\n"
    "and between nodes too\n"
    "^20\n"
    "^21 a second number\n"
    "!Topics\n"
    "9999\n"
    "Topics\n"
    "|Owhite on green|'\n"
    "a shown backslash: \\\\\n"
    "a shown tilde: \\~\n"
    "a shown bar: \\|\n"
    "~hot\n" +
    repeat("line\n", 9) +
    "#\n"
    "^30 " +
    std::string(114, '-') + "\r\n" + "!Back\r\n21\r\n" + repeat("Back and\r\n", 1) + "#";

// Two of the cases rest on sums. An index line is a node's number and the byte offset of its
// header: in "stale index" node 100 starts at 6 + 6 + 4 + 20 + 2 = 38, where the given index has
// 23. In "links to numbers no node has", 100002 - 65536 = 34466, so a target cut to 16 bits would
// reach that node; the note that no link leads there shows it is not cut. The target +00100 does
// reach node 100, as no note names it.
const std::vector<fixture> fixtures = {
    {"clean", clean_text, "", "", 0},
    {"clean with 35 links", "^9999\n" + numbered_links(35, "9999") + "#\n", "", "", 0},
    // Cells, not bytes: a line of 60 cells in 63 bytes (two accented letters and an em dash,
    // which shows as "--"), and the label after them at the column the reader shows it in.
    {"UTF-8 counted in cells",
     "^9999\n!Go\n9999\n" + std::string(28, 'x') + "\xc3\xa9" + std::string(24, 'y') + "\xc3\xbc \xe2\x80\x94 Go\n#\n",
     "", "", 0},
    {"a character the screen cannot show", "^9999\nCaf\xc3\xa9 \xe4\xb8\xad\n#\n", "",
     "help.txt:2: character 6 (U+4E2D) has no form on the screen: the viewer shows \"?\"\n", 1},
    {"link to a node not in the index", "^9999\n!Next\n130\nNext\n#\n", "",
     "help.txt:3: link \"Next\" leads to node 130, which is not in the index\n", 1},
    {"link to 3", "^9999\n!Back\n3\nBack\n#\n", "", "help.txt:3: link \"Back\" leads to 3, which goes back\n", 1},
    {"link to 0", "^9999\n!Quit\n0\nQuit\n#\n", "", "help.txt:3: link \"Quit\" leads to 0, which closes the viewer\n",
     1},
    {"label not in the text", "^9999\n!Topics\n9999\nthe topics\n#\n", "",
     "help.txt:2: label \"Topics\" is not found in the node's text: no button\n", 1},
    {"label only past column 60", "^9999\n!Topics\n9999\nfirst\n" + repeat(".", 60) + "Topics\n#\n", "",
     "help.txt:5: label \"Topics\" is first found at column 61, past column 60: no button\n"
     "help.txt:5: text line shows 66 columns, more than the page's 60\n",
     1},
    {"36 links", "^9999\n" + numbered_links(36, "9999") + "#\n", "",
     "help.txt:72: more than 35 links: the viewer ignores this one and those after it\n", 1},
    {"16 text lines", "^9999\n" + repeat("text\n", 16) + "#\n", "",
     "help.txt:17: more than 15 text lines: the page does not show this one and those after it\n", 1},
    {"line of 61 cells", "^9999\nfine\n|O" + std::string(61, 'x') + "|'\n#\n", "",
     "help.txt:3: text line shows 61 columns, more than the page's 60\n", 1},
    {"stray tilde", "^9999\nthe end~\n#\n", "",
     "help.txt:2: stray \"~\" at the end of the line: markup with nothing after it\n", 1},
    {"stray bar", "^9999\nthe end|\n#\n", "",
     "help.txt:2: stray \"|\" at the end of the line: markup with nothing after it\n", 1},
    {"stray backslash", "^9999\nthe end\\\n#\n", "",
     "help.txt:2: stray \"\\\" at the end of the line: markup with nothing after it\n", 1},
    {"duplicate node number", "^9999\n!Next\n100\nNext\n#\n^100\nText.\n#\n^100\nAgain.\n#\n", "",
     "help.txt:9: node 100 again: the viewer shows only the one at line 6\n", 1},
    {"stale index", "^9999\n!Next\n100\nNext, a longer line\n#\n^100\nText.\n#\n", "9999,0\n100,23\nend of index\n",
     "help.txt:6: help.idx is stale (run mkindex): its line 2 should be \"100,38\"\n", 1},
    {"index of a node taken out", "^9999\ntext\n#\n", "9999,0\n100,12\nend of index\n",
     "help.txt:3: help.idx is stale (run mkindex): its line 2 should be \"end of index\"\n", 1},
    {"line of 119 characters", "^9999 " + std::string(113, 't') + "\nText.\n#\n", "",
     "help.txt:1: line longer than 118 characters: the viewer reads it in pieces\n", 1},
    {"no # before the next node", "^9999\n!Next\n100\nNext\n^100\nText.\n#\n", "",
     "help.txt:5: no \"#\" line ends node 9999 before this header: the page shows it as text\n", 1},
    {"no # after a full page, before the next node", "^9999\n" + repeat("text\n", 15) + "^11000\nF1 page\n#\n", "",
     "help.txt:17: no \"#\" line ends node 9999 before this header: the page shows it as text\n", 1},
    {"no # at the end", "^9999\nText.\n", "", "help.txt:2: no \"#\" line ends node 9999: the text ends inside it\n", 1},
    {"a node with two numbers is checked once", "^9999\n^9998\n!Here\n9998\nHere" + std::string(57, '.') + "\n#\n", "",
     "help.txt:5: text line shows 61 columns, more than the page's 60\n", 1},
    {"a node that runs into the next: each line checked once",
     "^9999\n!Next\n100\nNext\n^100\n" + std::string(61, '.') + "\n#\n", "",
     "help.txt:5: no \"#\" line ends node 9999 before this header: the page shows it as text\n"
     "help.txt:6: text line shows 61 columns, more than the page's 60\n",
     1},
    {"node no link reaches", "^9999\n!Next\n100\nNext\n#\n^100\nText.\n#\n^130\nAlone.\n#\n", "",
     "help.txt:9: note: no link from 9999 leads to node 130\n", 0},
    {"node reached only through a link with no button", "^9999\n!Next\n100\nnext\n#\n^100\nText.\n#\n", "",
     "help.txt:2: label \"Next\" is not found in the node's text: no button\n"
     "help.txt:6: note: no link from 9999 leads to node 100\n",
     1},
    {"node number above 65535", "^9999\n#\n^100002 big\n#\n^65536\n^7\nSeven\n#\n", "",
     "help.txt:3: node number 100002 is above 65535: mkindex leaves the node out of the index\n"
     "help.txt:5: node number 65536 is above 65535: mkindex leaves the node out of the index\n"
     "help.txt:6: note: no link from 9999 leads to node 7\n",
     1},
    {"a node too large to index still ends the node before it", "^9999\nText\n^70000\nMore\n#\n", "",
     "help.txt:3: node number 70000 is above 65535: mkindex leaves the node out of the index\n"
     "help.txt:3: no \"#\" line ends node 9999 before this header: the page shows it as text\n",
     1},
    {"links to numbers no node has",
     "^9999\n!Big\n100002\n!Wrap\n65536\n!Minus\n -1\n!Zeros\n0065535\n!Fits\n+00100\nBig Wrap Minus Zeros Fits\n#\n"
     "^100\n#\n^34466\n#\n",
     "",
     "help.txt:3: link \"Big\" leads to 100002, which does not fit a node number (0 to 65535): the viewer shows its "
     "label as plain text\n"
     "help.txt:5: link \"Wrap\" leads to 65536, which does not fit a node number (0 to 65535): the viewer shows its "
     "label as plain text\n"
     "help.txt:7: link \"Minus\" leads to -1, which is no node number (0 to 65535): the viewer takes it as 65535\n"
     "help.txt:9: link \"Zeros\" leads to node 65535, which is not in the index\n"
     "help.txt:16: note: no link from 9999 leads to node 34466\n",
     1},
};

// The program runs inside the directory, so names in args are relative to it; its standard input
// is empty.
run_result helpcheck(const temp_dir& dir, const std::vector<std::string>& args) {
    return run_program(dir, HELPCHECK_PATH, "", args);
}

TEST(Helpcheck, ReportsEachProblemOnceAtItsLine) {
    for (const fixture& f : fixtures) {
        temp_dir dir;
        dir.write("help.txt", f.text);
        // mkindex reads the two file names from standard input here, while some tests below pass
        // the text's name as an argument. ASSERT ends the whole test, as helpcheck could say
        // nothing about the fixture without an index.
        if (f.index.empty())
            ASSERT_EQ(run_program(dir, MKINDEX_PATH, "help.txt\nhelp.idx\n").status, 0) << f.name;
        else
            dir.write("help.idx", f.index);
        run_result r = helpcheck(dir, {"help"});
        EXPECT_EQ(r.out, f.report) << f.name;
        EXPECT_EQ(r.status, f.status) << f.name;
        EXPECT_EQ(r.err, "") << f.name;
    }
}

// "help.txt:LINE:" and "at line LINE" moved down by `lines`.
std::string moved(const std::string& report, int lines) {
    std::string out;
    std::regex line_number(R"((help\.txt:|at line )(\d+))");
    auto last = report.cbegin();
    for (std::sregex_iterator m(report.begin(), report.end(), line_number), end; m != end; ++m) {
        out.append(last, (*m)[0].first);
        out += (*m)[1].str() + std::to_string(std::stoi((*m)[2].str()) + lines);
        last = (*m)[0].second;
    }
    // The rest after the last match; with no match this is the whole report, so an empty one stays
    // empty.
    out.append(last, report.cend());
    return out;
}

// The help after `offset` bytes of other text: node 12000 (reached from nowhere, but the
// viewer opens it itself), then comment lines. Sets `lines` to the lines in front.
std::string placed_at(std::size_t offset, const std::string& text, int* lines) {
    // These nine bytes come first whatever the offset, so an offset below 9 would put the text at
    // 9.
    std::string front = "^12000\n#\n";
    *lines = 2;
    while (front.size() < offset) {
        std::size_t left = offset - front.size();
        // The length includes the line feed, so a piece of 1 is an empty line, and the filler
        // stays under the 118 characters beyond which a line is reported. The last piece takes
        // what is left, so the text starts exactly at the offset: for 200 the front grows from 9
        // to 109 to 200 bytes, in 4 lines.
        std::size_t length = left > 100 ? 100 : left;
        front += std::string(length - 1, 'c') + "\n";
        ++*lines;
    }
    return front + text;
}

// The text is read forward a piece at a time: wherever the help lies in a large text, across
// the edge of a piece or far beyond the first, the reports are the same, moved down by the
// lines in front. Every byte of a help in CR LF lines takes its turn at the edge.
TEST(Helpcheck, ReportsHoldWhereverTheHelpLies) {
    const std::string crlf = "^9999\r\n!Next\r\n100\r\nNext\r\n#\r\n^100\r\n" + std::string(61, '.') + "\r\n#\r\n";
    std::vector<std::pair<fixture, std::vector<std::size_t>>> cases;
    std::vector<std::size_t> offsets = {65536 - 1, 65536 - 2, 65536 - 60, 65536 - 119, 65536 - 120, 200000};
    // Fixtures with an index of their own are left out: the byte offsets written in it hold only
    // for a text that starts its file.
    for (const fixture& f : fixtures)
        if (f.index.empty())
            cases.push_back({f, offsets});
    std::vector<std::size_t> every;
    // The help starts k bytes before offset 65536, so its first k bytes lie in front of that edge
    // and the rest behind it. At the largest k, its whole length of 100 bytes, the help ends
    // exactly at the edge.
    for (std::size_t k = 1; k <= crlf.size(); ++k)
        every.push_back(65536 - k);
    cases.push_back(
        {{"CR LF", crlf, "", "help.txt:7: text line shows 61 columns, more than the page's 60\n", 1}, every});
    for (const auto& [f, at] : cases) {
        for (std::size_t offset : at) {
            temp_dir dir;
            int lines = 0;
            dir.write("help.txt", placed_at(offset, f.text, &lines));
            ASSERT_EQ(run_program(dir, MKINDEX_PATH, "", {"help.txt"}).status, 0) << f.name;
            run_result r = helpcheck(dir, {"help"});
            EXPECT_EQ(r.out, moved(f.report, lines)) << f.name << " at " << offset;
            EXPECT_EQ(r.status, f.status) << f.name << " at " << offset;
        }
    }
}

// The viewer's first page missing is named at the text's first line, also where a byte order
// mark at the start of the text hides its header (the mark only, not where it hides none).
TEST(Helpcheck, FirstPageMissing) {
    const std::vector<fixture> cases = {
        {"no node 9999", "^100\nText.\n#\n", "",
         "help.txt:1: no node 9999: the viewer opens it first, and shows only \"Text node 9999 not found!\"\n"
         "help.txt:1: note: no link from 9999 leads to node 100\n",
         1},
        {"empty text", "", "",
         "help.txt:1: no node 9999: the viewer opens it first, and shows only \"Text node 9999 not found!\"\n", 1},
        {"byte order mark before the header", "\xef\xbb\xbf^9999\nText.\n#\n", "",
         "help.txt:1: a UTF-8 byte order mark stands before the header: mkindex does not see the header, and leaves "
         "the node out of the index (save the text without the mark)\n"
         "help.txt:1: no node 9999: the viewer opens it first, and shows only \"Text node 9999 not found!\"\n",
         1},
        {"byte order mark before a comment",
         "\xef\xbb\xbf"
         "A comment.\n^9999\nText.\n#\n",
         "", "", 0},
    };
    for (const fixture& f : cases) {
        temp_dir dir;
        dir.write("help.txt", f.text);
        ASSERT_EQ(run_program(dir, MKINDEX_PATH, "", {"help.txt"}).status, 0) << f.name;
        run_result r = helpcheck(dir, {"help"});
        EXPECT_EQ(r.out, f.report) << f.name;
        EXPECT_EQ(r.status, f.status) << f.name;
    }
}

TEST(Helpcheck, NamesTheTextAsGiven) {
    temp_dir dir;
    std::filesystem::create_directory(dir.path("sub"));
    dir.write("sub/help.txt", "^9999\n!Next\n130\nNext\n#\n");
    ASSERT_EQ(run_program(dir, MKINDEX_PATH, "sub/help.txt\nsub/help.idx\n").status, 0);
    run_result r = helpcheck(dir, {"sub/help"});
    EXPECT_EQ(r.out, "sub/help.txt:3: link \"Next\" leads to node 130, which is not in the index\n");
    EXPECT_EQ(r.status, 1);
}

struct failure {
    const char* name;
    std::vector<std::string> args;
    std::string err;
};

TEST(Helpcheck, UsageAndFileErrorsGiveStatus2) {
    // The first two lines of a longer usage text. It also tells the two kinds of failure apart: an
    // expected message that holds it is compared as a beginning, the others in full.
    const std::string usage = std::string("Usage: helpcheck NAME\n") +
                              "Checks the help text NAME.txt and its index NAME.idx as the viewer reads them,\n";
    const std::vector<failure> failures = {
        {"no name", {}, "helpcheck: no help named\n" + usage},
        {"two names", {"help", "more"}, "helpcheck: one help at a time: more\n" + usage},
        {"empty name", {""}, "helpcheck: no help named\n" + usage},
        {"unknown option", {"-v"}, "helpcheck: unknown option -v\n" + usage},
        {"no text", {"none"}, "helpcheck: cannot open \"none.txt\": No such file or directory\n"},
        {"no index", {"lonely"}, "helpcheck: cannot open \"lonely.idx\": No such file or directory\n"},
        {"text that is a folder", {"folder"}, "helpcheck: \"folder.txt\" is not a regular file\n"},
    };
    for (const failure& f : failures) {
        temp_dir dir;
        // The same three entries are made for each case: lonely.txt has no index, folder.txt is a
        // directory, and folder.idx exists so that the text is the one thing wrong with that name.
        dir.write("lonely.txt", "^9999\n#\n");
        std::filesystem::create_directory(dir.path("folder.txt"));
        dir.write("folder.idx", "end of index\n");
        run_result r = helpcheck(dir, f.args);
        EXPECT_EQ(r.status, 2) << f.name;
        EXPECT_EQ(r.out, "") << f.name;
        // A usage error goes on with the rest of the usage; a file error is one line.
        if (f.err.find(usage) != std::string::npos) {
            EXPECT_EQ(r.err.substr(0, f.err.size()), f.err) << f.name;
        } else {
            EXPECT_EQ(r.err, f.err) << f.name;
        }
    }
}

} // namespace

namespace {

TEST(Helpcheck, CommandLine) {
    struct command_case {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string out;
    };
    const std::string report = "sub/help.txt:3: link \"Next\" leads to node 130, which is not in the index\n";
    // With sub/help.idx the extension stays, so the name means a text sub/help.idx.txt, which does
    // not exist: status 2 and no report. "<usage>" is a marker for the comparison below, not
    // output.
    const std::vector<command_case> cases = {
        {"NAME", {"sub/help"}, 1, report},
        {"NAME.txt is NAME", {"sub/help.txt"}, 1, report},
        {"only .txt is taken off", {"sub/help.idx"}, 2, ""},
        {"--help", {"--help"}, 0, "<usage>"},
        {"--help after a name", {"sub/help", "--help"}, 0, "<usage>"},
        {"--version", {"--version"}, 0, "helpcheck " VORBIX_VERSION "\n"},
    };
    for (const command_case& c : cases) {
        temp_dir dir;
        std::filesystem::create_directory(dir.path("sub"));
        // The same faulty help for all cases: a name that is understood gives status 1 and the one
        // report, while status 0 for --help and --version shows that they did not check it.
        dir.write("sub/help.txt", "^9999\n!Next\n130\nNext\n#\n");
        ASSERT_EQ(run_program(dir, MKINDEX_PATH, "", {"sub/help.txt"}).status, 0);
        run_result r = helpcheck(dir, c.args);
        EXPECT_EQ(r.status, c.status) << c.name;
        if (c.out == "<usage>") {
            EXPECT_EQ(r.out.rfind("Usage: helpcheck NAME\n", 0), 0u) << c.name << ": " << r.out;
        } else {
            EXPECT_EQ(r.out, c.out) << c.name;
        }
    }
}

// Labels, file names and index names reach the report with their control bytes escaped: a
// label holding an OSC sequence must not write the terminal's clipboard or set its title.
TEST(Helpcheck, HostileLabelsAndNamesAreShownEscaped) {
    // Both sequences start with ESC (0x1b) and end with BEL (0x07), the two bytes the report has
    // to spell out; what stands between them is printable and stays as it is.
    const std::string clipboard = "\x1b]52;c;aGk=\x07";
    const std::string title = "\x1b]0;owned\x07";
    struct hostile {
        const char* name;
        std::string base;
        std::string text;  // none when empty
        std::string index; // "" as mkindex writes it; "-" none
        std::string shown; // part of the report
    };
    // The literals with C1 bytes are split because a hexadecimal escape goes on through all hex
    // digits after it: 0x9d followed by the digit 0 would be read as one escape. 0x9d and 0x9c
    // stand alone, while 0xc2 0x9b is the UTF-8 form of a control, and both of its bytes are
    // escaped.
    const std::vector<hostile> cases = {
        {"label writing the clipboard", "help", "^9999\n!" + clipboard + "\n130\nnothing\n#\n", "",
         "help.txt:2: label \"\\x1b]52;c;aGk=\\x07\" is not found"},
        {"label in C1 form, raw and in UTF-8", "help",
         "^9999\n!\x9d"
         "0;t\x9c\xc2\x9b"
         "2J\n130\nnothing\n#\n",
         "", "label \"\\x9d0;t\\x9c\\xc2\\x9b2J\""},
        {"label setting the title, found", "help", "^9999\n!" + title + "\n130\nsee " + title + "\n#\n", "",
         "link \"\\x1b]0;owned\\x07\" leads to node 130"},
        {"text named with an OSC sequence", title, "^9999\n!Next\n130\nNext\n#\n", "",
         "\\x1b]0;owned\\x07.txt:3: link"},
        {"stale index named so", title, "^9999\n#\n", "junk\n", "\\x1b]0;owned\\x07.idx is stale"},
        {"index missing, named so", clipboard, "^9999\n#\n", "-", "cannot open \"\\x1b]52;c;aGk=\\x07.idx\""},
        {"unknown option", "-" + title, "", "-", "unknown option -\\x1b]0;owned\\x07"},
    };
    for (const hostile& c : cases) {
        temp_dir dir;
        if (!c.text.empty())
            dir.write(c.base + ".txt", c.text);
        if (c.index.empty()) {
            ASSERT_EQ(run_program(dir, MKINDEX_PATH, "", {c.base + ".txt"}).status, 0) << c.name;
        } else if (c.index != "-") {
            dir.write(c.base + ".idx", c.index);
        }
        run_result r = helpcheck(dir, {c.base});
        // Reports go to standard output and errors to standard error, so both are searched
        // together. Finding no control byte is not enough on its own, since leaving the name out
        // would pass too; the next check asks for its escaped form.
        EXPECT_EQ(first_control(r.out + r.err), "") << c.name << ": " << r.out << r.err;
        EXPECT_NE((r.out + r.err).find(c.shown), std::string::npos) << c.name << ": " << r.out << r.err;
    }
}

} // namespace
