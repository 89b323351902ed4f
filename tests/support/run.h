#pragma once
// Runs a program through the shell with the given standard input; collects its output.

#include "support/tempdir.h"

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

struct run_result {
    int status = -1; // exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;
};

inline std::string shell_quote(const std::string& text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs `program` with `args` in `dir`'s directory; its input, output and error go through
// files there.
inline run_result run_program(const temp_dir& dir, const std::string& program, const std::string& input,
                              const std::vector<std::string>& args = {}) {
    dir.write(".stdin", input);
    std::string command = "cd " + shell_quote(dir.path("")) + " && " + shell_quote(program);
    for (const std::string& arg : args)
        command += " " + shell_quote(arg);
    command += " <.stdin >.stdout 2>.stderr";
    int raw = std::system(command.c_str());
    run_result result;
    if (raw != -1 && WIFEXITED(raw))
        result.status = WEXITSTATUS(raw);
    result.out = dir.read(".stdout");
    result.err = dir.read(".stderr");
    return result;
}
