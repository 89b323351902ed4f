/*
 * Checks that a help file opens only if it exists and is a regular file, and that the stream
 * cannot be written to.
 */
#include "support/tempdir.h"
#include "viewer/helpfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>

namespace {

TEST(OpenFile, OnlyExistingRegularFiles) {
    temp_dir dir;
    EXPECT_EQ(help_openfile(dir.path("missing.txt").c_str()), nullptr);
    EXPECT_EQ(help_openfile(dir.path("").c_str()), nullptr) << "a directory";
    // No one opens the other end of the pipe, so an open that waited for a writer would hang here.
    ASSERT_EQ(mkfifo(dir.path("pipe").c_str(), 0600), 0);
    EXPECT_EQ(help_openfile(dir.path("pipe").c_str()), nullptr) << "a FIFO, opened without waiting";
}

TEST(OpenFile, ReadOnly) {
    temp_dir dir;
    std::FILE* file = help_openfile(dir.write("help.txt", "^1\n#\n").c_str());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::fputs("overwritten", file), EOF);
    std::fclose(file);
    EXPECT_EQ(dir.read("help.txt"), "^1\n#\n");
}

} // namespace
