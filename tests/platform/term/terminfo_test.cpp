/*
 * Follows a terminal description from compiled bytes to the options the backend runs with. Bytes
 * are parsed into term_caps, a terminal name becomes a list of candidate paths, the first path
 * that loads supplies the caps, and term_choose turns TERM and the caps into term_options or an
 * error. The parsing and choosing tests build their input in memory, so they do not depend on what
 * is installed. The last test reads the machine's own entries and compares them with what infocmp
 * prints.
 */
#include "platform/term/term.h"
#include "platform/term/tty.h"
#include "support/tempdir.h"
#include "terminfo_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

// One description and the caps it must parse to. Where want stops early, the remaining term_caps
// members are compared at their defaults.
struct parse_row {
    const char* name;
    entry_parts parts;
    term_caps want;
};

std::string printable(const std::string& bytes) {
    std::string out;
    for (const char c : bytes) {
        out += c == '\x1b' ? std::string("\\e") : std::string(1, c);
    }
    return out;
}

TEST(Terminfo, ParsesWhatTheBackendUses) {
    const std::string smcup = "\x1b[?1049h\x1b[22;0;0t";
    const std::string rmcup = "\x1b[?1049l\x1b[23;0;0t";
    // Absence has fixed values: an empty string, false, or -1 for colours, and a cancelled number
    // (-2) parses to -1 too. The two screen strings stand or fall together: TI_SMCUP without
    // TI_RMCUP, or a TI_SMCUP of 100 characters beside a good TI_RMCUP, leaves both empty. Setting
    // flag TI_BCE - 1 in place of TI_BCE catches a reader that is off by one in the flags.
    const std::vector<parse_row> rows = {
        {"xterm-like, 32-bit numbers",
         {true, colours(256), {{TI_HPA, "\x1b[%i%p1%dG"}, {TI_CUP, xterm_cup}, {TI_SMCUP, smcup}, {TI_RMCUP, rmcup}}},
         {xterm_cup, true, smcup, rmcup, 256}},
        {"xterm-like, 16-bit numbers",
         {false, colours(256), {{TI_HPA, "\x1b[%i%p1%dG"}, {TI_CUP, xterm_cup}, {TI_SMCUP, smcup}, {TI_RMCUP, rmcup}}},
         {xterm_cup, true, smcup, rmcup, 256}},
        {"Linux console: no alternate screen",
         {false, colours(8), {{TI_HPA, "\x1b[%i%p1%dG"}, {TI_CUP, xterm_cup}}},
         {xterm_cup, true, "", "", 8}},
        {"dumb: nothing", {false, {80}, {}, 2}, {"", false, "", "", -1}},
        {"padding is no output",
         {false, {}, {{TI_CUP, "\x1b[%i%p1%d;%p2%dH$<5>"}, {TI_SMCUP, "\x1b[?47h$<2*/>"}}},
         {xterm_cup, false, "", "", -1}},
        {"a screen that cannot be left is not entered",
         {false, {}, {{TI_CUP, xterm_cup}, {TI_SMCUP, smcup}}},
         {xterm_cup, false, "", "", -1}},
        {"cancelled capabilities are absent",
         {false, colours(-2), {{TI_CUP, xterm_cup}, {TI_HPA, ""}, {TI_SMCUP, ""}}},
         {xterm_cup, false, "", "", -1}},
        {"an alternate screen string no terminal sends",
         {false, {}, {{TI_CUP, xterm_cup}, {TI_SMCUP, std::string(100, 'x')}, {TI_RMCUP, rmcup}}},
         {xterm_cup, false, "", "", -1}},
        {"fewer strings than the backend looks at",
         {false, colours(8), {{TI_CUP, xterm_cup}}, 11},
         {xterm_cup, false, "", "", 8}},
        {"erases in colour and repeats",
         {false, colours(256), {{TI_CUP, xterm_cup}, {TI_REP, ansi_rep}}, 122, {0, TI_BCE}},
         {xterm_cup, false, "", "", 256, true, true}},
        {"a repeat of another form is not used",
         {false, colours(256), {{TI_CUP, xterm_cup}, {TI_REP, "%p1%c\x1b[%p2%dz"}}, 122, {TI_BCE - 1}},
         {xterm_cup, false, "", "", 256, false, false}},
    };
    for (const parse_row& row : rows) {
        term_caps caps;
        ASSERT_TRUE(term_parse_terminfo(compiled(row.parts), &caps)) << row.name;
        EXPECT_EQ(printable(caps.cursor_address), printable(row.want.cursor_address)) << row.name;
        EXPECT_EQ(caps.column_address, row.want.column_address) << row.name;
        EXPECT_EQ(printable(caps.enter_screen), printable(row.want.enter_screen)) << row.name;
        EXPECT_EQ(printable(caps.leave_screen), printable(row.want.leave_screen)) << row.name;
        EXPECT_EQ(caps.colours, row.want.colours) << row.name;
        EXPECT_EQ(caps.back_colour_erase, row.want.back_colour_erase) << row.name;
        EXPECT_EQ(caps.repeat, row.want.repeat) << row.name;
    }
}

