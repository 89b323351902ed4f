/*
 * Checks the shipped help text and its index against each other and against the viewer's limits.
 * Two routes lead to a node. The fixture opens both files and read() takes a node number through
 * the index to a filled help_node, as the library sees it. index_entries() and raw_node() parse
 * the same files as plain bytes, so limits are measured on what the files hold rather than on what
 * the reader kept. Tests that cover all nodes walk index_entries() and name the node in their
 * failure messages.
 */
#include "support/run.h"
#include "support/tempdir.h"
#include "viewer/helpfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string text_path = std::string(HELP_DIR) + "/vorbix.txt";
const std::string index_path = std::string(HELP_DIR) + "/vorbix.idx";

// Binary mode keeps line ends as they are stored, which the byte-for-byte comparisons and the
// positions used by raw_node() depend on. A file that can't be opened gives an empty string.
std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Cells a line shows: a tilde shows nothing, a bar and its attribute byte nothing, a
// backslash and its character one cell.
int shown_cells(const std::string& text) {
    // For the seven characters ~|Ab\~c the tilde adds nothing, the bar takes the A with it, b is
    // one cell, the backslash and second tilde are one, and c is one: 3 cells.
    int cells = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '~')
            continue;
        if (text[i] == '|') {
            ++i;
            continue;
        }
        if (text[i] == '\\')
            ++i;
        ++cells;
    }
    return cells;
}

bool has_markup(const std::string& text) { return text.find_first_of("~|\\") != std::string::npos; }

// The index as the viewer takes it: the first entry of each node.
std::map<std::uint16_t, std::int32_t> index_entries() {
    std::map<std::uint16_t, std::int32_t> entries;
    std::istringstream in(file_bytes(index_path));
    unsigned node = 0;
    long position = 0;
    // Lines that don't hold two numbers around a comma are skipped. emplace() leaves an existing
    // key alone, which is what makes the first entry win.
    for (std::string line; std::getline(in, line);)
        if (std::sscanf(line.c_str(), "%u,%ld", &node, &position) == 2)
            entries.emplace(static_cast<std::uint16_t>(node), static_cast<std::int32_t>(position));
    return entries;
}

// The raw lines of the node at `position`, from its header to its terminator (excluded).
std::vector<std::string> raw_node(const std::string& text, std::int32_t position, bool* ended) {
    std::vector<std::string> lines;
    // The position is a byte offset into the whole text. One past its end makes substr() throw
    // std::out_of_range.
    std::istringstream in(text.substr(static_cast<std::size_t>(position)));
    *ended = false;
    // The terminator must be the whole line, so a text line that merely begins with # stays in the
    // node. If the text runs out first, *ended stays false and the lines up to the end are
    // returned.
    for (std::string line; std::getline(in, line);) {
        if (line == "#") {
            *ended = true;
            break;
        }
        lines.push_back(line);
    }
    return lines;
}

class BundledHelp : public ::testing::Test {
protected:
    void SetUp() override {
        text = help_openfile(text_path.c_str());
        index = help_openfile(index_path.c_str());
        // A fatal failure here skips the test body, but TearDown() still runs, possibly with one
        // file open and the other null; hence its null checks.
        ASSERT_NE(text, nullptr);
        ASSERT_NE(index, nullptr);
    }
    void TearDown() override {
        if (text != nullptr)
            std::fclose(text);
        if (index != nullptr)
            std::fclose(index);
    }
    help_node read(std::uint16_t node) {
        help_node result;
        help_readnode(text, help_findnode(index, node), &result);
        return result;
    }
    std::FILE* text = nullptr;
    std::FILE* index = nullptr;
};

