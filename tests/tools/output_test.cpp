// Standard output that cannot be written (a full disk, a closed descriptor): every tool
// says so on standard error and fails, whatever it was writing.
#include "support/run.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs command-line tools through the shell with an unusable standard output and checks how each
// one fails. The test crosses a table of these cases with two kinds of broken output, and the
// helper turns each pair into one shell command. The exit status and the captured standard error
// then come back for comparison with the case.
struct output_case {
    const char* name;
    std::string program;
    std::vector<std::string> args;
    std::string what; // the message after "tool: cannot write "
    int status;
};

// The program run with its standard output sent where `redirect` says (">/dev/full", ">&-").
run_result run_redirected(const temp_dir& dir, const output_case& c, const std::string& redirect) {
    std::string command = "cd " + shell_quote(dir.path("")) + " && " + shell_quote(c.program);
    for (const std::string& arg : c.args)
        command += " " + shell_quote(arg);
    // The redirect stays unquoted so that the shell acts on it. The relative .stderr lands in the
    // temporary directory because of the cd.
    command += " </dev/null 2>.stderr " + redirect;
    int raw = std::system(command.c_str());
    run_result result;
    // std::system gives a wait status, not an exit code; if the shell could not be started or was
    // killed by a signal, status keeps its initial value.
    if (raw != -1 && WIFEXITED(raw))
        result.status = WEXITSTATUS(raw);
    result.err = dir.read(".stderr");
    return result;
}

TEST(ToolOutput, UnwritableStandardOutputIsReportedAsAFailure) {
    const std::vector<output_case> cases = {
        {"mkindex --help", MKINDEX_PATH, {"--help"}, "mkindex: cannot write standard output", 1},
        {"mkindex --version", MKINDEX_PATH, {"--version"}, "mkindex: cannot write standard output", 1},
        {"attrtab", ATTRTAB_PATH, {}, "attrtab: cannot write standard output", 1},
        {"attrtab --help", ATTRTAB_PATH, {"--help"}, "attrtab: cannot write standard output", 1},
        {"attrtab --version", ATTRTAB_PATH, {"--version"}, "attrtab: cannot write standard output", 1},
        {"helpcheck's report", HELPCHECK_PATH, {"help"}, "helpcheck: cannot write the report", 2},
        {"helpcheck --help", HELPCHECK_PATH, {"--help"}, "helpcheck: cannot write standard output", 2},
        {"helpcheck --version", HELPCHECK_PATH, {"--version"}, "helpcheck: cannot write standard output", 2},
        {"info2help --help", INFO2HELP_PATH, {"--help"}, "info2help: cannot write standard output", 1},
        {"info2help --version", INFO2HELP_PATH, {"--version"}, "info2help: cannot write standard output", 1},
    };
    // /dev/full opens normally and fails on writing, while >&- leaves no descriptor 1 at all, so
    // the system's reason differs.
    const std::vector<std::pair<std::string, std::string>> outputs = {
        {">/dev/full", "No space left on device"},
        {">&-", "Bad file descriptor"},
    };
    for (const output_case& c : cases)
        for (const auto& [redirect, why] : outputs) {
            temp_dir dir;
            // The link leads to node 130, which this text does not define, so helpcheck has
            // something to report.
            dir.write("help.txt", "^9999\n!Next\n130\nNext\n#\n");
            dir.write("help.idx", "9999,0\nend of index\n");
            run_result r = run_redirected(dir, c, redirect);
            EXPECT_EQ(r.status, c.status) << c.name << " " << redirect;
            // The match is exact, so any extra output on standard error fails too.
            EXPECT_EQ(r.err, c.what + ": " + why + "\n") << c.name << " " << redirect;
        }
}

} // namespace
