/*
 * Puts the controlling terminal in raw mode, reads and writes it, and hands it back when the
 * program stops, ends or crashes. tty_open must come first, since it fills fd and saved, from
 * which tty_raw derives raw. The flag active is set while the terminal is raw; whichever of
 * tty_restore and emergency_restore clears it does the restoring, and a later one finds nothing to
 * do. Handlers write only from buffers filled beforehand, and on_resize and on_stop wake tty_poll
 * through a pipe.
 */
#include "platform/term/tty.h"

#include "platform/term/term.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

int fd = -1;
int pipe_fds[2] = {-1, -1};
termios saved{};
termios raw{};
volatile std::sig_atomic_t active = 0;

// Written by signal handlers with one write each, so kept in plain static buffers.
char restore_bytes[512];
std::size_t restore_length = 0;
char setup_bytes[512];
std::size_t setup_length = 0;
char alt_stack[64 * 1024];

constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
constexpr int fatal_signals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

void write_raw(const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(fd, bytes, length);
        if (n > 0) {
            bytes += n;
            length -= static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{.fd = fd, .events = POLLOUT, .revents = 0};
            ::poll(&p, 1, 100);
        } else if (!(n < 0 && errno == EINTR)) {
            return;
        }
    }
}

// The pipe is nonblocking, so a full one cannot hang the handler; the lost byte does not matter,
// as the unread ones already wake tty_poll. errno is put back for the code that was interrupted.
void notify() {
    const int saved_errno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(pipe_fds[1], &byte, 1);
    errno = saved_errno;
}

void on_resize(int) { notify(); }

void emergency_restore() {
    if (active) {
        active = 0;
        write_raw(restore_bytes, restore_length);
        ::tcsetattr(fd, TCSANOW, &saved);
    }
}

// SA_RESETHAND has put the default action back; the raised signal is delivered as soon as
// the handler returns, and a fault simply happens again, so a crash stays a crash.
void on_ending(int signal_number) {
    emergency_restore();
    ::raise(signal_number);
}

void install(int signal_number, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal_number, &action, nullptr);
}

// Stop with the terminal given back, and take it again on resume.
void on_stop(int) {
    const int saved_errno = errno;
    const bool was_active = active;
    emergency_restore();
    ::signal(SIGTSTP, SIG_DFL);
    // SIGTSTP is blocked while its own handler runs, so it must be unblocked for raise to stop the
    // program here. Execution goes on from this point after SIGCONT, and the handler is then
    // installed again in place of the default action.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    ::raise(SIGTSTP);
    install(SIGTSTP, on_stop, SA_RESTART);
    if (was_active) {
        ::tcsetattr(fd, TCSANOW, &raw);
        write_raw(setup_bytes, setup_length);
        active = 1;
    }
    notify();
    errno = saved_errno;
}

void copy_into(char* buffer, std::size_t capacity, std::size_t* length, std::string_view text) {
    *length = std::min(capacity, text.size());
    std::memcpy(buffer, text.data(), *length);
}

// SIGTSTP belongs here because on_stop writes to the terminal too; the fatal signals are left out,
// so a crash in the middle of a write is still handled.
sigset_t ending_set() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : ending_signals) {
        sigaddset(&set, s);
    }
    sigaddset(&set, SIGTSTP);
    return set;
}

// No compiled entry is near this size.
constexpr std::size_t TERMINFO_CAP = 64 * 1024;

// O_NONBLOCK: a FIFO in place of an entry must not hold the program up.
bool read_entry(const std::string& path, std::string* bytes) {
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    struct stat st {};
    // Checked on the open descriptor, so the file tested is the file read. A file that shrinks
    // meanwhile leaves got short of the size, and counts as failed.
    const bool regular = ::fstat(file, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
                         static_cast<std::size_t>(st.st_size) <= TERMINFO_CAP;
    bytes->assign(regular ? static_cast<std::size_t>(st.st_size) : 0, '\0');
    std::size_t got = 0;
    while (regular && got < bytes->size()) {
        const ssize_t n = ::read(file, bytes->data() + got, bytes->size() - got);
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(file);
    return regular && got == bytes->size();
}

} // namespace

bool tty_load_terminfo(const std::vector<std::string>& paths, term_caps* caps) {
    std::string bytes;
    for (const std::string& path : paths) {
        if (read_entry(path, &bytes) && term_parse_terminfo(bytes, caps)) {
            return true;
        }
    }
    return false;
}

bool tty_open(std::string* error) {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
        *error = "standard input and output must be a terminal";
        return false;
    }
    fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 || ::tcgetattr(fd, &saved) != 0) {
        *error = std::string("cannot use the terminal: ") + std::strerror(errno);
        return false;
    }
    return true;
}

