/*
 * Runs the help check from the command line: it opens NAME.txt and NAME.idx, builds a fresh index
 * from the text in a temporary file, and hands both indexes to hc_checkhelp. Findings go to
 * standard output in line order, while trouble with files or usage goes to standard error. The
 * exit status tells the two apart.
 */
#include "tools/helpcheck/helpcheck.h"
#include "tools/mkindex/mkindex.h"
#include "viewer/helpfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// Exit statuses. Notes alone leave CLEAN; TROUBLE means the check could not be completed or its
// report not written.
enum : int { CLEAN = 0, PROBLEMS = 1, TROUBLE = 2 };

void fail(const std::string& what) { std::fprintf(stderr, "helpcheck: %s\n", what.c_str()); }

// The files are opened as the viewer opens them: regular files only.
std::FILE* open_help(const std::string& name) {
    std::FILE* file = help_openfile(name.c_str());
    if (file != nullptr)
        return file;
    // Saved first, because the stat call below may overwrite errno.
    int error = errno;
    struct stat st {};
    if (stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        fail("\"" + name + "\" is not a regular file");
    else
        fail("cannot open \"" + name + "\": " + std::strerror(error));
    return nullptr;
}

bool read_all(std::FILE* file, const std::string& name, std::string* bytes) {
    bytes->clear();
    std::rewind(file);
    char buffer[4096];
    // fread returns 0 both at the end of the file and on an error; ferror below tells which.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes->append(buffer, n);
    if (!std::ferror(file))
        return true;
    fail("cannot read \"" + name + "\": " + std::strerror(errno));
    return false;
}

// The index mkindex would write, in a temporary file that the viewer's index reader then
// searches: the nodes are checked where they really start even when the index held is stale.
std::FILE* written_index(std::FILE* text, const std::string& text_name, std::string* bytes) {
    // The temporary file vanishes when closed, so the caller has to keep it open while the index
    // is searched.
    std::FILE* index = std::tmpfile();
    if (index == nullptr) {
        fail(std::string("cannot make a temporary file: ") + std::strerror(errno));
        return nullptr;
    }
    std::rewind(text);
    // Flushing before reading back brings a failed write to light here.
    if (mk_writeindex(text, text_name, index) && std::fflush(index) == 0 && read_all(index, "the index written", bytes))
        return index;
    std::fclose(index);
    return nullptr;
}

int check(const std::string& base) {
    std::string text_name = base + ".txt";
    std::string index_name = base + ".idx";
    hc_help help;
    std::FILE* held = nullptr;
    std::string text_bytes;
    std::string held_bytes;
    std::string written_bytes;
    // Stays TROUBLE unless every step of the chain below succeeds.
    int status = TROUBLE;
    // The chain stops at the first failure, leaving later pointers null for the closing loop to
    // skip.
    if ((help.text = open_help(text_name)) != nullptr && (held = open_help(index_name)) != nullptr &&
        read_all(help.text, text_name, &text_bytes) && read_all(held, index_name, &held_bytes) &&
        (help.index = written_index(help.text, text_name, &written_bytes)) != nullptr) {
        hc_settext(&help.raw, std::move(text_bytes));
        std::vector<hc_report> reports = hc_checkhelp(&help, written_bytes, held_bytes, index_name);
        // Stable, so findings on the same line keep the order in which the checks made them.
        std::stable_sort(reports.begin(), reports.end(),
                         [](const hc_report& a, const hc_report& b) { return a.line < b.line; });
        status = CLEAN;
        std::set<std::string> printed;
        for (const hc_report& r : reports) {
            std::string line = text_name + ":" + std::to_string(r.line) + ": " + (r.note ? "note: " : "") + r.message;
            // One fault seen from two nodes (one that runs into the next) is one report.
            if (!printed.insert(line).second)
                continue;
            std::printf("%s\n", line.c_str());
            if (!r.note)
                status = PROBLEMS;
        }
    }
    for (std::FILE* file : {help.text, held, help.index})
        if (file != nullptr)
            std::fclose(file);
    return status;
}

} // namespace

void mk_fail(const std::string& what) { fail(what); }

int main(int argc, char** argv) {
    // An empty name is refused too, as it would open ".txt".
    if (argc != 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: helpcheck NAME   (checks NAME.txt and its index NAME.idx)\n");
        return TROUBLE;
    }
    int status = check(argv[1]);
    // Output is buffered, so a full disk may show only at this flush; it then overrides the
    // check's own status.
    if (std::fflush(stdout) != 0) {
        fail(std::string("cannot write the report: ") + std::strerror(errno));
        return TROUBLE;
    }
    return status;
}
