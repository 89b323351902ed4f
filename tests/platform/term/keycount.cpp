// Counts the keys that arrive, on the platform alone, and how many of them broke the run
// of digits 0123456789 0123... that the paste test types, so that a lost or reordered key
// shows; under them a box line of 60, which must come out whole. q quits, and writes the
// counts to the file named by the argument, if any.

#include "platform/platform.h"

#include <cstdio>
#include <string>

namespace {

void show(int row, const std::string& text) {
    std::uint8_t* cells = pc_video_memory(0xB800) + row * 160;
    for (std::size_t i = 0; i < 80; ++i) {
        cells[i * 2] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
        cells[i * 2 + 1] = 0x07;
    }
}

} // namespace

int main(int argc, char** argv) {
    show(0, "KEYCOUNT: paste digits; q quits");
    show(1, std::string(60, '\xC4'));
    unsigned long keys = 0;
    unsigned long out_of_order = 0;
    char expected = '0';
    for (;;) {
        show(2, "keys " + std::to_string(keys) + ", out of order " + std::to_string(out_of_order) + ".");
        const char ch = static_cast<char>(pc_kb_read());
        if (ch == 'q') {
            if (argc > 1) {
                std::FILE* file = std::fopen(argv[1], "w");
                if (file != nullptr) {
                    std::fprintf(file, "keys %lu, out of order %lu.\n", keys, out_of_order);
                    std::fclose(file);
                }
            }
            return 0;
        }
        ++keys;
        out_of_order += ch != expected;
        expected = ch >= '0' && ch < '9' ? static_cast<char>(ch + 1) : '0';
    }
}
