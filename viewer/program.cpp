#include "platform/platform.h"
#include "viewer/helppath.h"
#include "viewer/viewer.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// A base name fits NAME_BYTES with its suffix; a folder found for it may be as long as
// the system allows a path to be.
enum : std::size_t { NAME_BYTES = 20, MAX_BASE = 15, PATH_BYTES = PATH_MAX };

constexpr char usage_head[] =
    "Usage: vorbix [BASE]\n"
    "Shows the hypertext help in BASE.txt, found through its index BASE.idx\n"
    "(written by mkindex). Without BASE the help is vorbix.txt and vorbix.idx.\n"
    "BASE may be at most 15 characters long.\n"
    "\n"
    "Where both files are read from:\n"
    "  BASE holds a /          the path BASE names, as given\n"
    "  BASE.txt is here        the current folder\n"
    "  otherwise               the first folder that holds BASE.txt: those named in\n"
    "                          VORBIXPATH (separated by colons, in order), then\n"
    "                          the installed help folder:\n";

constexpr char usage_tail[] =
    "\n"
    "Keys on a page:\n"
    "  Tab, Shift-Tab           move between links and buttons\n"
    "  Ctrl-Home, Ctrl-End      first and last button\n"
    "  Enter                    follow the link or press the button\n"
    "  Alt-C, Alt-P, Alt-T, Alt-K   Continue, Previous, Topics, Keys\n"
    "  Esc, keypad minus        back to the previous page\n"
    "  Alt-Left, Alt-Right      back a page, forward again\n"
    "  /, Alt-S                 search every page; Enter on a match opens it\n"
    "  F1                       help about the viewer\n"
    "The mouse clicks links and buttons and drags the window by its frame.\n"
    "Continue leaves the viewer and asks whether to exit.\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

// The help of the installation this program runs from: PREFIX/share/vorbix for a program
// in PREFIX/bin, whatever prefix the install was made with or moved to; the configured
// folder when the program's place cannot be read. A program run from anywhere else (the
// build folder) has none, so that it never reads help that an install left on the machine.
const char* installed_help(char* out, std::size_t bytes) {
    static constexpr char bin[] = "/" VORBIX_INSTALL_BINDIR;
    constexpr std::size_t bin_length = sizeof bin - 1;
    char program[PATH_BYTES];
    ssize_t n = ::readlink("/proc/self/exe", program, sizeof program);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof program) {
        return VORBIX_HELP_DIR;
    }
    program[n] = '\0';
    char* slash = std::strrchr(program, '/');
    if (slash == nullptr) {
        return nullptr;
    }
    *slash = '\0';
    auto folder = static_cast<std::size_t>(slash - program);
    if (std::strcmp(program, VORBIX_INSTALL_FULL_BINDIR) == 0) {
        return VORBIX_HELP_DIR;
    }
    if (folder >= bin_length && std::memcmp(program + folder - bin_length, bin, bin_length) == 0) {
        int m = std::snprintf(out, bytes, "%.*s/%s", static_cast<int>(folder - bin_length), program,
                              VORBIX_INSTALL_HELPDIR);
        if (m > 0 && static_cast<std::size_t>(m) < bytes) {
            return out;
        }
    }
    return nullptr;
}

void print_usage(std::FILE* out) {
    static char share[PATH_BYTES];
    const char* installed = installed_help(share, sizeof share);
    std::fprintf(out, "%s                          %s\n%s", usage_head,
                 installed != nullptr ? installed : "(none: this vorbix is not installed)", usage_tail);
}

[[noreturn]] void ask_until_yes() {
    static constexpr char question[] = "Exit? (Y)es or (N)o ";
    for (;;) {
        help_loop(TOPICS_NODE);
        pc_dos_write(question, sizeof question - 1);
        std::uint8_t key = pc_dos_getch();
        if (key == 'Y' || key == 'y') {
            pc_dos_exit(0);
        }
        if (key == 0) {
            pc_dos_getch(); // the scan code of an extended key belongs to the same key
        }
    }
}

} // namespace

int vorbix_main(int argc, char** argv) {
    const char* base = argc > 1 ? argv[1] : nullptr;
    if (base != nullptr && base[0] == '-') {
        if (std::strcmp(base, "--help") == 0) {
            print_usage(stdout);
            return 0;
        }
        if (std::strcmp(base, "--version") == 0) {
            std::printf("vorbix %s\n", VORBIX_VERSION);
            return 0;
        }
        std::fprintf(stderr, "vorbix: unknown option %s\n", base);
        print_usage(stderr);
        return 2;
    }
    if (base != nullptr && std::strlen(base) > MAX_BASE) {
        std::fprintf(stderr, "vorbix: the help base name \"%s\" is longer than %zu characters\n", base,
                     static_cast<std::size_t>(MAX_BASE));
        return 2;
    }
    static char text[NAME_BYTES];
    static char index[NAME_BYTES];
    std::snprintf(text, sizeof text, "%s.txt", base != nullptr ? base : "vorbix");
    std::snprintf(index, sizeof index, "%s.idx", base != nullptr ? base : "vorbix");
    static char share[PATH_BYTES];
    static char found_text[PATH_BYTES];
    static char found_index[PATH_BYTES];
    bool found = help_findpath(base != nullptr ? base : "vorbix", std::getenv("VORBIXPATH"),
                               installed_help(share, sizeof share), found_text, found_index, sizeof found_text);
    help_setcolors();
    help_start(found ? found_text : text, found ? found_index : index);
    ask_until_yes();
}
