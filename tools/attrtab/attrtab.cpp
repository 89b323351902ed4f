#include "viewer/quote.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

enum : int { DONE = 0, FAILED = 1, USAGE = 2 };

constexpr char usage[] =
    "Usage: attrtab\n"
    "Prints the 256 text attributes, one a line, grouped by background with the\n"
    "foreground running fastest: the two colours, the attribute number, and the\n"
    "markup value (attribute + 32), the byte that selects the attribute after | in\n"
    "help text, with how to type it.\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

// The table, the usage or the version is all the output there is: not writing it is a
// failure.
bool flushed() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    std::fprintf(stderr, "attrtab: cannot write standard output: %s\n", std::strerror(errno));
    return false;
}

// The arguments allowed are the two options; anything else is refused rather than
// ignored, so that a mistyped option says so.
int options(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help") {
            std::fputs(usage, stdout);
            return flushed() ? DONE : FAILED;
        }
        if (arg == "--version") {
            std::printf("attrtab %s\n", VORBIX_VERSION);
            return flushed() ? DONE : FAILED;
        }
    }
    std::string arg = argv[1];
    std::string what = arg.size() > 1 && arg[0] == '-' ? "unknown option " : "takes no arguments: ";
    std::fprintf(stderr, "attrtab: %s\n%s", help_quote(what + arg).c_str(), usage);
    return USAGE;
}

// The PC text colours in attribute-nibble order.
constexpr std::array<const char*, 16> colour_names = {
    "black",     "blue",       "green",       "cyan",       "red",       "magenta",       "brown",  "light grey",
    "dark grey", "light blue", "light green", "light cyan", "light red", "light magenta", "yellow", "white",
};

// What to type after the vertical bar: the character itself where it is printable, else the
// byte it stands for (the markup takes the byte minus 32, modulo 256).
std::string markup_text(unsigned markup) {
    char text[16];
    if (markup <= 126)
        std::snprintf(text, sizeof text, "type \"|%c\"", static_cast<char>(markup));
    else
        std::snprintf(text, sizeof text, "byte 0x%02x", markup % 256);
    return text;
}

void print_record(unsigned fg, unsigned bg) {
    std::string colours = std::string(colour_names[fg]) + " on " + colour_names[bg];
    unsigned attribute = bg * 16 + fg;
    std::printf("%-31s attribute %3u  markup %3u  %s\n", colours.c_str(), attribute, attribute + 32,
                markup_text(attribute + 32).c_str());
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1)
        return options(argc, argv);
    for (unsigned bg = 0; bg < 16; ++bg)
        for (unsigned fg = 0; fg < 16; ++fg)
            print_record(fg, bg);
    return flushed() ? DONE : FAILED;
}