// Broken files are refused whole, never read past their end.
TEST(Terminfo, BrokenEntriesAreRefused) {
    const std::string good = compiled({true, colours(256), {{TI_CUP, xterm_cup}, {TI_SMCUP, "a"}, {TI_RMCUP, "b"}}});
    term_caps caps;
    ASSERT_TRUE(term_parse_terminfo(good, &caps));
    for (std::size_t n = 0; n < good.size(); ++n) {
        EXPECT_FALSE(term_parse_terminfo(good.substr(0, n), &caps)) << "cut to " << n << " bytes";
    }
    // Any byte changed to anything: a parse that succeeds still only gives what is inside.
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (const char value : {'\x00', '\x01', '\x7F', '\x80', '\xFF'}) {
            std::string changed = good;
            changed[at] = value;
            term_caps mutated;
            if (term_parse_terminfo(changed, &mutated)) {
                // Success is allowed, as an entry with one letter of a string changed is still
                // valid. The strings must then fit in the file, and none may hold a NUL, since a
                // NUL ends a string.
                EXPECT_LE(mutated.cursor_address.size() + mutated.enter_screen.size(), changed.size()) << at;
                EXPECT_EQ(mutated.cursor_address.find('\0'), std::string::npos) << at;
            }
        }
    }
    std::string bad_magic = good;
    // The magic number is stored low byte first. That byte is 0x1A for 16-bit numbers and 0x1E for
    // 32-bit ones, so 0x1B fits neither.
    bad_magic[0] = 0x1B;
    EXPECT_FALSE(term_parse_terminfo(bad_magic, &caps));
    std::string negative_count = good;
    // The header is six little-endian 16-bit values, and the number count is the fourth, in bytes
    // 6 and 7. A count of 14 (0x000E) would become 0x800E, or -32754 as a signed value.
    negative_count[7] = '\x80'; // the number count's high byte
    EXPECT_FALSE(term_parse_terminfo(negative_count, &caps));
    std::string unterminated = good;
    unterminated.back() = 'b'; // the last string loses its NUL
    EXPECT_FALSE(term_parse_terminfo(unterminated, &caps));
    std::string offset_past_table = compiled({false, {}, {{TI_CUP, xterm_cup}}});
    // Counts back from the end: past the single string and its NUL to the start of the string
    // table, past 41 two-byte offsets to the start of the offset table, then forward to the low
    // byte of the TI_CUP offset. The offset becomes 127, beyond a table that holds just that one
    // string.
    offset_past_table[offset_past_table.size() - xterm_cup.size() - 1 - 41 * 2 + TI_CUP * 2] = 0x7F;
    EXPECT_FALSE(term_parse_terminfo(offset_past_table, &caps));
}

// Each directory gives two paths, one under the first letter of the name and one under its code in
// hex: x is 0x78. The empty item in /a::/b stands for /usr/share/terminfo, and as duplicates are
// kept, that directory comes again at the end. With nothing set, three system directories remain,
// hence 6 paths.
TEST(Terminfo, SearchOrder) {
    const std::vector<std::string> want = {
        "/ti/x/xterm",
        "/ti/78/xterm",
        "/home/u/.terminfo/x/xterm",
        "/home/u/.terminfo/78/xterm",
        "/a/x/xterm",
        "/a/78/xterm",
        "/usr/share/terminfo/x/xterm",
        "/usr/share/terminfo/78/xterm",
        "/b/x/xterm",
        "/b/78/xterm",
        "/etc/terminfo/x/xterm",
        "/etc/terminfo/78/xterm",
        "/lib/terminfo/x/xterm",
        "/lib/terminfo/78/xterm",
        "/usr/share/terminfo/x/xterm",
        "/usr/share/terminfo/78/xterm",
    };
    EXPECT_EQ(term_terminfo_paths("xterm", "/ti", "/home/u", "/a::/b"), want);
    EXPECT_EQ(term_terminfo_paths("xterm", nullptr, nullptr, nullptr).size(), 6u);
    // The name becomes the last component of a path, so one that is empty, holds a slash or is ..
    // gives no paths instead of leading elsewhere.
    for (const char* name : {"", "../../etc/passwd", "a/b", ".."}) {
        EXPECT_TRUE(term_terminfo_paths(name, "/ti", "/home/u", "/a").empty()) << name;
    }
}

