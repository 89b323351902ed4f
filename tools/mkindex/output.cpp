#include "mkindex.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string directory_of(const std::string& name) {
    std::size_t slash = name.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : name.substr(0, slash);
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

} // namespace

bool mk_openoutput(mk_output* out, const std::string& name) {
    out->name = name;
    out->temp_name = directory_of(name) + "/.mkindex-XXXXXX";
    int fd = mkstemp(out->temp_name.data());
    if (fd < 0)
        return fail_write(out, errno);
    fchmod(fd, index_mode(name));
    out->file = fdopen(fd, "w");
    if (out->file == nullptr) {
        int error = errno;
        close(fd);
        unlink(out->temp_name.c_str());
        return fail_write(out, error);
    }
    return true;
}

bool mk_commitoutput(mk_output* out) {
    bool written = std::fflush(out->file) == 0 && !std::ferror(out->file);
    if (std::fclose(out->file) != 0)
        written = false;
    out->file = nullptr;
    if (written && std::rename(out->temp_name.c_str(), out->name.c_str()) == 0)
        return true;
    int error = errno;
    unlink(out->temp_name.c_str());
    return fail_write(out, error);
}

void mk_discardoutput(mk_output* out) {
    std::fclose(out->file);
    out->file = nullptr;
    unlink(out->temp_name.c_str());
}
