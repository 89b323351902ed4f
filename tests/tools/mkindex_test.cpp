/*
 * Runs mkindex as a separate program on small help texts and checks its exit status, both output
 * streams, the index bytes and the files it leaves behind. Most tests loop over a table of cases,
 * each with a fresh scratch folder, so no case sees another's files. They write the fixtures, run
 * the program with names typed on standard input or given as arguments, then read the results
 * back. The last step is often leftovers, which must find nothing beyond the known names. An index
 * holds one "number,position" line for each header indexed, then "end of index".
 */
#include "controls.h"
#include "support/run.h"
#include "support/tempdir.h"
#include "viewer/helpfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Both prompts stand on one line because neither ends in a newline and typed input is not echoed
// into the captured output. A run that stops at the text name shows just the first 16 characters,
// "Help text file: ".
const std::string prompts = "Help text file: Index file: ";

// The names go in as two typed lines, text first and index second, the order in which the prompts
// ask for them. Relative names are taken from the scratch folder. An empty name still sends its
// newline, so it arrives as an empty line and not as end of input.
run_result mkindex(const temp_dir& dir, const std::string& text_name, const std::string& index_name) {
    return run_program(dir, MKINDEX_PATH, text_name + "\n" + index_name + "\n");
}

// Names in the scratch directory and its folders other than the fixtures and the
// redirections, as paths relative to it.
std::vector<std::string> leftovers(const temp_dir& dir, const std::vector<std::string>& known) {
    // Extra names are reported but absent ones are not, so a caller may list a file that exists in
    // just some of its cases. The order of the result follows the directory scan and is
    // unspecified, which does no harm while callers compare it with an empty list.
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path(""))) {
        std::string name = entry.path().lexically_relative(dir.path("")).string();
        // rfind with start 0 can match at the very beginning alone, so this is a prefix test:
        // ".stdin", ".stdout" and ".stderr" at the top of the scratch folder are skipped, while
        // "sub/.stdout" would be reported.
        if (name.rfind(".std", 0) != 0 && std::find(known.begin(), known.end(), name) == known.end())
            found.push_back(name);
    }
    return found;
}

// As run_program, for programs that might read for ever: a guard ends them after a minute
// (status 137), so that such a fault fails the test instead of hanging it.
run_result mkindex_guarded(const temp_dir& dir, const std::string& text_name, const std::string& index_name) {
    // The names travel in a file and not in the shell command, so a name may hold a NUL byte,
    // which no command line could carry. The file's name begins with ".std", which keeps it out of
    // leftovers.
    dir.write(".stdin", text_name + "\n" + index_name + "\n");
    std::string command = "cd " + shell_quote(dir.path("")) + " && timeout -s KILL 60 " + shell_quote(MKINDEX_PATH) +
                          " <.stdin >.stdout 2>.stderr";
    int raw = std::system(command.c_str());
    run_result result;
    // The exit code is taken only if the shell ran and ended normally; otherwise status keeps the
    // value run_result starts with. A failed cd also gives a non-zero status, since && then skips
    // the program.
    if (raw != -1 && WIFEXITED(raw))
        result.status = WEXITSTATUS(raw);
    result.out = dir.read(".stdout");
    result.err = dir.read(".stderr");
    return result;
}

// One help text and the exact index expected for it, compared byte for byte. Positions are byte
// offsets of the '^' from the start of the text, counted from 0.
struct index_case {
    const char* name;
    std::string text;
    std::string index;
};

// In the first text "^9999\n", "Topics\n" and "#\n" take 6 + 7 + 2 bytes, so node 120 stands at
// 15. Among the header patterns, "^12a" counts as 12 and "^00042" as 42, while a bare "^", a
// letter, a leading space or a minus sign makes no header. A line is taken in parts of 254
// characters, and a '^' that opens a later part counts as a header: after 254 x's, "^77\n" is at
// 254 and "^8" at 258.
const std::vector<index_case> index_cases = {
    {"headers in file order", "^9999\nTopics\n#\n^120 Printing\n!x\n1\n#\n", "9999,0\n120,15\nend of index\n"},
    {"positions count carriage returns", "^1\r\na\r\n#\r\n^2\r\nb\r\n", "1,0\n2,10\nend of index\n"},
    {"header as the last line, without newline", "a\n#\n^5", "5,4\nend of index\n"},
    {"empty text file", "", "end of index\n"},
    {"header patterns", "^\n^x\n^12a\n^00042\n^65535\n ^7\n^-3\n", "12,5\n42,10\n65535,17\nend of index\n"},
    {"every header line of a node", "^5\n^5\n^6\n", "5,0\n5,3\n6,6\nend of index\n"},
    {"later parts of a long line have their own positions", std::string(254, 'x') + "^77\n^8\n",
     "77,254\n8,258\nend of index\n"},
};

