#include "tools/helpcheck/helpcheck.h"
#include "tools/mkindex/mkindex.h"
#include "viewer/helpfile.h"
#include "viewer/quote.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <sys/stat.h>

namespace {

// Exit statuses. Notes alone leave CLEAN; TROUBLE means the check could not be completed or its
// report not written.
enum : int { CLEAN = 0, PROBLEMS = 1, TROUBLE = 2 };

constexpr char usage[] =
    "Usage: helpcheck NAME\n"
    "Checks the help text NAME.txt and its index NAME.idx as the viewer reads them,\n"
    "and prints one line \"NAME.txt:LINE: message\" for each problem, in line order.\n"
    "NAME may be given as NAME.txt. Nodes that no link reaches are listed as notes.\n"
    "Exit status: 0 nothing but notes, 1 problems found, 2 a usage or file error.\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

// Names and labels come from outside: whatever reaches the terminal has its control bytes
// shown escaped.
void fail(const std::string& what) { std::fprintf(stderr, "helpcheck: %s\n", help_quote(what).c_str()); }

int usage_error(const std::string& what) {
    fail(what);
    std::fputs(usage, stderr);
    return TROUBLE;
}

// What the check writes on standard output, out at last: `what` names it in the failure.
bool flushed(const char* what) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    fail(std::string("cannot write ") + what + ": " + std::strerror(errno));
    return false;
}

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

bool read_failed(std::FILE* file, int error, const std::string& name) {
    if (!std::ferror(file) && error == 0)
        return false;
    fail("cannot read \"" + name + "\": " + std::strerror(error != 0 ? error : EIO));
    return true;
}

// In line order; one fault seen from two nodes (one that runs into the next) is one report.
int print_reports(std::vector<hc_report> reports, const std::string& text_name) {
    std::stable_sort(reports.begin(), reports.end(),
                     [](const hc_report& a, const hc_report& b) { return a.line < b.line; });
    int status = CLEAN;
    std::set<std::string> printed;
    for (const hc_report& r : reports) {
        std::string line = text_name + ":" + std::to_string(r.line) + ": " + (r.note ? "note: " : "") + r.message;
        if (!printed.insert(line).second)
            continue;
        std::printf("%s\n", help_quote(line).c_str());
        if (!r.note)
            status = PROBLEMS;
    }
    return status;
}

// The index mkindex would write is made in memory and held as a table: the nodes are
// checked where they really start even when the index held is stale.
int check(const std::string& base) {
    std::string text_name = base + ".txt";
    std::string index_name = base + ".idx";
    hc_help help;
    std::FILE* held = nullptr;
    int status = TROUBLE;
    if ((help.text = open_help(text_name)) != nullptr && (held = open_help(index_name)) != nullptr &&
        hc_indextext(&help, text_name)) {
        help.raw.fd = fileno(help.text);
        std::vector<hc_report> reports = hc_checkhelp(&help, held, index_name);
        if (!read_failed(help.text, help.raw.error, text_name) && !read_failed(held, 0, index_name))
            status = print_reports(std::move(reports), text_name);
    }
    for (std::FILE* file : {help.text, held})
        if (file != nullptr)
            std::fclose(file);
    return status;
}

// NAME.txt names the same help as NAME.
std::string base_of(const std::string& name) {
    constexpr std::string_view suffix = ".txt";
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return name.substr(0, name.size() - suffix.size());
    return name;
}

} // namespace

void mk_fail(const std::string& what) { fail(what); }

int main(int argc, char** argv) {
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help") {
            std::fputs(usage, stdout);
            return flushed("standard output") ? CLEAN : TROUBLE;
        }
        if (arg == "--version") {
            std::printf("helpcheck %s\n", VORBIX_VERSION);
            return flushed("standard output") ? CLEAN : TROUBLE;
        }
        if (arg.size() > 1 && arg[0] == '-')
            return usage_error("unknown option " + arg);
        names.push_back(arg);
    }
    if (names.empty() || names[0].empty())
        return usage_error("no help named");
    if (names.size() > 1)
        return usage_error("one help at a time: " + names[1]);
    int status = check(base_of(names[0]));
    return flushed("the report") ? status : TROUBLE;
}
