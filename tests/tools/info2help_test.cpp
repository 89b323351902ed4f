// info2help as a whole program, on manuals that are damaged.
#include "support/run.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

std::string gzip(const std::string& bytes) {
    temp_dir scratch;
    std::string path = scratch.path("out.gz");
    gzFile file = gzopen(path.c_str(), "wb");
    gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size()));
    gzclose(file);
    return scratch.read("out.gz");
}

// Two nodes, the second long enough that its compressed form spans much of the file.
std::string manual(const std::string& file_name) {
    std::string text = "\x1f\nFile: " + file_name + ",  Node: Top,  Next: Two,  Up: (dir)\n\nThe top.\n\n";
    text += "\x1f\nFile: " + file_name + ",  Node: Two,  Prev: Top,  Up: Top\n\n";
    for (int i = 1; i <= 400; ++i)
        text += "Line " + std::to_string(i * 7919 % 1000) + " of the second node.\n";
    return text;
}

// A compressed manual cut short converts to nothing: the help made of it would lack its end.
TEST(Info2help, CompressedManualCutShortIsAFailure) {
    const std::string whole = gzip(manual("cut.info"));
    struct cut_case {
        const char* name;
        std::size_t kept; // bytes of the compressed manual kept
    };
    const std::vector<cut_case> cases = {
        {"cut in the middle", whole.size() / 2},
        {"its trailer missing", whole.size() - 8},
    };
    for (const cut_case& c : cases) {
        temp_dir dir;
        dir.write("cut.info.gz", whole.substr(0, c.kept));
        run_result r = run_program(dir, INFO2HELP_PATH, "", {"./cut.info.gz"});
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_EQ(r.err, "info2help: cannot read \"./cut.info.gz\": the compressed file is cut short\n") << c.name;
        EXPECT_FALSE(dir.exists("cut.txt") || dir.exists("cut.idx")) << c.name;
    }
    temp_dir dir;
    dir.write("whole.info.gz", whole);
    EXPECT_EQ(run_program(dir, INFO2HELP_PATH, "", {"./whole.info.gz"}).status, 0);
}

// The same for a sub-file of a split manual.
TEST(Info2help, CompressedSubFileCutShortIsAFailure) {
    temp_dir dir;
    const std::string preamble = "This is split.info.\n\n";
    std::string nodes = manual("split.info");
    std::size_t two = nodes.find("\x1f\nFile: split.info,  Node: Two");
    std::string main = preamble + "\x1f\nIndirect:\nsplit.info-1: " + std::to_string(preamble.size()) + "\n" +
                       "\x1f\nTag Table:\n(Indirect)\nNode: Top\x7f" + std::to_string(preamble.size()) +
                       "\nNode: Two\x7f" + std::to_string(preamble.size() + two) + "\n\x1f\nEnd Tag Table\n";
    dir.write("split.info", main);
    std::string sub = gzip(preamble + nodes);
    dir.write("split.info-1.gz", sub.substr(0, sub.size() / 2));
    run_result r = run_program(dir, INFO2HELP_PATH, "", {"./split.info"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "info2help: cannot read \"./split.info-1.gz\": the compressed file is cut short\n");
    EXPECT_FALSE(dir.exists("split.txt") || dir.exists("split.idx"));
    dir.write("split.info-1.gz", sub);
    r = run_program(dir, INFO2HELP_PATH, "", {"./split.info"});
    EXPECT_EQ(r.status, 0) << r.err;
}

// A help text or index named as the manual itself would overwrite it: refused, the manual
// left as it was.
TEST(Info2help, OutputThatIsTheManualIsRefused) {
    struct same_case {
        const char* name;
        std::string manual; // the file holding the manual
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<same_case> cases = {
        {"the help text",
         "man.txt",
         {"-o", "man.txt", "./man.txt"},
         "info2help: the help text \"man.txt\" is the manual \"./man.txt\"\n"},
        {"the index",
         "man.idx",
         {"-o", "man", "./man.idx"},
         "info2help: the index \"man.idx\" is the manual \"./man.idx\"\n"},
        {"the help text through a linked folder",
         "man.txt",
         {"-o", "here/man.txt", "./man.txt"},
         "info2help: the help text \"here/man.txt\" is the manual \"./man.txt\"\n"},
    };
    for (const same_case& c : cases) {
        temp_dir dir;
        const std::string text = manual("man.info");
        dir.write(c.manual, text);
        ASSERT_EQ(symlink(".", dir.path("here").c_str()), 0) << c.name;
        run_result r = run_program(dir, INFO2HELP_PATH, "", c.args);
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_EQ(r.err, c.err) << c.name;
        EXPECT_EQ(dir.read(c.manual), text) << c.name;
    }
}

} // namespace