TEST(Mkindex, WritesTheIndexOfEachText) {
    for (const index_case& c : index_cases) {
        temp_dir dir;
        dir.write("help.txt", c.text);
        run_result r = mkindex(dir, "help.txt", "help.idx");
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(r.out, prompts) << c.name;
        EXPECT_EQ(r.err, "") << c.name;
        EXPECT_EQ(dir.read("help.idx"), c.index) << "case: " << c.name;
    }
}

// Joins the two sides of the index format: mkindex writes the positions and the viewer's own
// functions look them up and read the nodes there. Full paths are used because the viewer's
// functions run inside the test process, which does not work in the scratch folder.
TEST(Mkindex, ViewerFindsEveryNodeAtItsPosition) {
    temp_dir dir;
    dir.write("help.txt", "^10\r\nten\r\n#\r\ncomment\r\n^20 title\r\n!ten\r\n10\r\ntwenty ten\r\n#\r\n");
    ASSERT_EQ(mkindex(dir, dir.path("help.txt"), dir.path("help.idx")).status, 0);
    std::FILE* index = help_openfile(dir.path("help.idx").c_str());
    std::FILE* text = help_openfile(dir.path("help.txt").c_str());
    ASSERT_TRUE(index != nullptr && text != nullptr);
    help_node node;
    // Node 20 starts at byte 22, after 5 + 5 + 3 + 9 bytes with their carriage returns. Had these
    // not been counted, the viewer would start reading too early. The "!ten" and "10" lines
    // describe a link and are not text, hence a single line in the node.
    help_readnode(text, help_findnode(index, 20), &node);
    ASSERT_EQ(node.line_count, 1);
    EXPECT_STREQ(node.lines[0], "twenty ten");
    // Columns count from 1: "ten" begins after the seven characters of "twenty ", so at column 8.
    EXPECT_EQ(node.links[0].column, 8);
    help_readnode(text, help_findnode(index, 10), &node);
    EXPECT_STREQ(node.lines[0], "ten");
    std::fclose(index);
    std::fclose(text);
}

// The old index is 500 bytes and the new one 17, so writing over the old bytes without cutting the
// file would leave a tail of o's. Mode 0640 differs from the 0644 a new file gets under the common
// umask 022, so it shows that the mode was carried over.
TEST(Mkindex, ReplacesAnExistingIndexWholeKeepingItsMode) {
    temp_dir dir;
    dir.write("help.txt", "^1\n#\n");
    dir.write("help.idx", std::string(500, 'o'));
    ASSERT_EQ(chmod(dir.path("help.idx").c_str(), 0640), 0);
    run_result r = mkindex(dir, "help.txt", "help.idx");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.read("help.idx"), "1,0\nend of index\n");
    struct stat st {};
    ASSERT_EQ(stat(dir.path("help.idx").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(leftovers(dir, {"help.txt", "help.idx"}), std::vector<std::string>{});
}

// The links are created in the order listed, before mkindex runs. The written name is relative to
// the scratch folder and must be the real file at the end of the links, not a link itself.
struct link_case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links; // link, what it points to
    std::string index_name;
    std::string written; // the file that must hold the index
};