TEST_F(BundledHelp, IndexIsWhatMkindexWrites) {
    temp_dir dir;
    // The two lines handed to the program name the text to index and the file to write. The output
    // name is relative and is read back from the temporary directory, so the bundled index is not
    // overwritten. A change to the text that moves a node fails here until the index is
    // regenerated.
    run_result r = run_program(dir, MKINDEX_PATH, text_path + "\nvorbix.idx\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.read("vorbix.idx"), file_bytes(index_path));
}

TEST(DemoHelp, IndexIsWhatMkindexWrites) {
    const std::string demo_text = std::string(DEMO_HELP_DIR) + "/dialogdemo.txt";
    temp_dir dir;
    run_result r = run_program(dir, MKINDEX_PATH, demo_text + "\ndialogdemo.idx\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.read("dialogdemo.idx"), file_bytes(std::string(DEMO_HELP_DIR) + "/dialogdemo.idx"));
}

TEST_F(BundledHelp, HasTheViewersNodesAndEightMore) {
    auto entries = index_entries();
    for (std::uint16_t node : {9999, 11000, 12000})
        EXPECT_EQ(entries.count(node), 1u) << node;
    // The three nodes above and eight more make 11. As a lower bound it lets nodes be added
    // without a change here.
    EXPECT_GE(entries.size(), 11u);
}

// Every link leads to an indexed node that is not a command, and its button lies on its
// label: found in the text, inside the 60 columns, with no markup before it on the line.
TEST_F(BundledHelp, EveryLinkLeadsToANodeFromItsLabel) {
    for (auto [number, position] : index_entries()) {
        help_node node = read(number);
        for (int i = 0; i < node.link_count; ++i) {
            const help_link& link = node.links[i];
            std::string where = std::to_string(number) + " link " + link.label;
            EXPECT_GE(help_findnode(index, link.target), 0) << where << " -> " << link.target;
            EXPECT_GT(link.target, 5) << where;
            // Rows and columns count from 1, and row 0 means the label was not found. Going on
            // would index lines[-1].
            if (link.row == 0) {
                ADD_FAILURE() << where << ": label not in the text";
                continue;
            }
            // With no markup before the label, its byte offset equals its screen column less one.
            // A label in column 1 has an empty prefix and passes.
            std::string line = node.lines[link.row - 1];
            EXPECT_FALSE(has_markup(line.substr(0, static_cast<std::size_t>(link.column - 1)))) << where;
            EXPECT_FALSE(has_markup(link.label)) << where;
            // The last cell is column + cells - 1: a 10-cell label in column 51 ends in column 60
            // and just fits.
            EXPECT_LE(link.column + shown_cells(link.label) - 1, HELP_TEXT_COLUMNS) << where;
        }
    }
}

// Hyphens are not word characters: a label Tab found in Shift-Tab passes the word test but still
// adds to the count of occurrences.
bool is_word_character(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The button goes on the first occurrence of the label, so the author's word must be the only
// one: a label standing twice, or inside a longer word, puts the button somewhere unmeant.
// Buttons on one row must not cover each other either.
TEST_F(BundledHelp, EveryLabelStandsOnceAsAWord) {
    for (auto [number, position] : index_entries()) {
        help_node node = read(number);
        for (int i = 0; i < node.link_count; ++i) {
            const help_link& link = node.links[i];
            std::string label = link.label;
            std::string where = std::to_string(number) + " link " + label;
            int count = 0;
            for (int r = 0; r < node.line_count; ++r) {
                std::string line = node.lines[r];
                // Starting again at p + 1 counts overlapping occurrences too: "aa" stands twice in
                // "aaa".
                for (std::size_t p = line.find(label); p != std::string::npos; p = line.find(label, p + 1)) {
                    ++count;
                    std::size_t end = p + label.size();
                    EXPECT_FALSE((p > 0 && is_word_character(line[p - 1])) ||
                                 (end < line.size() && is_word_character(line[end])))
                        << where << ": inside a longer word on row " << r + 1;
                }
            }
            // Demanding exactly one also catches a label that is missing from the text.
            EXPECT_EQ(count, 1) << where << ": stands " << count << " times";
            for (int j = 0; j < i; ++j) {
                const help_link& other = node.links[j];
                // Ends are exclusive. A 5-character label in column 5 ends at 10, so a neighbour
                // starting in column 10 is clear of it and one in column 9 overlaps. Labels that
                // weren't found have row 0 and are left out.
                int end = link.column + static_cast<int>(label.size());
                int other_end = other.column + static_cast<int>(std::strlen(other.label));
                EXPECT_FALSE(link.row != 0 && link.row == other.row && link.column < other_end && other.column < end)
                    << where << " covers " << other.label;
            }
        }
    }
}

// The Keys page lists every key of a page, and the search box's help is reached from it
// and from the help on the viewer.
TEST_F(BundledHelp, TheKeysPageNamesEveryKeyAndLeadsToSearching) {
    help_node keys = read(12000);
    std::string shown;
    // The newline between rows keeps a key name from matching across two of them.
    for (int r = 0; r < keys.line_count; ++r)
        shown += std::string(keys.lines[r]) + "\n";
    for (const char* key : {"Tab", "Shift-Tab", "Ctrl-Home", "Enter", "Space", "Alt-C", "Alt-P", "Esc", "Keypad -",
                            "Alt-Left", "Alt-Right", "/ or Alt-S", "Alt-T", "Alt-K", "F1"})
        EXPECT_NE(shown.find(key), std::string::npos) << key;
    for (std::uint16_t from : {12000, 11000}) {
        help_node node = read(from);
        // One link to 11100 among the node's links is enough.
        bool leads = false;
        for (int i = 0; i < node.link_count; ++i)
            leads = leads || node.links[i].target == 11100;
        EXPECT_TRUE(leads) << "node " << from << " has no link to the search help";
    }
}

TEST_F(BundledHelp, NoNodeBreaksALimit) {
    std::string bytes = file_bytes(text_path);
    for (auto [number, position] : index_entries()) {
        bool ended = false;
        std::vector<std::string> lines = raw_node(bytes, position, &ended);
        std::string where = "node " + std::to_string(number);
        EXPECT_TRUE(ended) << where << " has no terminator";
        ASSERT_FALSE(lines.empty()) << where;
        // rfind() with position 0 can match only at the start, so this is a prefix test: node
        // 11000 must open with ^11000.
        EXPECT_EQ(lines[0].rfind("^" + std::to_string(number), 0), 0u) << where;
        std::size_t first_text = 1;
        while (first_text < lines.size() && lines[first_text][0] == '!')
            first_text += 2;
        EXPECT_LE((first_text - 1) / 2, static_cast<std::size_t>(HELP_MAX_LINKS)) << where;
        // If the node ends after a link's first line, first_text is one past the size; the
        // unsigned difference wraps to a huge value and the check fails.
        EXPECT_LE(lines.size() - first_text, static_cast<std::size_t>(HELP_TEXT_ROWS)) << where;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The byte limit counts markup and covers header and link lines as well; the cell
            // limit below is for text lines alone.
            EXPECT_LE(lines[i].size(), 118u) << where << ": " << lines[i];
            if (i >= first_text) {
                EXPECT_LE(shown_cells(lines[i]), HELP_TEXT_COLUMNS) << where << ": " << lines[i];
            }
        }
    }
}

TEST_F(BundledHelp, EveryNodeCanBeReached) {
    auto entries = index_entries();
    // These three nodes are the starting points, taken as reached without a link.
    std::set<std::uint16_t> seen = {9999, 11000, 12000};
    std::vector<std::uint16_t> todo(seen.begin(), seen.end());
    while (!todo.empty()) {
        help_node node = read(todo.back());
        todo.pop_back();
        // A target is queued only when insert() finds it new, so nodes that link to each other
        // can't keep the loop going.
        for (int i = 0; i < node.link_count; ++i)
            if (seen.insert(node.links[i].target).second)
                todo.push_back(node.links[i].target);
    }
    for (auto [number, position] : entries)
        EXPECT_EQ(seen.count(number), 1u) << "node " << number << " is reached by no link";
}

} // namespace
