/*
 * Checks how help_manual turns an installed Info manual into a text and index pair in a cache
 * folder, and how help_listmanuals lists what is installed. The fixture points the environment
 * into a scratch folder, so each test picks the cache location by changing a variable or by
 * putting something in the cache's way. Results come back through the shared strings text, index
 * and error, while the files themselves are inspected through dir. TearDown puts the environment
 * back, because it belongs to the whole test process.
 */
#include "support/tempdir.h"
#include "viewer/manuals.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Two nodes, each introduced by the 0x1F byte that separates nodes in an Info file. The menu in
// Top links to Usage, so the conversion has a link to handle as well as plain text.
const std::string tiny_manual =
    "This is tiny.info.\n"
    "\x1f\nFile: tiny.info,  Node: Top,  Next: Usage,  Up: (dir)\n\n"
    "Tiny\n****\n\nA tiny manual.\n\n* Menu:\n\n* Usage::    How to use it.\n"
    "\x1f\nFile: tiny.info,  Node: Usage,  Prev: Top,  Up: Top\n\n"
    "Usage\n*****\n\nRun it.\n";

// INFOPATH, XDG_CACHE_HOME, HOME and TMPDIR pointed into a scratch folder for one test.
class Manuals : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(dir.path("info"));
        dir.write("info/tiny.info", tiny_manual);
        set("INFOPATH", dir.path("info"));
        set("XDG_CACHE_HOME", dir.path("cache"));
        set("HOME", dir.path("home"));
        set("TMPDIR", dir.path("tmp"));
        // Only tmp is made here. The cache folder is left absent, so a first conversion must
        // create it.
        std::filesystem::create_directory(dir.path("tmp"));
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value.has_value())
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    // Call it once per name in a test: TearDown restores in the order saved, so a second entry for
    // the same name would win with the scratch value.
    void set(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        // The old value is copied before setenv, which may invalidate the pointer from getenv. A
        // variable that was unset is kept as nullopt, so TearDown removes it instead of leaving it
        // set but empty.
        saved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    // Modification time in nanoseconds; st starts zeroed, so a file that cannot be read by stat
    // gives 0.
    static long mtime_ns(const std::string& name) {
        struct stat st {};
        ::stat(name.c_str(), &st);
        return st.st_mtim.tv_sec * 1000000000L + st.st_mtim.tv_nsec;
    }

    temp_dir dir;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    std::string text, index, error;
};

TEST_F(Manuals, AManualIsConvertedIntoTheCacheOnceAndAgainWhenItChanges) {
    ASSERT_TRUE(help_manual("tiny", &text, &index, &error)) << error;
    EXPECT_EQ(text, dir.path("cache") + "/vorbix/tiny.txt");
    EXPECT_EQ(index, dir.path("cache") + "/vorbix/tiny.idx");
    EXPECT_NE(dir.read("cache/vorbix/tiny.txt").find("^9999 "), std::string::npos);
    EXPECT_NE(dir.read("cache/vorbix/tiny.idx").find("9999,"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(dir.path("cache/vorbix").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A second open reads the cache as it is.
    const long first = mtime_ns(text);
    // The marker exists only in the cached copy, so it survives a reuse of the cache and vanishes
    // when the manual is converted again.
    dir.write("cache/vorbix/tiny.txt", dir.read("cache/vorbix/tiny.txt") + "marker\n");
    ASSERT_TRUE(help_manual("tiny", &text, &index, &error)) << error;
    EXPECT_NE(dir.read("cache/vorbix/tiny.txt").find("marker"), std::string::npos);

    // A manual newer than its conversion is converted again.
    const long now = std::max(first, mtime_ns(text)) + 2000000000L;
    // Whole seconds are enough after adding two: a latest time of 100.7 s gives 102.7, cut to 102,
    // still later than the cached text. No sleep is needed.
    const timespec times[2] = {{now / 1000000000L, 0}, {now / 1000000000L, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.path("info/tiny.info").c_str(), times, 0), 0);
    ASSERT_TRUE(help_manual("tiny", &text, &index, &error)) << error;
    EXPECT_EQ(dir.read("cache/vorbix/tiny.txt").find("marker"), std::string::npos);
}

TEST_F(Manuals, WithoutXdgCacheHomeTheCacheIsUnderHome) {
    ::unsetenv("XDG_CACHE_HOME");
    std::filesystem::create_directory(dir.path("home"));
    ASSERT_TRUE(help_manual("tiny", &text, &index, &error)) << error;
    EXPECT_EQ(text, dir.path("home") + "/.cache/vorbix/tiny.txt");
}

TEST_F(Manuals, ACacheThatCannotBeWrittenGivesWayToAFolderOfTheUsersOwn) {
    // A plain file named cache makes it impossible to create cache/vorbix, whatever rights the
    // user running the test has.
    dir.write("cache", "a file where the cache folder would be");
    ASSERT_TRUE(help_manual("tiny", &text, &index, &error)) << error;
    EXPECT_EQ(error, "");
    const std::string own = dir.path("tmp") + "/vorbix-cache-" + std::to_string(::geteuid());
    EXPECT_EQ(text, own + "/tiny.txt");
    EXPECT_TRUE(std::filesystem::exists(index));
}

TEST_F(Manuals, AFolderPlantedForTheFallbackIsRefused) {
    dir.write("cache", "not a folder");
    const std::string own = dir.path("tmp") + "/vorbix-cache-" + std::to_string(::geteuid());
    std::filesystem::create_directory(dir.path("elsewhere"));
    // The fallback name already exists as a link to another folder. The call must fail and leave
    // nothing behind the link.
    std::filesystem::create_directory_symlink(dir.path("elsewhere"), own);
    EXPECT_FALSE(help_manual("tiny", &text, &index, &error));
    EXPECT_NE(error, "");
    EXPECT_FALSE(std::filesystem::exists(dir.path("elsewhere/tiny.txt")));
}

TEST_F(Manuals, NamesThatAreNoInstalledManualAreNotConverted) {
    // Joined to the info folder, "../info/tiny" would lead back to the real tiny.info, so this
    // case fails only if names with a path are turned away.
    for (const char* base : {"absent", "../info/tiny", "", "info/tiny"}) {
        EXPECT_FALSE(help_manual(base, &text, &index, &error)) << base;
        EXPECT_EQ(error, "") << base;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path("cache/vorbix/absent.txt")));
}

TEST_F(Manuals, TheListNamesEachManualOnceAndNoSubFiles) {
    // With tiny.info from SetUp, the same manual is now there both plain and compressed, yet may
    // be listed once.
    dir.write("info/tiny.info.gz", "");
    dir.write("info/big.info-1.gz", "");
    dir.write("info/big.info.gz", "");
    dir.write("info/dir", "");
    dir.write("info/picture.png", "");
    char* listed = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&listed, &size);
    const int count = help_listmanuals(out);
    // The buffer and size of open_memstream are settled by the close, so the list is copied after
    // it; the buffer is then the caller's to free.
    std::fclose(out);
    const std::string list(listed, size);
    std::free(listed);
    // The system's own manuals follow the scratch folder's; only the order of ours is known.
    EXPECT_GE(count, 2);
    EXPECT_NE(list.find("big\n"), std::string::npos);
    EXPECT_NE(list.find("tiny\n"), std::string::npos);
    EXPECT_EQ(list.find("tiny\ntiny\n"), std::string::npos);
    EXPECT_EQ(list.find("big.info-1"), std::string::npos);
    EXPECT_EQ(list.find("dir\n"), std::string::npos);
    EXPECT_EQ(list.find("picture"), std::string::npos);
}

} // namespace