// A link keeps being a link: the file it leads to is replaced, with its mode, through a
// temporary file beside it.
TEST(Mkindex, IndexNameThatIsALinkReplacesTheFileItLeadsTo) {
    // "<dir>/" stands for the scratch folder, whose path is not known until the case runs. In the
    // third case the link in sub says "real.idx", which means sub/real.idx; read from the working
    // folder instead, it would make a stray real.idx at the top, and leftovers would report it.
    const std::vector<link_case> cases = {
        {"link to a folder beside it", {{"help.idx", "sub/real.idx"}}, "help.idx", "sub/real.idx"},
        {"chain of links", {{"help.idx", "next.idx"}, {"next.idx", "sub/real.idx"}}, "help.idx", "sub/real.idx"},
        {"relative link read from its own folder", {{"sub/link.idx", "real.idx"}}, "sub/link.idx", "sub/real.idx"},
        {"absolute link", {{"help.idx", "<dir>/sub/real.idx"}}, "help.idx", "sub/real.idx"},
        {"link to a file not there yet", {{"help.idx", "sub/new.idx"}}, "help.idx", "sub/new.idx"},
    };
    for (const link_case& c : cases) {
        temp_dir dir;
        dir.write("help.txt", "^7\n#\n");
        std::filesystem::create_directory(dir.path("sub"));
        dir.write("sub/real.idx", "9,9\n");
        ASSERT_EQ(chmod(dir.path("sub/real.idx").c_str(), 0640), 0);
        std::vector<std::string> known = {"help.txt", "sub", "sub/real.idx", c.written};
        for (const auto& [link, to] : c.links) {
            // Six characters are dropped, the length of "<dir>/", so "<dir>/sub/real.idx" becomes
            // the full path of sub/real.idx. Other targets are stored as they are and so remain
            // relative links.
            std::string target = to.rfind("<dir>/", 0) == 0 ? dir.path(to.substr(6)) : to;
            std::filesystem::create_symlink(target, dir.path(link));
            known.push_back(link);
        }
        run_result r = mkindex(dir, "help.txt", c.index_name);
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(dir.read(c.written), "7,0\nend of index\n") << c.name;
        // Renaming a new file onto the link's own name would pass a check made through that name,
        // yet would turn the link into a plain file. Each link of a chain is therefore looked at
        // itself.
        for (const auto& [link, to] : c.links) {
            EXPECT_TRUE(std::filesystem::is_symlink(dir.path(link))) << c.name << ": " << link;
        }
        struct stat st {};
        ASSERT_EQ(stat(dir.path(c.written).c_str(), &st), 0) << c.name;
        // Only the file that existed before has a mode to keep; sub/new.idx is created by the run,
        // so its mode is left unchecked.
        if (c.written == "sub/real.idx") {
            EXPECT_EQ(st.st_mode & 0777, 0640u) << c.name;
        }
        EXPECT_EQ(leftovers(dir, known), std::vector<std::string>{}) << c.name;
    }
}

// The reader, if there is one, must end in '&': it is pasted in front of the pipeline and has to
// run beside mkindex, not before it.
struct straight_case {
    const char* name;
    std::string index_name;
    std::string reader;   // started before mkindex, in the scratch folder
    std::string got;      // the file the index must arrive in ("out": mkindex's standard output)
    std::string expected; // its contents
};

