#include "mkindex.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The temporary file a signal handler removes: a plain buffer, since a handler may not
// allocate, and only set or cleared with the stopping signals held off.
char temp_path[PATH_MAX];
volatile std::sig_atomic_t temp_exists = 0;

constexpr int stopping_signals[] = {SIGINT, SIGTERM, SIGHUP};

// SA_RESETHAND has put the default action back; the signal raised again is delivered as
// soon as the handler returns and ends the program as it would have.
void on_stop(int signal_number) {
    if (temp_exists)
        unlink(temp_path);
    raise(signal_number);
}

// A signal ignored when the program started (nohup) stays ignored.
void watch_stopping_signals() {
    static bool watching = false;
    if (watching)
        return;
    watching = true;
    for (int s : stopping_signals) {
        struct sigaction old {};
        if (sigaction(s, nullptr, &old) != 0 || old.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = on_stop;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(s, &action, nullptr);
    }
}

// Holds the stopping signals off while the temporary file comes or goes, so that a
// handler never sees a file it does not know of or a name that is already gone.
class signals_held {
public:
    signals_held() {
        sigset_t set;
        sigemptyset(&set);
        for (int s : stopping_signals)
            sigaddset(&set, s);
        sigprocmask(SIG_BLOCK, &set, &before_);
    }
    ~signals_held() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    signals_held(const signals_held&) = delete;
    signals_held& operator=(const signals_held&) = delete;

private:
    sigset_t before_{};
};

std::string directory_of(const std::string& name) {
    std::size_t slash = name.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : name.substr(0, slash);
}

// The name with its symbolic links followed to where they end, a name that may not exist
// yet (a dangling link ends at the file it would create). A relative link is read from its
// own directory.
bool follow_links(std::string path, std::string* target, int* error) {
    std::vector<char> link(PATH_MAX);
    for (int hops = 0; hops < 40; ++hops) {
        *target = path;
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0) {
            *error = errno;
            return *error == ENOENT;
        }
        if (!S_ISLNK(st.st_mode))
            return true;
        ssize_t n = readlink(path.c_str(), link.data(), link.size());
        if (n < 0 || static_cast<std::size_t>(n) == link.size()) {
            *error = n < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        std::string next(link.data(), static_cast<std::size_t>(n));
        path = next[0] == '/' ? next : directory_of(path) + "/" + next;
    }
    *error = ELOOP;
    return false;
}

// The mode a plain create would give, or the mode of the index being replaced.
mode_t index_mode(const std::string& name) {
    struct stat st {};
    if (stat(name.c_str(), &st) == 0)
        return st.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool fail_write(mk_output* out, int error) {
    mk_fail("cannot write the index file \"" + out->name + "\": " + std::strerror(error));
    return false;
}

bool open_stream(mk_output* out, int fd) {
    out->file = fdopen(fd, "w");
    if (out->file != nullptr)
        return true;
    int error = errno;
    close(fd);
    return fail_write(out, error);
}

// A device or a FIFO cannot be replaced, only written to.
bool open_straight(mk_output* out) {
    int fd = open(out->name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fail_write(out, errno);
    return open_stream(out, fd);
}

bool open_temporary(mk_output* out, const std::string& target) {
    out->target = target;
    out->temp_name = directory_of(target) + "/.mkindex-XXXXXX";
    if (out->temp_name.size() >= sizeof temp_path)
        return fail_write(out, ENAMETOOLONG);
    watch_stopping_signals();
    int fd = -1;
    {
        signals_held held;
        fd = mkstemp(out->temp_name.data());
        if (fd < 0)
            return fail_write(out, errno);
        std::memcpy(temp_path, out->temp_name.c_str(), out->temp_name.size() + 1);
        temp_exists = 1;
    }
    fchmod(fd, index_mode(target));
    if (open_stream(out, fd))
        return true;
    mk_discardoutput(out);
    return false;
}

void remove_temporary(mk_output* out) {
    signals_held held;
    unlink(out->temp_name.c_str());
    temp_exists = 0;
}

} // namespace

bool mk_openoutput(mk_output* out, const std::string& name) {
    out->name = name;
    struct stat st {};
    if (stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return S_ISDIR(st.st_mode) ? fail_write(out, EISDIR) : open_straight(out);
    std::string target;
    int error = 0;
    if (!follow_links(name, &target, &error))
        return fail_write(out, error);
    return open_temporary(out, target);
}

bool mk_commitoutput(mk_output* out) {
    bool written = std::fflush(out->file) == 0 && !std::ferror(out->file);
    int error = errno;
    if (std::fclose(out->file) != 0 && written) {
        written = false;
        error = errno;
    }
    out->file = nullptr;
    if (out->temp_name.empty())
        return written || fail_write(out, error);
    if (written) {
        signals_held held;
        if (std::rename(out->temp_name.c_str(), out->target.c_str()) == 0) {
            temp_exists = 0;
            return true;
        }
        error = errno;
    }
    remove_temporary(out);
    return fail_write(out, error);
}

void mk_discardoutput(mk_output* out) {
    if (out->file != nullptr)
        std::fclose(out->file);
    out->file = nullptr;
    if (!out->temp_name.empty())
        remove_temporary(out);
}
