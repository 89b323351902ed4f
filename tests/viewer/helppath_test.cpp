/*
 * Checks the lookup that turns the base name of a help into the names of its text and index files.
 * The tests lay out files in a scratch folder, call find with a colon-separated search list and a
 * last folder, and compare the two name buffers. The result is true when a folder from the list or
 * the last folder supplied the names, and false when the name is used as given. The scratch folder
 * has to be the current one during a test, since bare names and relative folders are resolved from
 * there.
 */
#include "support/tempdir.h"
#include "viewer/helppath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A scratch folder that is the current folder for the test, with folders a, b and share
// beside nothing else, so that every name the lookup tries is one the test made.
class helppath_test : public ::testing::Test {
protected:
    temp_dir dir;
    std::string a, b, share;
    char text[4096] = {};
    char index[4096] = {};

    void SetUp() override {
        // Given a null buffer, getcwd allocates the result itself, so it is copied into old_cwd
        // before it is freed.
        char* cwd = getcwd(nullptr, 0);
        old_cwd = cwd;
        std::free(cwd);
        ASSERT_EQ(chdir(dir.path("").c_str()), 0);
        a = dir.path("a");
        b = dir.path("b");
        share = dir.path("share");
        for (const std::string& folder : {a, b, share}) {
            std::filesystem::create_directory(folder);
        }
    }
    // Runs before the members are destroyed, so the process has left the scratch folder by the
    // time dir goes.
    void TearDown() override { EXPECT_EQ(chdir(old_cwd.c_str()), 0); }

    bool find(const char* base, const char* search, const char* folder) {
        return help_findpath(base, search, folder, text, index, sizeof text);
    }
    void expect_names(const std::string& t, const std::string& i) const {
        EXPECT_EQ(std::string(text), t);
        EXPECT_EQ(std::string(index), i);
    }

private:
    std::string old_cwd;
};

TEST_F(helppath_test, AFileInTheCurrentFolderIsReadAsToday) {
    dir.write("manual.txt", "^9999\n#\n");
    dir.write("a/manual.txt", "^9999\n#\n");
    std::string search = a;
    EXPECT_FALSE(find("manual", search.c_str(), share.c_str()));
    expect_names("manual.txt", "manual.idx");
}

TEST_F(helppath_test, APathIsUsedAsGivenAndNeverSearched) {
    std::filesystem::create_directories(dir.path("a/sub"));
    dir.write("a/sub/manual.txt", "^9999\n#\n");
    // Joined to share, "./manual" would reach this file, just as "sub/manual" joined to a would
    // reach the other one. Neither may be picked.
    dir.write("share/manual.txt", "^9999\n#\n");
    std::string search = a;
    EXPECT_FALSE(find("sub/manual", search.c_str(), share.c_str())) << "relative to the current folder only";
    expect_names("sub/manual.txt", "sub/manual.idx");
    EXPECT_FALSE(find("./manual", search.c_str(), share.c_str()));
    expect_names("./manual.txt", "./manual.idx");
}

TEST_F(helppath_test, TheFirstFolderOfTheSearchThatHoldsTheTextSuppliesBothFiles) {
    struct search_case {
        std::string search;
        std::string folder;
    };
    dir.write("a/only-index.idx", "end of index\n");
    dir.write("b/manual.txt", "^9999\n#\n");
    dir.write("share/manual.txt", "^9999\n#\n");
    std::filesystem::create_directory(dir.path("a/manual.txt")); // a folder, not a file
    // Folder a never qualifies: it has an index without a text, and its manual.txt is a folder.
    // Empty entries between colons are skipped. In the last two cases the list yields nothing, so
    // share answers.
    for (const search_case& c : {
             search_case{a + ":" + b, b},
             search_case{b + ":" + a, b},
             search_case{"::" + a + "::" + b + ":", b},
             search_case{dir.path("missing") + ":" + b, b},
             search_case{a, share},
             search_case{"", share},
         }) {
        EXPECT_TRUE(find("manual", c.search.c_str(), share.c_str())) << c.search;
        expect_names(c.folder + "/manual.txt", c.folder + "/manual.idx");
    }
    EXPECT_TRUE(find("manual", nullptr, share.c_str()));
    expect_names(share + "/manual.txt", share + "/manual.idx");
}

TEST_F(helppath_test, TheIndexComesFromTheFolderOfTheTextEvenWhereItIsMissing) {
    // Folder a comes first but has just the index, so b, which has the text, decides both names.
    dir.write("a/manual.idx", "end of index\n");
    dir.write("b/manual.txt", "^9999\n#\n");
    std::string search = a + ":" + b;
    EXPECT_TRUE(find("manual", search.c_str(), nullptr));
    expect_names(b + "/manual.txt", b + "/manual.idx");
}

TEST_F(helppath_test, ARelativeFolderIsTakenFromTheCurrentFolder) {
    dir.write("b/manual.txt", "^9999\n#\n");
    EXPECT_TRUE(find("manual", "a:b", nullptr));
    expect_names("b/manual.txt", "b/manual.idx");
}

TEST_F(helppath_test, AHelpFoundNowhereKeepsTheNamesAsGiven) {
    dir.write("a/other.txt", "^9999\n#\n");
    // An index alone does not make share a match.
    dir.write("share/manual.idx", "end of index\n");
    std::string search = a + ":" + b;
    EXPECT_FALSE(find("manual", search.c_str(), share.c_str()));
    expect_names("manual.txt", "manual.idx");
    EXPECT_FALSE(find("manual", nullptr, nullptr));
    expect_names("manual.txt", "manual.idx");
}

TEST_F(helppath_test, AFolderWhoseNamesDoNotFitIsPassedOver) {
    dir.write("b/manual.txt", "^9999\n#\n");
    // At 5000 characters this folder cannot fit the 4096-byte buffers, and the lookup must go on
    // to b instead of giving up.
    std::string deep = std::string(5000, 'x');
    std::string search = deep + ":" + b;
    EXPECT_TRUE(find("manual", search.c_str(), nullptr));
    expect_names(b + "/manual.txt", b + "/manual.idx");
    // Exactly one byte short for the terminator: passed over too.
    char small_text[32];
    char small_index[32];
    std::string folder = "b";
    // 1 for "b", 11 for "/manual.txt" and 1 for the terminator make 13, so a size of 12 fails and
    // 13 succeeds.
    std::size_t fits = folder.size() + std::string("/manual.txt").size() + 1;
    EXPECT_FALSE(help_findpath("manual", "b", nullptr, small_text, small_index, fits - 1));
    EXPECT_TRUE(help_findpath("manual", "b", nullptr, small_text, small_index, fits));
    EXPECT_EQ(std::string(small_text), "b/manual.txt");
}

} // namespace