// A name that is no regular file cannot be replaced: the index is written into it.
TEST(Mkindex, IndexNameThatIsNoRegularFileIsWrittenStraight) {
    const std::string index = "9999,0\nend of index\n";
    // With /dev/stdout the prompts and the index share one pipe, so the expected text also fixes
    // their order: both prompts first, then the index. With /dev/null the output holds the prompts
    // alone.
    const std::vector<straight_case> cases = {
        {"standard output through a pipe", "/dev/stdout", "", "out", prompts + index},
        {"a FIFO", "index.fifo", "timeout -s KILL 60 cat index.fifo >got &", "got", index},
        {"the null device", "/dev/null", "", "out", prompts},
    };
    for (const straight_case& c : cases) {
        temp_dir dir;
        dir.write("a.txt", "^9999\ntopics\n#\n");
        ASSERT_EQ(mkfifo(dir.path("index.fifo").c_str(), 0600), 0);
        // A pipeline's status is that of its last command, here cat, so mkindex's own status is
        // saved in a file. Opening a FIFO for writing blocks until someone opens it for reading,
        // which is why the reader starts first. The final wait lets that reader finish, so that
        // "got" is complete when the test reads it.
        std::string command = "cd " + shell_quote(dir.path("")) + " || exit 1; " + c.reader +
                              " (printf 'a.txt\\n%s\\n' " + shell_quote(c.index_name) + " | " +
                              shell_quote(MKINDEX_PATH) + "; echo $? >status) | cat >out; wait";
        ASSERT_EQ(std::system(command.c_str()), 0) << c.name;
        EXPECT_EQ(dir.read("status"), "0\n") << c.name;
        EXPECT_EQ(dir.read(c.got), c.expected) << c.name;
        struct stat st {};
        // The FIFO must still be one afterwards: a rename onto its name would have replaced it
        // with a regular file.
        EXPECT_TRUE(stat(dir.path("index.fifo").c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) << c.name;
        EXPECT_EQ(leftovers(dir, {"a.txt", "index.fifo", "got", "out", "status"}), std::vector<std::string>{})
            << c.name;
    }
}

// Stopped while it writes, mkindex leaves neither its temporary file nor a changed index.
// The text is a large sparse file, so that the writing surely is under way when the
// signal comes: the signal is sent as soon as the temporary file appears.
TEST(Mkindex, StoppingSignalRemovesTheTemporaryFile) {
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        temp_dir dir;
        dir.write("old.idx", "9,9\n");
        // The names are full paths because the program is spawned directly and inherits the
        // working folder of the test, not the scratch folder.
        dir.write("names", dir.path("big.txt") + "\n" + dir.path("old.idx") + "\n");
        dir.write("big.txt", "^1\n");
        ASSERT_EQ(truncate(dir.path("big.txt").c_str(), 2000000000), 0);
        int watch = inotify_init1(IN_CLOEXEC);
        if (watch < 0)
            GTEST_SKIP() << "no inotify here";
        // The watch begins after the fixtures are written and before the program starts, so the
        // first creation it can report comes from the run, and none can be missed.
        ASSERT_GE(inotify_add_watch(watch, dir.path("").c_str(), IN_CREATE), 0);

        // The program is spawned here without a shell, so pid is mkindex itself and the signal
        // reaches it directly. Its output goes to /dev/null, not to files in the scratch folder,
        // whose creation would wake the watch too early.
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, dir.path("names").c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, signal_number); // not ignored, whatever started the tests
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        // The set of signals given above has no effect without this flag. An ignored signal stays
        // ignored across exec, as SIGHUP does under nohup, and mkindex might then never be stopped
        // by it.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        char* argv[] = {const_cast<char*>(MKINDEX_PATH), nullptr};
        pid_t pid = -1;
        ASSERT_EQ(posix_spawn(&pid, MKINDEX_PATH, &files, &attributes, argv, environ), 0);
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attributes);

        pollfd ready{.fd = watch, .events = POLLIN, .revents = 0};
        // Waits up to a minute. The outcome is only kept here and asserted after waitpid, so that
        // a run without a temporary file is still signalled and reaped before the test gives up.
        bool created = poll(&ready, 1, 60000) == 1;
        close(watch);
        kill(pid, signal_number);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(created) << "no temporary file came";
        // The program has to die of the signal itself. Cleaning up and then calling exit, even
        // with a code such as 130, would not satisfy WIFSIGNALED.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << "signal " << signal_number;
        EXPECT_EQ(dir.read("old.idx"), "9,9\n") << "signal " << signal_number;
        EXPECT_EQ(leftovers(dir, {"old.idx", "names", "big.txt"}), std::vector<std::string>{})
            << "signal " << signal_number;
    }
}

// Used with typed names. The message is searched for anywhere in standard error, so it needs to
// hold only the words that tell this failure from the others.
struct failure_case {
    const char* name;
    std::string text_name;
    std::string index_name;
    const char* message; // part of the message expected on standard error
};

