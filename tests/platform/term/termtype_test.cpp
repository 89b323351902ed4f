// The waiting program on a pseudo-terminal of its own, under one TERM after another: every
// byte it sends is read back, so a refused terminal can be seen to get nothing at all.

#include "support/tempdir.h"
#include "terminfo_fixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct pty_run {
    int status = -1;    // exit status; -1 when the program did not exit normally
    std::string output; // everything it wrote to the terminal
    // Standard error, kept apart from output by a pipe, so that a message does not count as
    // something sent to the terminal.
    std::string err;
};

// Stops at end of file or an error. On a pipe the end comes once the last write end is closed.
std::string read_all(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

// Runs the program with exactly `env` on a new 80 x 25 terminal; once it shows its screen
// (or at once, if it never does), q is typed. Gives up after a minute.
pty_run run_on_pty(const std::vector<std::string>& env) {
    pty_run run;
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    int err_pipe[2];
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return run;
    }
    const std::string slave_name = ptsname(master);
    std::vector<char*> envp;
    // The pointers refer to the strings in env, which must stay unchanged until the child has
    // called execve.
    for (const std::string& e : env) {
        envp.push_back(const_cast<char*>(e.c_str()));
    }
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(TERM_IDLEWAIT_PATH), nullptr};
    const pid_t pid = fork();
    if (pid == 0) {
        // A new session has no controlling terminal, which lets the open below make the
        // pseudo-terminal the controlling one.
        setsid();
        const int slave = open(slave_name.c_str(), O_RDWR); // becomes the controlling terminal
        winsize size{.ws_row = 25, .ws_col = 80, .ws_xpixel = 0, .ws_ypixel = 0};
        ioctl(slave, TIOCSWINSZ, &size);
        // Copies made by dup2 do not carry O_CLOEXEC, so the program keeps these three while the
        // master and the pipe's own descriptors close at execve.
        dup2(slave, 0);
        dup2(slave, 1);
        dup2(err_pipe[1], 2);
        execve(TERM_IDLEWAIT_PATH, argv, envp.data());
        // Reached just when execve fails; 127 matches neither status the rows expect.
        _exit(127);
    }
    // The parent's copy of the write end has to go, or read_all would wait for an end of file that
    // never comes.
    close(err_pipe[1]);
    bool typed = false;
    for (;;) {
        pollfd ready{.fd = master, .events = POLLIN, .revents = 0};
        // The minute starts again after each read, so it limits silence, not the whole run.
        if (poll(&ready, 1, 60000) != 1) {
            ADD_FAILURE() << "the program neither ended nor wrote";
            kill(pid, SIGKILL);
            break;
        }
        char buffer[4096];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) {
            break; // EIO: the program has closed the terminal
        }
        run.output.append(buffer, static_cast<std::size_t>(n));
        // Searches everything received so far, since the marker may be split between two reads.
        if (!typed && run.output.find("IDLEWAIT") != std::string::npos) {
            typed = write(master, "q", 1) == 1;
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = read_all(err_pipe[0]);
    close(err_pipe[0]);
    close(master);
    return run;
}

// The lists sent and not_sent matter when the program runs; a row with an error expects no
// terminal output instead.
struct term_row {
    const char* name;
    const char* term;              // null: TERM unset
    const char* error;             // part of the message on standard error; null: the program runs
    std::vector<std::string> sent; // in the output, in this order
    std::vector<std::string> not_sent;
};

TEST(TerminalType, EachTerminalGetsWhatItCanShowAndNoneGetsWhatItCannot) {
    temp_dir dir;
    std::filesystem::create_directories(dir.path("terminfo/n"));
    std::filesystem::create_directories(dir.path("terminfo/e"));
    std::filesystem::create_directories(dir.path("terminfo/w"));
    dir.write("terminfo/n/nocursor", compiled({false, colours(8), {}}));
    dir.write("terminfo/e/eight", compiled({false, colours(8), {{TI_HPA, "\x1b[%i%p1%dG"}, {TI_CUP, xterm_cup}}}));
    dir.write("terminfo/w/wide", compiled({true,
                                           colours(256),
                                           {{TI_HPA, "\x1b[%i%p1%dG"},
                                            {TI_CUP, xterm_cup},
                                            {TI_SMCUP, "\x1b[?1049h\x1b[22;0;0t"},
                                            {TI_RMCUP, "\x1b[?1049l\x1b[23;0;0t"}}}));
    // The colour sequences show how bright white is made: as bold plus 37 with 8 colours, as 97
    // with 256. Without an alternate screen to leave, the program ends by showing the cursor,
    // going home and clearing.
    const std::vector<term_row> rows = {
        {"TERM unset", nullptr, "TERM is not set", {}, {}},
        {"TERM empty", "", "TERM is not set", {}, {}},
        {"dumb", "dumb", "(TERM=dumb) cannot move the cursor", {}, {}},
        {"an entry without cursor addressing", "nocursor", "(TERM=nocursor) cannot move the cursor", {}, {}},
        {"eight colours, no alternate screen",
         "eight",
         nullptr,
         {"\x1b[?25l", "\x1b[1;37;44mIDLEWAIT", "\x1b[?25h\x1b[H\x1b[2J"},
         {"\x1b[?1049h", "\x1b[?1049l", "\x1b[97"}},
        {"the entry's own alternate screen and 16 colours",
         "wide",
         nullptr,
         {"\x1b[?1049h\x1b[22;0;0t", "\x1b[97;44mIDLEWAIT", "\x1b[?1049l\x1b[23;0;0t"},
         {"\x1b[1;37"}},
        {"no entry at all: the xterm family", "no-such-terminal", nullptr, {"\x1b[?1049h", "\x1b[?1049l"}, {}},
    };
    for (const term_row& row : rows) {
        // This is the program's whole environment, so the TERMINFO and HOME of whoever runs the
        // test play no part. TERM is added just for rows that have one, which keeps unset apart
        // from empty.
        std::vector<std::string> env = {"LANG=C.UTF-8", "HOME=" + dir.path("home"), "TERMINFO=" + dir.path("terminfo")};
        if (row.term != nullptr) {
            env.push_back(std::string("TERM=") + row.term);
        }
        const pty_run run = run_on_pty(env);
        if (row.error != nullptr) {
            EXPECT_EQ(run.status, 1) << row.name;
            EXPECT_NE(run.err.find(row.error), std::string::npos) << row.name << ": " << run.err;
            EXPECT_TRUE(run.output.empty())
                << row.name << ": nothing may reach such a terminal, yet it got " << run.output.size() << " bytes";
            continue;
        }
        EXPECT_EQ(run.status, 0) << row.name << ": " << run.err;
        // Each search starts after the previous match, so the sequences must come in order. A
        // missing one leaves the position where it was, and the rest are still looked for.
        std::size_t at = 0;
        for (const std::string& bytes : row.sent) {
            const std::size_t found = run.output.find(bytes, at);
            EXPECT_NE(found, std::string::npos) << row.name << ": " << bytes.substr(1);
            at = found == std::string::npos ? at : found + bytes.size();
        }
        // A prefix such as ESC [ 97 rules out each sequence that starts with it.
        for (const std::string& bytes : row.not_sent) {
            EXPECT_EQ(run.output.find(bytes), std::string::npos) << row.name << ": " << bytes.substr(1);
        }
    }
}

} // namespace
