#include "support/run.h"
#include "support/tempdir.h"
#include "viewer/helpfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

const std::string text_path = std::string(HELP_DIR) + "/vorbix.txt";
const std::string index_path = std::string(HELP_DIR) + "/vorbix.idx";

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Cells a line shows: a tilde shows nothing, a bar and its attribute byte nothing, a
// backslash and its character one cell.
int shown_cells(const std::string& text) {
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
    for (std::string line; std::getline(in, line);)
        if (std::sscanf(line.c_str(), "%u,%ld", &node, &position) == 2)
            entries.emplace(static_cast<std::uint16_t>(node), static_cast<std::int32_t>(position));
    return entries;
}

class BundledHelp : public ::testing::Test {
protected:
    void SetUp() override {
        text = help_openfile(text_path.c_str());
        index = help_openfile(index_path.c_str());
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

// Links, labels, limits, markup, duplicate numbers, the index and the nodes no link reaches.
TEST(BundledHelpcheck, FindsNothing) {
    temp_dir dir;
    run_result r = run_program(dir, HELPCHECK_PATH, "", {std::string(HELP_DIR) + "/vorbix"});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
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
    EXPECT_GE(entries.size(), 11u);
}

// Beyond what helpcheck asks of every help: a button lies wholly on its label, inside the 60
// columns, with no markup before it on the line or in it.
TEST_F(BundledHelp, EveryButtonCoversItsLabel) {
    for (auto [number, position] : index_entries()) {
        help_node node = read(number);
        for (int i = 0; i < node.link_count; ++i) {
            const help_link& link = node.links[i];
            std::string where = std::to_string(number) + " link " + link.label;
            if (link.row == 0)
                continue;
            std::string line = node.lines[link.row - 1];
            EXPECT_FALSE(has_markup(line.substr(0, static_cast<std::size_t>(link.column - 1)))) << where;
            EXPECT_FALSE(has_markup(link.label)) << where;
            EXPECT_LE(link.column + shown_cells(link.label) - 1, HELP_TEXT_COLUMNS) << where;
        }
    }
}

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
                for (std::size_t p = line.find(label); p != std::string::npos; p = line.find(label, p + 1)) {
                    ++count;
                    std::size_t end = p + label.size();
                    EXPECT_FALSE((p > 0 && is_word_character(line[p - 1])) ||
                                 (end < line.size() && is_word_character(line[end])))
                        << where << ": inside a longer word on row " << r + 1;
                }
            }
            EXPECT_EQ(count, 1) << where << ": stands " << count << " times";
            for (int j = 0; j < i; ++j) {
                const help_link& other = node.links[j];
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
    for (int r = 0; r < keys.line_count; ++r)
        shown += std::string(keys.lines[r]) + "\n";
    for (const char* key :
         {"Tab", "Shift-Tab", "Ctrl-Home", "Enter", "Space", "Alt-C", "Alt-P", "Esc", "keypad -", "Alt-Left, l",
          "Alt-Right", "/ or Alt-S", "Alt-T", "Alt-K", "F1", "Alt-C, q", "n, N", "Ctrl-L", "Mouse wheel"})
        EXPECT_NE(shown.find(key), std::string::npos) << key;
    for (std::uint16_t from : {12000, 11000}) {
        help_node node = read(from);
        bool leads = false;
        for (int i = 0; i < node.link_count; ++i)
            leads = leads || node.links[i].target == 11100;
        EXPECT_TRUE(leads) << "node " << from << " has no link to the search help";
    }
}

} // namespace
