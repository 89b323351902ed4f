#include "mkindex.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum : int { NAME_MAX_LENGTH = 255 };

// One typed line, without its line end (LF or CR LF). Fails (reported) on a missing, empty
// or too long name.
bool read_name(const char* what, std::string* name) {
    name->clear();
    int c = 0;
    // One byte beyond the longest name: it may be the CR of a CR LF.
    while ((c = std::getchar()) != EOF && c != '\n' && name->size() <= NAME_MAX_LENGTH)
        name->push_back(static_cast<char>(c));
    if (!name->empty() && name->back() == '\r' && (c == '\n' || c == EOF))
        name->pop_back();
    if (name->size() > NAME_MAX_LENGTH) {
        mk_fail(std::string("the name of the ") + what + " is longer than 255 characters");
        return false;
    }
    if (name->empty()) {
        mk_fail(std::string("no name given for the ") + what);
        return false;
    }
    return true;
}

void prompt(const char* text) {
    std::fputs(text, stdout);
    std::fflush(stdout);
}

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// Writing the index over the text itself would destroy the text before it is read.
bool same_file(std::FILE* text, const std::string& index_name) {
    struct stat a {
    }, b{};
    return fstat(fileno(text), &a) == 0 && stat(index_name.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// Only a regular file has an end and byte positions to index: a device or a FIFO is
// refused (O_NONBLOCK: opening a FIFO must not wait for a writer).
std::FILE* open_text(const std::string& name) {
    int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        mk_fail("cannot open the help text file " + quoted(name) + ": " + std::strerror(errno));
        return nullptr;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        mk_fail("the help text file " + quoted(name) + " is not a regular file");
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = fdopen(fd, "r");
    if (file == nullptr) {
        mk_fail("cannot open the help text file " + quoted(name) + ": " + std::strerror(errno));
        close(fd);
    }
    return file;
}

int run(std::FILE* text, const std::string& text_name) {
    std::string index_name;
    prompt("Index file: ");
    if (!read_name("index file", &index_name))
        return 1;
    if (same_file(text, index_name)) {
        mk_fail("the index file " + quoted(index_name) + " is the help text file");
        return 1;
    }
    mk_output out;
    if (!mk_openoutput(&out, index_name))
        return 1;
    if (!mk_writeindex(text, text_name, out.file)) {
        mk_discardoutput(&out);
        return 1;
    }
    return mk_commitoutput(&out) ? 0 : 1;
}

} // namespace

void mk_fail(const std::string& what) { std::fprintf(stderr, "mkindex: %s\n", what.c_str()); }

int main() {
    std::string text_name;
    prompt("Help text file: ");
    if (!read_name("help text file", &text_name))
        return 1;
    std::FILE* text = open_text(text_name);
    if (text == nullptr)
        return 1;
    int status = run(text, text_name);
    std::fclose(text);
    return status;
}
