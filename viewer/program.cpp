#include "platform/platform.h"
#include "screen/screen.h"
#include "viewer/helpfile.h"
#include "viewer/helppath.h"
#include "viewer/manuals.h"
#include "viewer/quote.h"
#include "viewer/viewer.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// A base name fits NAME_BYTES with its suffix; a folder found for it may be as long as
// the system allows a path to be.
enum : std::size_t { NAME_BYTES = 20, MAX_BASE = 15, PATH_BYTES = PATH_MAX };

constexpr char usage_head[] =
    "Usage: vorbix [BASE]\n"
    "       vorbix --list\n"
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

constexpr char usage_manuals[] =
    "  no such help file       the installed Info manual BASE (INFOPATH, then\n"
    "                          /usr/share/info and /usr/local/share/info), converted\n"
    "                          once into ~/.cache/vorbix ($XDG_CACHE_HOME/vorbix) and\n"
    "                          again when the manual is newer; vorbix --list names them\n";

constexpr char usage_tail[] =
    "\n"
    "Keys on a page:\n"
    "  Tab, Shift-Tab           move between links and buttons\n"
    "  Ctrl-Home, Ctrl-End      first and last button\n"
    "  Enter                    follow the link or press the button\n"
    "  Alt-C, Alt-P, Alt-T, Alt-K   Continue, Previous, Topics, Keys\n"
    "  q                        Continue: close the viewer\n"
    "  Esc, keypad minus        back to the previous page\n"
    "  Alt-Left or l, Alt-Right back a page, forward again\n"
    "  /, Alt-S                 search every page; Enter on a match opens it\n"
    "  n, N                     the next, previous page the last search found\n"
    "  Ctrl-L                   paint the whole screen again\n"
    "  F1                       help about the viewer\n"
    "The mouse clicks links and buttons and drags the window by its frame;\n"
    "its wheel moves to the previous or next button, as Shift-Tab and Tab.\n"
    "Continue leaves the viewer and asks whether to exit.\n"
    "\n"
    "  --list     name the installed Info manuals\n"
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
    std::fprintf(out, "%s                          %s\n%s%s", usage_head,
                 installed != nullptr ? help_quote(installed).c_str() : "(none: this vorbix is not installed)",
                 usage_manuals, usage_tail);
}

// Where the help was looked for, for the message that it is not there: the path as given,
// or the current folder and the folders searched after it.
struct help_places {
    const char* base = nullptr;
    const char* search = nullptr;
    const char* share = nullptr;
};
help_places places;

std::string folders_searched() {
    if (std::strchr(places.base, '/') != nullptr) {
        return "";
    }
    std::string out = " (looked in the current folder";
    std::string_view rest = places.search != nullptr ? places.search : "";
    while (!rest.empty()) {
        std::size_t colon = rest.find(':');
        if (colon != 0) {
            out += ", " + help_quoted(rest.substr(0, colon));
        }
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    if (places.share != nullptr) {
        out += ", " + help_quoted(places.share);
    }
    return out + ")";
}

// Said once the terminal is given back (the program registers it before the screen is
// taken, so it runs after the backend's own exit handler), where the reader sees it.
std::string exit_message;

} // namespace

const std::string& vorbix_exitmessage() { return exit_message; }

