#include <array>
#include <cstdio>
#include <string>

namespace {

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

int main() {
    for (unsigned bg = 0; bg < 16; ++bg)
        for (unsigned fg = 0; fg < 16; ++fg)
            print_record(fg, bg);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