TEST(Mkindex, FailuresAreReportedAndLeaveTheOldIndex) {
    const std::string long_name = std::string(256, 'n');
    // Several of these could hang a careless reader: /dev/zero and /dev/urandom never end, and
    // opening a FIFO for reading waits for a writer. That is why the cases run under the guard.
    // "old.idx" against "./old.idx", and the link to the text, show that two names are compared by
    // the file they reach and not by spelling.
    const std::vector<failure_case> cases = {
        {"text file missing", "missing.txt", "old.idx", "cannot open the help text file"},
        {"text name too long", long_name, "old.idx", "longer than 255 characters"},
        {"index name too long", "help.txt", long_name, "longer than 255 characters"},
        {"text is a directory", "sub", "old.idx", "is not a regular file"},
        {"text is /dev/zero", "/dev/zero", "old.idx", "is not a regular file"},
        {"text is /dev/urandom", "/dev/urandom", "old.idx", "is not a regular file"},
        {"text is a FIFO without a writer", "text.fifo", "old.idx", "is not a regular file"},
        {"index in a missing directory", "help.txt", "nowhere/help.idx", "cannot write"},
        {"index is a directory", "help.txt", "sub", "cannot write"},
        {"index is the text", "old.idx", "./old.idx", "is the help text file"},
        {"index is a link to the text", "help.txt", "text.link", "is the help text file"},
        {"index is a loop of links", "help.txt", "loop1", "Too many levels of symbolic links"},
        {"no names at all", "", "", "no name given for the help text file"},
    };
    for (const failure_case& c : cases) {
        temp_dir dir;
        dir.write("help.txt", "^1\n#\n");
        dir.write("old.idx", "9,9\n");
        std::filesystem::create_directory(dir.path("sub"));
        ASSERT_EQ(mkfifo(dir.path("text.fifo").c_str(), 0600), 0);
        std::filesystem::create_symlink("help.txt", dir.path("text.link"));
        // loop1 and loop2 point at each other, so following either never reaches a file. leftovers
        // can still list them, since its directory scan does not follow links.
        std::filesystem::create_symlink("loop2", dir.path("loop1"));
        std::filesystem::create_symlink("loop1", dir.path("loop2"));
        run_result r = mkindex_guarded(dir, c.text_name, c.index_name);
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
        EXPECT_EQ(dir.read("old.idx"), "9,9\n") << c.name;
        EXPECT_EQ(dir.read("help.txt"), "^1\n#\n") << c.name;
        EXPECT_EQ(leftovers(dir, {"help.txt", "old.idx", "sub", "text.fifo", "text.link", "loop1", "loop2"}),
                  std::vector<std::string>{})
            << c.name;
    }
}

// The line end is no part of the name, whether it is LF or CR LF.
TEST(Mkindex, NameOf255CharactersIsAccepted) {
    // 251 + 4 = 255 characters, the longest name accepted and also the usual Linux limit for one
    // file name. A temporary name made by adding to this one would be too long to create. With CR
    // LF the typed line is 257 bytes, so counting the line end would refuse it.
    std::string index_name = std::string(251, 'i') + ".idx";
    for (const char* end : {"\n", "\r\n"}) {
        temp_dir dir;
        dir.write("help.txt", "^3\n");
        run_result r = run_program(dir, MKINDEX_PATH, "help.txt" + std::string(end) + index_name + end);
        EXPECT_EQ(r.status, 0) << "line end " << (end[0] == '\r' ? "CR LF" : "LF") << ": " << r.err;
        EXPECT_EQ(dir.read(index_name), "3,0\nend of index\n");
    }
}

// Both names through a real pipe, as a script would give them.
TEST(Mkindex, NamesFromAPipe) {
    temp_dir dir;
    dir.write("a.txt", "^9999\ntopics\n#\n");
    std::string command = "cd " + shell_quote(dir.path("")) + " && printf 'a.txt\\na.idx\\n' | " +
                          shell_quote(MKINDEX_PATH) + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(dir.read("a.idx"), "9999,0\nend of index\n");
}

TEST(Mkindex, MissingIndexNameIsReported) {
    temp_dir dir;
    dir.write("help.txt", "^1\n");
    // Input ends after the first line, so the second prompt meets end of file instead of an empty
    // line.
    run_result r = run_program(dir, MKINDEX_PATH, "help.txt\n");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("no name given for the index file"), std::string::npos) << r.err;
    EXPECT_EQ(leftovers(dir, {"help.txt"}), std::vector<std::string>{});
}

// Here the whole message is compared, not a part of it, so the system's wording for the error,
// such as "Is a directory", belongs to it.
struct bad_path_case {
    const char* name;
    std::string text_name;
    std::string index_name;
    std::string message; // standard error, after "mkindex: "
};

