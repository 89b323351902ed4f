// Preloaded (LD_PRELOAD) into a program under test: the Nth call of malloc, calloc or
// realloc fails, N from VORBIX_FAIL_ALLOC (0 or unset: none fails); operator new comes
// through malloc. When it fails one, it appends a line to the file VORBIX_FAIL_MARK names;
// at a normal end it writes how many calls there were to the file VORBIX_FAIL_COUNT names.
// Nothing here allocates.

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* block, std::size_t size);

namespace {

unsigned long calls = 0;
long fail_at = -1; // not read yet

void append_to(const char* variable, const char* text) {
    const char* path = std::getenv(variable);
    if (path == nullptr || *path == '\0') {
        return;
    }
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t n = ::write(fd, text, std::strlen(text));
        ::close(fd);
    }
}

bool fails_now() {
    if (fail_at < 0) {
        const char* n = std::getenv("VORBIX_FAIL_ALLOC");
        fail_at = n != nullptr ? std::strtol(n, nullptr, 10) : 0;
    }
    if (++calls != static_cast<unsigned long>(fail_at)) {
        return false;
    }
    append_to("VORBIX_FAIL_MARK", "failed\n");
    errno = ENOMEM;
    return true;
}

__attribute__((destructor)) void report_count() {
    char text[32];
    std::snprintf(text, sizeof text, "%lu\n", calls);
    append_to("VORBIX_FAIL_COUNT", text);
}

} // namespace

extern "C" void* malloc(std::size_t size) { return fails_now() ? nullptr : __libc_malloc(size); }

extern "C" void* calloc(std::size_t count, std::size_t size) {
    return fails_now() ? nullptr : __libc_calloc(count, size);
}

extern "C" void* realloc(void* block, std::size_t size) { return fails_now() ? nullptr : __libc_realloc(block, size); }
