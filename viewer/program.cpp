#include "platform/platform.h"
#include "viewer/viewer.h"

#include <cstdio>
#include <cstring>

namespace {

enum : std::size_t { NAME_BYTES = 20, MAX_BASE = 15 };

constexpr char usage_text[] =
    "Usage: vorbix [BASE]\n"
    "Shows the hypertext help in BASE.txt, found through its index BASE.idx\n"
    "(written by mkindex). Without BASE the help is vorbix.txt and vorbix.idx.\n"
    "Both files are read from the current folder, or from the path BASE names.\n"
    "BASE may be at most 15 characters long.\n"
    "\n"
    "Keys on a page:\n"
    "  Tab, Shift-Tab, arrows   move between links and buttons\n"
    "  Enter                    follow the link or press the button\n"
    "  Alt-C, Alt-P, Alt-T, Alt-K   Continue, Previous, Topics, Keys\n"
    "  Esc, keypad minus        back to the previous page\n"
    "  F1                       help about the viewer\n"
    "The mouse clicks links and buttons and drags the window by its frame.\n"
    "Continue leaves the viewer and asks whether to exit.\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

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
            std::fputs(usage_text, stdout);
            return 0;
        }
        if (std::strcmp(base, "--version") == 0) {
            std::printf("vorbix %s\n", VORBIX_VERSION);
            return 0;
        }
        std::fprintf(stderr, "vorbix: unknown option %s\n%s", base, usage_text);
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
    help_setcolors();
    help_start(text, index);
    ask_until_yes();
}