void tty_raw() {
    // Built from saved so that settings not named here carry over. Without ISIG, Ctrl-C arrives as
    // byte 3 instead of SIGINT; without ICRNL, Enter is 13 rather than 10. VMIN and VTIME at 0
    // make a read return at once, with 0 when nothing waits.
    raw = saved;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(fd, TCSAFLUSH, &raw);
    active = 1;
}

void tty_install_signals(std::string_view restore, std::string_view setup) {
    copy_into(restore_bytes, sizeof restore_bytes, &restore_length, restore);
    copy_into(setup_bytes, sizeof setup_bytes, &setup_length, setup);
    if (::pipe2(pipe_fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipe_fds[0] = pipe_fds[1] = -1;
    }
    // After a stack overflow the ordinary stack has no room for a handler, so the fatal signals
    // run on this one.
    stack_t stack{};
    stack.ss_sp = alt_stack;
    stack.ss_size = sizeof alt_stack;
    ::sigaltstack(&stack, nullptr);
    for (const int s : ending_signals) {
        install(s, on_ending, SA_RESETHAND);
    }
    for (const int s : fatal_signals) {
        install(s, on_ending, SA_RESETHAND | SA_ONSTACK);
    }
    install(SIGWINCH, on_resize, SA_RESTART);
    install(SIGCONT, on_resize, SA_RESTART);
    install(SIGTSTP, on_stop, SA_RESTART);
}

void tty_write(std::string_view bytes) {
    const sigset_t hold = ending_set();
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &hold, &before);
    write_raw(bytes.data(), bytes.size());
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

void tty_size(int* columns, int* rows) {
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        *columns = size.ws_col;
        *rows = size.ws_row;
    }
}

tty_ready tty_poll(int timeout_ms, bool want_input) {
    // poll skips a negative descriptor, so without want_input neither input nor hangup is
    // reported, and without a pipe only the resizes are missed.
    pollfd fds[2] = {{.fd = want_input ? fd : -1, .events = POLLIN, .revents = 0},
                     {.fd = pipe_fds[0], .events = POLLIN, .revents = 0}};
    tty_ready ready;
    // A signal interrupts poll even with SA_RESTART and gives an empty result; a resize leaves its
    // byte in the pipe, so the next call reports it at once.
    if (::poll(fds, 2, timeout_ms) <= 0) {
        return ready;
    }
    ready.input = fds[0].revents & POLLIN;
    // Input still waiting at a hangup is reported first, and the hangup only once none is left.
    ready.hangup = (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) && !ready.input;
    if (fds[1].revents & POLLIN) {
        char sink[64];
        while (::read(pipe_fds[0], sink, sizeof sink) > 0) {
        }
        ready.resized = true;
    }
    return ready;
}

std::size_t tty_read(char* buffer, std::size_t size) {
    const ssize_t n = ::read(fd, buffer, size);
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

void tty_drain(int limit_ms, int reports) {
    write_raw("\x1b[6n", 4);
    const std::uint64_t end = tty_clock_ms() + static_cast<std::uint64_t>(limit_ms);
    std::string seen;
    for (std::uint64_t now = tty_clock_ms(); now < end; now = tty_clock_ms()) {
        pollfd p{.fd = fd, .events = POLLIN, .revents = 0};
        if (::poll(&p, 1, static_cast<int>(end - now)) <= 0 || !(p.revents & POLLIN)) {
            break;
        }
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        seen.append(buffer, static_cast<std::size_t>(n));
        if (term_count_position_reports(seen) >= reports) {
            break;
        }
    }
}

// TCSAFLUSH lets pending output finish and discards unread input, which would otherwise reach the
// shell.
void tty_restore() {
    if (active) {
        active = 0;
        ::tcsetattr(fd, TCSAFLUSH, &saved);
    }
}

void tty_emergency_restore() { emergency_restore(); }

// Nothing here allocates. A failure while the program is already ending does not end it
// again: it ends at once.
void tty_fail(const char* message, bool ending) {
    static volatile std::sig_atomic_t failing = 0;
    emergency_restore();
    // std::exit runs destructors and exit handlers, and one of them may fail and come back here;
    // the second time, _exit skips them.
    const bool again = ending || failing != 0;
    failing = 1;
    const char* name = program_invocation_short_name;
    for (const char* part : {name, ": ", message, "\n"}) {
        [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, part, std::strlen(part));
    }
    if (again) {
        ::_exit(1);
    }
    std::exit(1);
}

// Monotonic, so setting the system clock cannot stretch or cut the wait in tty_drain.
std::uint64_t tty_clock_ms() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000 + static_cast<std::uint64_t>(now.tv_nsec / 1000000);
}

// If the raised signal does not end the program, because it is blocked, for one, the status is 128
// plus its number: 143 for SIGTERM.
void tty_die_of(int signal_number) {
    emergency_restore();
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
    ::_exit(128 + signal_number);
}