// Each bad path gets a message naming the file and the reason, status 1, and the old index
// (ro/help.idx) untouched, with no temporary file left anywhere. A text file that cannot be
// used stops mkindex before it asks for the index.
void expect_bad_paths(const std::vector<bad_path_case>& cases) {
    for (const bad_path_case& c : cases) {
        temp_dir dir;
        dir.write("help.txt", "^1\n#\n");
        dir.write("locked.txt", "^2\n#\n");
        std::filesystem::create_directory(dir.path("sub"));
        std::filesystem::create_directory(dir.path("ro"));
        dir.write("ro/help.idx", "9,9\n");
        ASSERT_EQ(chmod(dir.path("locked.txt").c_str(), 0), 0);
        // Mode 0555 lets the folder be listed and its files opened, but no file can be created,
        // renamed or removed in it.
        ASSERT_EQ(chmod(dir.path("ro").c_str(), 0555), 0);
        run_result r = mkindex_guarded(dir, c.text_name, c.index_name);
        // The modes are put back before the first check, because nothing inside ro can be deleted
        // while the folder is unwritable. Each ASSERT returns from this helper alone, which must
        // therefore return void.
        ASSERT_EQ(chmod(dir.path("ro").c_str(), 0755), 0);
        ASSERT_EQ(chmod(dir.path("locked.txt").c_str(), 0644), 0);
        EXPECT_EQ(r.status, 1) << c.name;
        // The message tells how far the run got. "cannot write the index file ..." comes after
        // both prompts, while a message without the words "index file" is about the text and comes
        // after the first prompt only. A new case has to keep to this wording.
        bool text_refused = c.message.find("index file") == std::string::npos;
        EXPECT_EQ(r.out, text_refused ? "Help text file: " : prompts) << c.name;
        EXPECT_EQ(r.err, "mkindex: " + c.message + "\n") << c.name;
        EXPECT_EQ(dir.read("ro/help.idx"), "9,9\n") << c.name;
        EXPECT_EQ(leftovers(dir, {"help.txt", "locked.txt", "sub", "ro", "ro/help.idx"}), std::vector<std::string>{})
            << c.name;
    }
}

TEST(Mkindex, BadPathsAreReportedAndLeaveTheOldIndex) {
    // These paths fail by their kind and not by permissions, so the cases hold for root too. The
    // two names with a NUL byte are built with explicit lengths, 8 + 1 + 4 = 13 and 11 + 1 + 4 =
    // 16; without them the string would end at the NUL and the case would test an ordinary name.
    expect_bad_paths({
        {"text file is a directory", "sub", "ro/help.idx", "the help text file \"sub\" is not a regular file"},
        {"text file is the current folder", ".", "ro/help.idx", "the help text file \".\" is not a regular file"},
        {"index name is a directory", "help.txt", "sub", "cannot write the index file \"sub\": Is a directory"},
        {"index name is a directory with a slash", "help.txt", "sub/",
         "cannot write the index file \"sub/\": Is a directory"},
        {"index name below a file", "help.txt", "ro/help.idx/x",
         "cannot write the index file \"ro/help.idx/x\": Not a directory"},
        {"missing text file", "missing.txt", "ro/help.idx",
         "cannot open the help text file \"missing.txt\": No such file or directory"},
        // A typed name with a NUL byte is not cut short to a name that may exist.
        {"text name with a NUL byte", std::string("help.txt\0.bak", 13), "ro/help.idx",
         "the name of the help text file \"help.txt\\x00.bak\" holds a NUL byte"},
        {"index name with a NUL byte", "help.txt", std::string("ro/help.idx\0.new", 16),
         "the name of the index file \"ro/help.idx\\x00.new\" holds a NUL byte"},
    });
}

// Root reads and writes everything, so these cases mean nothing there.
TEST(Mkindex, PathsWithoutPermissionAreReportedAndLeaveTheOldIndex) {
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root, who may read and write every file";
    // The old ro/help.idx may itself be written by its owner; only its folder may not. The refusal
    // expected here thus follows from replacing the index through a new file beside it, where
    // opening the old one in place would have succeeded.
    expect_bad_paths({
        {"unreadable text file", "locked.txt", "ro/help.idx",
         "cannot open the help text file \"locked.txt\": Permission denied"},
        {"unwritable index folder", "help.txt", "ro/help.idx",
         "cannot write the index file \"ro/help.idx\": Permission denied"},
        {"new index in an unwritable folder", "help.txt", "ro/new.idx",
         "cannot write the index file \"ro/new.idx\": Permission denied"},
    });
}

} // namespace

