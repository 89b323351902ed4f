/*
 * Turns the command line into one manual name and one output name and hands both to info_convert,
 * which does the conversion. Arguments are taken in order, and --help or --version ends the run at
 * once, whatever follows. Exit status is 0 on success, 2 for a wrong command line, and 1 when the
 * conversion or writing standard output fails.
 */
#include "viewer/info/info.h"
#include "viewer/quote.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

constexpr char usage[] =
    "Usage: info2help [-o OUT.txt] MANUAL\n"
    "Converts the Info manual MANUAL into a help text for vorbix, OUT.txt, and its\n"
    "index OUT.idx (as mkindex writes it). Without -o, NAME.txt and NAME.idx in the\n"
    "current folder, NAME being the manual's name. An OUT without .txt is a base name:\n"
    "OUT.txt and OUT.idx.\n"
    "\n"
    "MANUAL is a path when it holds a /, else a name looked for in the folders of\n"
    "INFOPATH (separated by colons), then /usr/share/info and /usr/local/share/info,\n"
    "as NAME, NAME.gz, NAME.info or NAME.info.gz. Manuals may be gzip-compressed and\n"
    "split into sub-files.\n"
    "\n"
    "  -o OUT.txt  where to write the help text\n"
    "  --help      show this text\n"
    "  --version   show the version\n";

void fail(const std::string& what) { std::fprintf(stderr, "info2help: %s\n", what.c_str()); }

int usage_error(const std::string& what) {
    fail(what);
    std::fputs(usage, stderr);
    return 2;
}

// The usage or the version is all the output there is: not writing it is a failure.
int flushed() {
    // ferror catches an error from an earlier write, which a flush with nothing left to write
    // would not report.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return 0;
    fail(std::string("cannot write standard output: ") + std::strerror(errno));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string manual;
    std::string out;
    bool have_out = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help") {
            std::fputs(usage, stdout);
            return flushed();
        }
        if (arg == "--version") {
            std::printf("info2help %s\n", VORBIX_VERSION);
            return flushed();
        }
        if (arg == "-o") {
            // The next argument is taken whatever it begins with: "-o --help" writes --help.txt. A
            // repeated -o replaces the earlier name.
            if (i + 1 >= argc || argv[i + 1][0] == '\0')
                return usage_error("-o needs the name of the help text to write");
            out = argv[++i];
            have_out = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is too short for this test and counts as a manual name.
            return usage_error("unknown option " + help_quoted(arg));
        } else if (!manual.empty()) {
            return usage_error("one manual at a time: " + help_quoted(arg) + " is one too many");
        } else if (arg.empty()) {
            // Refused here because an empty manual means that none has been given yet.
            return usage_error("the manual's name is empty");
        } else {
            manual = arg;
        }
    }
    if (manual.empty())
        return usage_error("no manual given");
    // A file of that name in the current folder is the manual, as for any program that takes
    // a file; only a name that is no file here is looked for on the Info path.
    struct stat st {};
    // The added ./ makes the name a path: foo.info becomes ./foo.info. A folder of that name does
    // not count.
    if (manual.find('/') == std::string::npos && ::stat(manual.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        manual = "./" + manual;
    // With -o, guide becomes guide.txt and guide.txt stays; the case matters, so guide.TXT becomes
    // guide.TXT.txt.
    if (!have_out)
        out = info_basename(manual) + ".txt";
    else if (!out.ends_with(".txt"))
        out += ".txt";
    std::string error;
    if (!info_convert(manual, out, &error)) {
        fail(error);
        return 1;
    }
    return 0;
}
