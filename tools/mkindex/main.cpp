#include "mkindex.h"
#include "viewer/quote.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

enum : int { NAME_MAX_LENGTH = 255 };
enum : int { DONE = 0, FAILED = 1, USAGE = 2 };

constexpr char usage[] =
    "Usage: mkindex [TEXT [INDEX]]\n"
    "Writes the index of the help text file TEXT into INDEX: one line \"node,position\"\n"
    "for each header line (^ directly followed by a node number, 0 to 65535), then\n"
    "the line \"end of index\". INDEX defaults to TEXT without its extension, with .idx\n"
    "(help.txt gives help.idx). Without names, mkindex asks for both.\n"
    "A header whose number is above 65535 is left out with a warning.\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// A name from the command line is held to the same rules as a typed one.
bool check_name(const char* what, const std::string& name) {
    if (name.size() > NAME_MAX_LENGTH) {
        mk_fail(std::string("the name of the ") + what + " is longer than 255 characters");
        return false;
    }
    if (name.empty()) {
        mk_fail(std::string("no name given for the ") + what);
        return false;
    }
    // A typed name may hold one; the file system would take only the part before it.
    if (name.find('\0') != std::string::npos) {
        mk_fail(std::string("the name of the ") + what + " " + quoted(name) + " holds a NUL byte");
        return false;
    }
    return true;
}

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
    return check_name(what, *name);
}

void prompt(const char* text) {
    std::fputs(text, stdout);
    std::fflush(stdout);
}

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

// help.txt gives help.idx, help gives help.idx; a dot that starts the file's name (.help)
// or lies in a folder's name (v1.2/help) begins no extension.
std::string default_index(const std::string& text_name) {
    std::size_t slash = text_name.rfind('/');
    std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = text_name.rfind('.');
    if (dot == std::string::npos || dot <= start)
        return text_name + ".idx";
    return text_name.substr(0, dot) + ".idx";
}

// A header whose number the index cannot hold is named, and the rest indexed: the viewer
// could not open that node through any index.
void warn_left_out(const std::string& text_name, const mk_header& header) {
    if (!header.fits)
        mk_fail(text_name + ":" + std::to_string(header.line) + ": warning: node number " + header.number +
                " is above 65535: the node is left out of the index");
}

int write_index(std::FILE* text, const std::string& text_name, const std::string& index_name) {
    if (same_file(text, index_name)) {
        mk_fail("the index file " + quoted(index_name) + " is the help text file");
        return FAILED;
    }
    mk_output out;
    if (!mk_openoutput(&out, index_name))
        return FAILED;
    auto seen = [&text_name](const mk_header& header) { warn_left_out(text_name, header); };
    std::string error;
    if (!mk_writeindex(text, text_name, out.file, &error, seen)) {
        mk_fail(error);
        mk_discardoutput(&out);
        return FAILED;
    }
    return mk_commitoutput(&out) ? DONE : FAILED;
}

// The names from the command line, or asked for when there are none: the index is asked
// for once the text is open, so that a wrong text name is reported straight away.
int run(const std::vector<std::string>& names) {
    std::string text_name;
    if (!names.empty())
        text_name = names[0];
    else
        prompt("Help text file: ");
    if (names.empty() ? !read_name("help text file", &text_name) : !check_name("help text file", text_name))
        return FAILED;
    std::FILE* text = open_text(text_name);
    if (text == nullptr)
        return FAILED;
    std::string index_name;
    bool named = true;
    if (names.size() == 2) {
        index_name = names[1];
        named = check_name("index file", index_name);
    } else if (names.size() == 1) {
        index_name = default_index(text_name);
    } else {
        prompt("Index file: ");
        named = read_name("index file", &index_name);
    }
    int status = named ? write_index(text, text_name, index_name) : FAILED;
    std::fclose(text);
    return status;
}

int usage_error(const std::string& what) {
    mk_fail(what);
    std::fputs(usage, stderr);
    return USAGE;
}

// The usage or the version is all the output there is: not writing it is a failure.
int flushed() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return DONE;
    mk_fail(std::string("cannot write standard output: ") + std::strerror(errno));
    return FAILED;
}

} // namespace

// Names and arguments come from outside: their control bytes are shown escaped.
void mk_fail(const std::string& what) { std::fprintf(stderr, "mkindex: %s\n", help_quote(what).c_str()); }

int main(int argc, char** argv) {
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help") {
            std::fputs(usage, stdout);
            return flushed();
        }
        if (arg == "--version") {
            std::printf("mkindex %s\n", VORBIX_VERSION);
            return flushed();
        }
        if (arg.size() > 1 && arg[0] == '-')
            return usage_error("unknown option " + arg);
        names.push_back(arg);
    }
    if (names.size() > 2)
        return usage_error("too many names: " + names[2]);
    return run(names);
}