namespace {

// A header whose number the index cannot hold is named with its line on standard error, and
// every other node is indexed: the index is complete for every node the viewer can open, so
// mkindex succeeds (helpcheck is the one that fails on it).
TEST(Mkindex, NodeNumbersAbove65535AreNamedAndLeftOut) {
    temp_dir dir;
    dir.write("help.txt", "^9999\n#\n^65536\n#\n^100002 big\r\n#\n^0065535\n" + std::string(254, 'x') +
                              "^99999999999999999999\n^70000");
    const std::string warned =
        "mkindex: help.txt:3: warning: node number 65536 is above 65535: the node is left "
        "out of the index\n"
        "mkindex: help.txt:5: warning: node number 100002 is above 65535: the node is left "
        "out of the index\n"
        "mkindex: help.txt:8: warning: node number 99999999999999999999 is above 65535: the "
        "node is left out of the index\n"
        "mkindex: help.txt:9: warning: node number 70000 is above 65535: the node is left "
        "out of the index\n";
    // Typed names and arguments must give the same warnings and index. The second round replaces
    // the index left by the first.
    for (bool typed : {true, false}) {
        run_result r =
            typed ? mkindex(dir, "help.txt", "help.idx") : run_program(dir, MKINDEX_PATH, "", {"help.txt", "help.idx"});
        EXPECT_EQ(r.status, 0) << typed;
        EXPECT_EQ(r.err, warned) << typed;
        EXPECT_EQ(dir.read("help.idx"), "9999,0\n65535,32\nend of index\n") << typed;
    }
}

// Each node of a file that numbers 100 002 nodes from 0 is indexed up to 65535, and the
// first node too large is the first one named.
TEST(Mkindex, EveryNodeThatFitsIsIndexed) {
    temp_dir dir;
    std::string text;
    for (int n = 0; n < 100002; ++n)
        text += "^" + std::to_string(n) + "\n#\n";
    dir.write("help.txt", text);
    run_result r = run_program(dir, MKINDEX_PATH, "", {"help.txt"});
    EXPECT_EQ(r.status, 0);
    std::string index = dir.read("help.idx");
    // Nodes 0 to 65535 make 65536 lines, and the "end of index" line is the one added. Below, the
    // nodes left out, 65536 to 100001, give 34466 warnings of one line each.
    EXPECT_EQ(std::count(index.begin(), index.end(), '\n'), 65536 + 1);
    EXPECT_EQ(r.err.rfind("mkindex: help.txt:131073: warning: node number 65536 is above 65535", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 100002 - 65536);
}

// In these cases status 1 goes with a name or file that cannot be used and status 2 with a command
// line that is wrong in itself. Only the latter prints the usage after the error, so err holds
// just the first line.
struct command_case {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string out;     // standard output
    std::string err;     // the first line of standard error ("" for none)
    std::string written; // the index file written, "" for none
};

TEST(Mkindex, CommandLine) {
    const std::string help_head = "Usage: mkindex [TEXT [INDEX]]\n";
    const std::string index = "9999,0\nend of index\n";
    // The names in v1.2 show where the extension is looked for. Cutting at the last dot of the
    // whole path would turn "v1.2/help" into "v1.idx", and "v1.2/.hidden" into "v1.2/.idx". With
    // names given as arguments nothing is prompted for, hence the empty output.
    const std::vector<command_case> cases = {
        {"text only: INDEX beside it", {"help.txt"}, 0, "", "", "help.idx"},
        {"both names", {"help.txt", "other.idx"}, 0, "", "", "other.idx"},
        {"a text without an extension", {"plain"}, 0, "", "", "plain.idx"},
        {"a dot in a folder's name is no extension", {"v1.2/help"}, 0, "", "", "v1.2/help.idx"},
        {"a dot that starts the name is no extension", {"v1.2/.hidden"}, 0, "", "", "v1.2/.hidden.idx"},
        {"only the last extension goes", {"v1.2/help.txt"}, 0, "", "", "v1.2/help.idx"},
        {"an empty text name", {""}, 1, "", "mkindex: no name given for the help text file", ""},
        {"an empty index name", {"help.txt", ""}, 1, "", "mkindex: no name given for the index file", ""},
        {"a missing text",
         {"none.txt"},
         1,
         "",
         "mkindex: cannot open the help text file \"none.txt\": No such file or directory",
         ""},
        {"an index that is the text",
         {"help.txt", "help.txt"},
         1,
         "",
         "mkindex: the index file \"help.txt\" is the help text file",
         ""},
        {"three names", {"help.txt", "a.idx", "b.idx"}, 2, "", "mkindex: too many names: b.idx", ""},
        {"an unknown option", {"-x", "help.txt"}, 2, "", "mkindex: unknown option -x", ""},
        {"--help", {"--help"}, 0, "<usage>", "", ""},
        {"--help among names", {"help.txt", "--help"}, 0, "<usage>", "", ""},
        {"--version", {"--version"}, 0, "mkindex " VORBIX_VERSION "\n", "", ""},
    };
    for (const command_case& c : cases) {
        temp_dir dir;
        dir.write("help.txt", "^9999\n#\n");
        dir.write("plain", "^9999\n#\n");
        std::filesystem::create_directory(dir.path("v1.2"));
        for (const char* text : {"v1.2/help", "v1.2/help.txt", "v1.2/.hidden"})
            dir.write(text, "^9999\n#\n");
        run_result r = run_program(dir, MKINDEX_PATH, "", c.args);
        EXPECT_EQ(r.status, c.status) << c.name;
        // "<usage>" is a marker, not output: the help is checked by its first line alone, so its
        // other lines may change freely.
        if (c.out == "<usage>") {
            EXPECT_EQ(r.out.rfind(help_head, 0), 0u) << c.name << ": " << r.out;
        } else {
            EXPECT_EQ(r.out, c.out) << c.name;
        }
        // If standard error has no newline, find gives npos and substr returns everything, so an
        // empty expected text also catches a message that lacks its line end.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.err) << c.name;
        if (c.status == 2) {
            EXPECT_NE(r.err.find(help_head), std::string::npos) << c.name << ": the usage follows the error";
        }
        std::vector<std::string> known = {"help.txt", "plain", "v1.2", "v1.2/help", "v1.2/help.txt", "v1.2/.hidden"};
        if (!c.written.empty()) {
            EXPECT_EQ(dir.read(c.written), index) << c.name;
            known.push_back(c.written);
        }
        // In cases with no written file, an index made by mistake shows up here, as for "--help"
        // given after a valid text name.
        EXPECT_EQ(leftovers(dir, known), std::vector<std::string>{}) << c.name;
    }
}

// Names from the command line or typed, and arguments, reach standard error with their
// control bytes escaped: a name holding an OSC sequence must not set the terminal's title
// or clipboard.
TEST(Mkindex, HostileNamesAreShownEscaped) {
    const std::string title = "\x1b]0;owned\x07";
    const std::string clipboard = "\x1b]52;c;aGk=\x07";
    // The literal is split because a hex escape takes in every hex digit that follows: "\x9b2J" in
    // one piece would read 9b2 as the number. The bytes hold the control character U+009B twice,
    // first in UTF-8 and then as a single raw byte.
    const std::string c1 =
        "\xc2\x9b"
        "2J\x9b"
        "2J";
    struct hostile {
        const char* name;
        std::vector<std::string> args;
        std::string typed;
        std::string shown; // what stands in the message for the hostile bytes
    };
    const std::vector<hostile> cases = {
        {"missing text as an argument", {title + ".txt"}, "", "\\x1b]0;owned\\x07.txt"},
        {"missing text typed", {}, clipboard + "\n", "\\x1b]52;c;aGk=\\x07"},
        {"index in a missing folder", {"help.txt", clipboard + "/x.idx"}, "", "\\x1b]52;c;aGk=\\x07/x.idx"},
        {"unknown option", {"-" + title}, "", "-\\x1b]0;owned\\x07"},
        {"too many names", {"a", "b", c1}, "", "\\xc2\\x9b2J\\x9b2J"},
        {"a warning in a text so named", {title}, "", "\\x1b]0;owned\\x07:1: warning"},
    };
    for (const hostile& c : cases) {
        temp_dir dir;
        dir.write("help.txt", "^1\n#\n");
        // A text whose own name holds control bytes, with a node number too large, so that the
        // name is shown in a warning and not only in errors about names.
        dir.write(title, "^70000\n#\n");
        run_result r = run_program(dir, MKINDEX_PATH, c.typed, c.args);
        // Both streams are checked together, since a prompt or message on either one reaches the
        // terminal. The next check makes sure that the name was shown escaped and not simply
        // dropped.
        EXPECT_EQ(first_control(r.out + r.err), "") << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.shown), std::string::npos) << c.name << ": " << r.err;
    }
}

} // namespace
