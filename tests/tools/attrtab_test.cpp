/*
 * Runs the attrtab program and checks the table it prints, record by record, and its handling of
 * arguments. The output is split into lines and parsed with a regular expression, whose fields are
 * compared with values worked out from the record's number: attribute n is background * 16 +
 * foreground, and its markup code is n + 32.
 */
#include "controls.h"
#include "support/run.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// In the order of the colour numbers: a name's index is its foreground or background value, which
// the comparisons with n % 16 and n / 16 depend on.
const std::array<std::string, 16> colours = {
    "black",     "blue",       "green",       "cyan",       "red",       "magenta",       "brown",  "light grey",
    "dark grey", "light blue", "light green", "light cyan", "light red", "light magenta", "yellow", "white",
};

std::vector<std::string> attrtab_lines() {
    temp_dir dir;
    run_result r = run_program(dir, ATTRTAB_PATH, "");
    // EXPECT, because ASSERT can stand only in a function that returns void. Callers assert the
    // line count before they index the lines.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

int colour_index(const std::string& name) {
    for (std::size_t i = 0; i < colours.size(); ++i)
        if (colours[i] == name)
            return static_cast<int>(i);
    return -1;
}

TEST(Attrtab, KnownRecords) {
    std::vector<std::string> lines = attrtab_lines();
    ASSERT_EQ(lines.size(), 256u);
    EXPECT_EQ(lines[0], "black on black                  attribute   0  markup  32  type \"| \"");
    EXPECT_EQ(lines[17], "blue on blue                    attribute  17  markup  49  type \"|1\"");
    // White on green is 2 * 16 + 15 = 47, code 79, the letter O. The last record's code, 287, does
    // not fit a byte and leaves 287 - 256 = 31, which is 0x1f.
    EXPECT_EQ(lines[47], "white on green                  attribute  47  markup  79  type \"|O\"");
    EXPECT_EQ(lines[255], "white on white                  attribute 255  markup 287  byte 0x1f");
}

// Every record names its own colours, grouped by background with the foreground fastest,
// and shows exactly the byte that selects its attribute after a vertical bar.
TEST(Attrtab, EveryRecordAgreesWithItsAttribute) {
    std::vector<std::string> lines = attrtab_lines();
    ASSERT_EQ(lines.size(), 256u);
    // The raw string needs its own delimiter, as the pattern itself holds a parenthesis followed
    // by a quote. Group 6 matches for a typed character, group 7 for a byte in hexadecimal.
    const std::regex record(
        R"re(^(.+?) on (.+?) +attribute +(\d+)  markup +(\d+)  (type "\|(.)"|byte 0x([0-9a-f]{2}))$)re");
    for (int n = 0; n < 256; ++n) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[n], m, record)) << "record " << n << ": " << lines[n];
        EXPECT_EQ(colour_index(m[1]), n % 16) << lines[n];
        EXPECT_EQ(colour_index(m[2]), n / 16) << lines[n];
        EXPECT_EQ(std::stoi(m[3]), n) << lines[n];
        int markup = std::stoi(m[4]);
        EXPECT_EQ(markup, n + 32) << lines[n];
        if (m[6].matched) {
            EXPECT_EQ(static_cast<unsigned char>(m[6].str()[0]), markup) << lines[n];
        } else {
            EXPECT_EQ(std::stoi(m[7], nullptr, 16), markup % 256) << lines[n];
        }
        // Code 126 (record 94) is the last one typed; from 127, which is DEL, the byte is given in
        // hexadecimal.
        EXPECT_EQ(m[6].matched, markup <= 126) << lines[n];
    }
}

// Two options; any other argument is refused, shown with its control bytes escaped, and no
// table is printed.
TEST(Attrtab, CommandLine) {
    struct command_case {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string out; // all of standard output, or its first line when it ends in "..."
        std::string err; // the first line of standard error
    };
    const std::vector<command_case> cases = {
        {"--help", {"--help"}, 0, "Usage: attrtab\n...", ""},
        {"--version", {"--version"}, 0, "attrtab " VORBIX_VERSION "\n", ""},
        {"--help after another argument", {"x", "--help"}, 0, "Usage: attrtab\n...", ""},
        {"an unknown option", {"-x"}, 2, "", "attrtab: unknown option -x"},
        {"a word", {"blue"}, 2, "", "attrtab: takes no arguments: blue"},
        {"a title-setting argument", {"\x1b]0;owned\x07"}, 2, "", "attrtab: takes no arguments: \\x1b]0;owned\\x07"},
    };
    for (const command_case& c : cases) {
        temp_dir dir;
        run_result r = run_program(dir, ATTRTAB_PATH, "", c.args);
        EXPECT_EQ(r.status, c.status) << c.name;
        // Without its dots the text is compared as a beginning: rfind at position 0 can match only
        // at the start.
        if (c.out.size() > 3 && c.out.substr(c.out.size() - 3) == "...") {
            EXPECT_EQ(r.out.rfind(c.out.substr(0, c.out.size() - 3), 0), 0u) << c.name << ": " << r.out;
        } else {
            EXPECT_EQ(r.out, c.out) << c.name;
        }
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.err) << c.name;
        if (c.status == 2) {
            EXPECT_NE(r.err.find("Usage: attrtab\n"), std::string::npos) << c.name << ": the usage follows";
        }
        EXPECT_EQ(first_control(r.out + r.err), "") << c.name;
    }
}

} // namespace
