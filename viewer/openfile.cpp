#include "viewer/helpfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::FILE* help_openfile(const char* name) {
    // O_NONBLOCK: opening a FIFO by mistake must not wait for a writer.
    int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "r");
    if (file == nullptr)
        close(fd);
    return file;
}