// The first three directories hold a FIFO, a directory and a text file where the entry should be,
// and each must be passed over without ending the search. Opening a FIFO for reading normally
// blocks until a writer comes, so a loader that waited would hang here. The entry in two lies
// under 74, the hex code of t, and its 8 colours tell it from the later one with 256.
TEST(Terminfo, TheFirstEntryThatParsesIsTaken) {
    temp_dir dir;
    std::filesystem::create_directories(dir.path("fifo/t"));
    std::filesystem::create_directories(dir.path("folder/t/test"));
    std::filesystem::create_directories(dir.path("one/t"));
    std::filesystem::create_directories(dir.path("two/74"));
    std::filesystem::create_directories(dir.path("three/t"));
    ASSERT_EQ(mkfifo(dir.path("fifo/t/test").c_str(), 0600), 0); // never waited on
    dir.write("one/t/test", "not an entry");
    dir.write("two/74/test", compiled({false, colours(8), {{TI_CUP, xterm_cup}}}));
    dir.write("three/t/test", compiled({false, colours(256), {{TI_CUP, xterm_cup}}}));
    const std::string dirs = dir.path("fifo") + ":" + dir.path("folder") + ":" + dir.path("one") + ":" +
                             dir.path("two") + ":" + dir.path("three");
    term_caps caps;
    ASSERT_TRUE(tty_load_terminfo(term_terminfo_paths("test", nullptr, nullptr, dirs.c_str()), &caps));
    EXPECT_EQ(caps.colours, 8);
    EXPECT_FALSE(tty_load_terminfo(term_terminfo_paths("none-such", nullptr, nullptr, dirs.c_str()), &caps));
}

// A null term is an unset TERM, an empty entry means no description was found, and want counts
// just where error is null.
struct choose_row {
    const char* name;
    const char* term;
    std::optional<term_caps> entry;
    const char* error; // part of the message; null: the programs run
    term_options want;
};

TEST(Terminfo, WhatEachTerminalGets) {
    const term_caps xterm{xterm_cup, true, "\x1b[?1049h\x1b[22;0;0t", "\x1b[?1049l\x1b[23;0;0t", 256, true, true};
    const term_caps tmux{xterm_cup, true, "\x1b[?1049h", "\x1b[?1049l", 256, false, false};
    const term_caps linux_console{xterm_cup, true, "", "", 8, true, false};
    const term_caps vt100{xterm_cup, false, "", "", -1};
    // This form sends row and column as single characters with 32 added, so row 5 goes out as %
    // (37), where ANSI sends decimal digits.
    const term_caps vt52{"\x1bY%p1%' '%+%c%p2%' '%+%c", false, "", "", -1};
    const term_caps printer{"", false, "", "", -1};
    // A name without an entry is accepted with the default options, but dumb is refused even then.
    // Where an entry is accepted, the options follow its caps: 8 colours or none give bright =
    // false, and no column address gives column_moves = false. Fields a row does not name are
    // compared at their term_options defaults.
    const std::vector<choose_row> rows = {
        {"TERM unset", nullptr, std::nullopt, "TERM is not set", {}},
        {"TERM empty", "", std::nullopt, "TERM is not set", {}},
        {"dumb, no entry found", "dumb", std::nullopt, "TERM=dumb) cannot move the cursor", {}},
        {"an entry without cursor addressing", "printer", printer, "TERM=printer) cannot move the cursor", {}},
        {"cursor addressing that is not ANSI", "vt52", vt52, "TERM=vt52) does not move the cursor by ANSI", {}},
        {"no entry found: the xterm family", "xterm-kitty", std::nullopt, nullptr, {}},
        {"xterm-256color",
         "xterm-256color",
         xterm,
         nullptr,
         {.repeat = true, .enter_screen = xterm.enter_screen, .leave_screen = xterm.leave_screen}},
        {"tmux-256color: no erase in colour",
         "tmux-256color",
         tmux,
         nullptr,
         {.erase_in_colour = false, .enter_screen = tmux.enter_screen, .leave_screen = tmux.leave_screen}},
        {"linux", "linux", linux_console, nullptr, {.bright = false, .enter_screen = "", .leave_screen = ""}},
        {"vt100",
         "vt100",
         vt100,
         nullptr,
         {.bright = false, .column_moves = false, .erase_in_colour = false, .enter_screen = "", .leave_screen = ""}},
    };
    for (const choose_row& row : rows) {
        term_options options;
        std::string error;
        const bool ok = term_choose(row.term, row.entry ? &*row.entry : nullptr, &options, &error);
        EXPECT_EQ(ok, row.error == nullptr) << row.name << ": " << error;
        if (!ok) {
            EXPECT_NE(error.find(row.error), std::string::npos) << row.name << ": " << error;
            continue;
        }
        EXPECT_EQ(options.bright, row.want.bright) << row.name;
        EXPECT_EQ(options.column_moves, row.want.column_moves) << row.name;
        EXPECT_EQ(options.erase_in_colour, row.want.erase_in_colour) << row.name;
        EXPECT_EQ(options.repeat, row.want.repeat) << row.name;
        EXPECT_EQ(printable(options.enter_screen), printable(row.want.enter_screen)) << row.name;
        EXPECT_EQ(printable(options.leave_screen), printable(row.want.leave_screen)) << row.name;
    }
}