namespace {

void say_exit_message() {
    if (!exit_message.empty()) {
        std::fprintf(stderr, "%s\n", exit_message.c_str());
    }
}

// After the error box of a missing file there is nothing to show again: the program ends
// with status 1, naming the file.
void end_if_missing() {
    std::FILE* text = help_openfile(help_textfile);
    std::FILE* index = text != nullptr ? help_openfile(help_indexfile) : nullptr;
    if (text != nullptr) {
        std::fclose(text);
    }
    if (index != nullptr) {
        std::fclose(index);
        return;
    }
    exit_message = text == nullptr ? "vorbix: no help file " + help_quoted(help_textfile) + folders_searched()
                                   : "vorbix: no help index " + help_quoted(help_indexfile) + " beside its help file";
    pc_dos_exit(1);
}

// The cells the exit question writes over, so that the viewer opening again gives them
// back rather than leaving the question on the screen for the next to follow.
class under_question {
public:
    void save(std::size_t length) {
        v_getcursor(&column_, &row_, &start_, &end_);
        count_ = 0;
        for (std::size_t i = 0; i < length && i < sizeof cells_ / sizeof cells_[0]; ++i) {
            int at = row_ * physical_columns + column_ + static_cast<int>(i);
            if (at >= physical_columns * physical_rows) {
                break;
            }
            cells_[count_++] = v_biosgetcell(static_cast<std::int16_t>(at % physical_columns + 1),
                                             static_cast<std::int16_t>(at / physical_columns + 1));
        }
        v_gotoxy(column_, row_);
    }
    void restore() const {
        for (std::size_t i = 0; i < count_; ++i) {
            int at = row_ * physical_columns + column_ + static_cast<int>(i);
            v_biosputcell(static_cast<std::int16_t>(at % physical_columns + 1),
                          static_cast<std::int16_t>(at / physical_columns + 1), static_cast<std::uint8_t>(cells_[i]),
                          static_cast<std::uint8_t>(cells_[i] >> 8));
        }
        v_gotoxy(column_, row_);
    }

private:
    std::int16_t column_ = 0;
    std::int16_t row_ = 0;
    std::uint8_t start_ = 0;
    std::uint8_t end_ = 0;
    std::uint16_t cells_[32] = {};
    std::size_t count_ = 0;
};

[[noreturn]] void ask_until_yes() {
    static constexpr char question[] = "Exit? (Y)es or (N)o ";
    under_question under;
    for (;;) {
        help_loop(TOPICS_NODE);
        end_if_missing();
        under.save(sizeof question - 1);
        pc_dos_write(question, sizeof question - 1);
        std::uint8_t key = pc_dos_getch();
        if (key == 'Y' || key == 'y') {
            pc_dos_exit(0);
        }
        if (key == 0) {
            pc_dos_getch(); // the scan code of an extended key belongs to the same key
        }
        under.restore();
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
        if (std::strcmp(base, "--list") == 0) {
            if (help_listmanuals(stdout) == 0) {
                std::fprintf(stderr,
                             "vorbix: no Info manual is installed (looked in INFOPATH, /usr/share/info and "
                             "/usr/local/share/info)\n");
                return 1;
            }
            return 0;
        }
        if (std::strcmp(base, "--version") == 0) {
            std::printf("vorbix %s\n", VORBIX_VERSION);
            return 0;
        }
        std::fprintf(stderr, "vorbix: unknown option %s\n", help_quote(base).c_str());
        print_usage(stderr);
        return 2;
    }
    if (base != nullptr && std::strlen(base) > MAX_BASE) {
        std::fprintf(stderr, "vorbix: the help base name %s is longer than %zu characters\n", help_quoted(base).c_str(),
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
    places = {base != nullptr ? base : "vorbix", std::getenv("VORBIXPATH"), installed_help(share, sizeof share)};
    bool found = help_findpath(places.base, places.search, places.share, found_text, found_index, sizeof found_text);
    // No help file of that name anywhere: an installed Info manual of that name, converted.
    static std::string manual_text;
    static std::string manual_index;
    std::string why;
    const bool named_here = std::strchr(places.base, '/') != nullptr || ::access(text, F_OK) == 0;
    const bool manual = !found && !named_here && help_manual(places.base, &manual_text, &manual_index, &why);
    if (!found && !named_here && !manual && !why.empty()) {
        std::fprintf(stderr, "vorbix: %s\n", why.c_str());
        return 1;
    }
    exit_message.clear();
    static bool registered = false;
    if (!registered) {
        registered = std::atexit(say_exit_message) == 0;
    }
    help_setcolors();
    if (manual) {
        help_start(manual_text.c_str(), manual_index.c_str());
    } else {
        help_start(found ? found_text : text, found ? found_index : index);
    }
    ask_until_yes();
}