// infocmp's escapes (\E, ^X, \\, \, and octal) back to bytes, padding left out.
std::string unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '^' && i + 1 < text.size()) {
            // Keeps the low five bits: ^O is 0x4F, which becomes 0x0F.
            out.push_back(static_cast<char>(text[++i] & 0x1F));
        } else if (c == '\\' && i + 1 < text.size()) {
            const char e = text[++i];
            if (e == 'E' || e == 'e') {
                out.push_back('\x1b');
            } else if (e >= '0' && e <= '7') {
                int value = 0;
                for (int k = 0; k < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++k, ++i) {
                    value = value * 8 + (text[i] - '0');
                }
                // The digit loop stops one past the last digit and the outer loop adds one more,
                // so without this step the next character would be lost.
                --i;
                // Terminfo strings end at a NUL, so a zero is stored as 0x80 instead.
                out.push_back(static_cast<char>(value == 0 ? 0x80 : value));
            } else {
                out.push_back(e);
            }
        } else if (c == '$' && i + 1 < text.size() && text[i + 1] == '<') {
            i = text.find('>', i);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// The entries the backend was shaped by, read here and by infocmp; skipped where the
// machine has no infocmp or no such entry.
TEST(Terminfo, AgreesWithInfocmpOnTheMachinesEntries) {
    int compared = 0;
    for (const char* name : {"linux", "screen", "tmux-256color", "xterm-256color", "vt100", "dumb"}) {
        std::string found;
        for (const std::string& path : term_terminfo_paths(name, nullptr, nullptr, nullptr)) {
            if (found.empty() && std::filesystem::exists(path)) {
                found = path;
            }
        }
        if (found.empty()) {
            continue;
        }
        // Drops the file name and the letter or hex directory, so /usr/share/terminfo/x/xterm
        // gives /usr/share/terminfo. With -A, infocmp reads that same database.
        const std::string database = std::filesystem::path(found).parent_path().parent_path().string();
        // With -1 each capability is on a line of its own behind a tab, which the lookups below
        // search for.
        const std::string command = "infocmp -1 -A '" + database + "' " + name + " 2>/dev/null";
        std::FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            continue;
        }
        std::string listing;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            listing.append(buffer, n);
        }
        // A machine without infocmp ends up here too: the shell starts, fails to find the command
        // and exits with a non-zero status.
        if (pclose(pipe) != 0 || listing.empty()) {
            continue;
        }
        // Gives an empty string for an absent capability, as term_caps does. The tab and = around
        // the name keep it from matching part of a longer one.
        const auto value = [&](const std::string& cap) -> std::string {
            const std::size_t at = listing.find("\t" + cap + "=");
            if (at == std::string::npos) {
                return "";
            }
            const std::size_t start = at + cap.size() + 2;
            std::size_t end = start;
            while (end < listing.size() && !(listing[end] == ',' && listing[end - 1] != '\\')) {
                ++end;
            }
            return unescaped(listing.substr(start, end - start));
        };
        const std::size_t colors_at = listing.find("\tcolors#");
        // The 8 is the length of the text searched for. Base 0 lets stoi read 0x100 as well as
        // 256, and -1 is the parser's value for an absent number.
        const int colors = colors_at == std::string::npos ? -1 : std::stoi(listing.substr(colors_at + 8), nullptr, 0);
        term_caps caps;
        ASSERT_TRUE(tty_load_terminfo({found}, &caps)) << name;
        EXPECT_EQ(printable(caps.cursor_address), printable(value("cup"))) << name;
        EXPECT_EQ(caps.column_address, !value("hpa").empty()) << name;
        EXPECT_EQ(printable(caps.enter_screen), printable(value("smcup"))) << name;
        EXPECT_EQ(printable(caps.leave_screen), printable(value("rmcup"))) << name;
        EXPECT_EQ(caps.colours, colors) << name;
        EXPECT_EQ(caps.back_colour_erase, listing.find("\tbce,") != std::string::npos) << name;
        // Just one form counts as repeat: print the character, then ask for one fewer repeats.
        // Five copies of x are x followed by ESC [ 4 b. An entry with another rep string must give
        // false.
        EXPECT_EQ(caps.repeat, value("rep") == unescaped("%p1%c\\E[%p2%{1}%-%db")) << name;
        ++compared;
    }
    if (compared == 0) {
        GTEST_SKIP() << "no infocmp or none of the entries on this machine";
    }
}

} // namespace
