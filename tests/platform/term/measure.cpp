// Presenter bytes for a typical screen: the full first frame, then a one-cell and a
// 12-cell change, in 16 colours and in 24-bit colour. Run by scripts/measure-presenter.

#include "platform/term/term.h"

#include <cstdio>
#include <string_view>

namespace {

void put(term_frame* frame, int row, int column, std::string_view text, std::uint8_t attr) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        frame->cells[static_cast<std::size_t>(row * 80 + column) + i] = {static_cast<std::uint8_t>(text[i]), attr};
    }
}

// A shaded desktop with a framed window of text and a row of buttons.
term_frame typical_screen() {
    term_frame frame;
    frame.cells.assign(80 * 25, {0xB0, 0x17});
    put(&frame, 2, 10, "\xC9" + std::string(58, '\xCD') + "\xBB", 0x1F);
    for (int row = 3; row < 21; ++row) {
        put(&frame, row, 10, "\xBA" + std::string(58, ' ') + "\xBA", 0x1F);
    }
    put(&frame, 21, 10, "\xC8" + std::string(58, '\xCD') + "\xBC", 0x1F);
    for (int row = 4; row < 16; ++row) {
        put(&frame, row, 12, "Help text of the node, a line of words and links.", 0x1E);
    }
    put(&frame, 19, 14, " Continue ", 0x70);
    put(&frame, 19, 28, " Previous ", 0x1F);
    put(&frame, 19, 42, "  Topics  ", 0x1F);
    frame.cursor_shown = true;
    frame.cursor_row = 19;
    frame.cursor_column = 15;
    return frame;
}

void measure(const char* name, const term_options& options) {
    term_display display;
    term_frame frame = typical_screen();
    std::string first;
    term_present(&display, frame, options, &first);
    frame.cells[8 * 80 + 20].ch = 'X';
    std::string one;
    term_present(&display, frame, options, &one);
    put(&frame, 19, 14, " Continue ", 0x1F); // the selection moves: 12 cells change
    put(&frame, 19, 28, "  ", 0x70);
    std::string twelve;
    term_present(&display, frame, options, &twelve);
    std::printf("%-10s full first frame %5zu bytes, one cell %3zu bytes, 12 cells %3zu bytes\n", name, first.size(),
                one.size(), twelve.size());
}

} // namespace

int main() {
    measure("16 colour", {.truecolor = false, .utf8 = true});
    measure("24-bit", {.truecolor = true, .utf8 = true});
    return 0;
}
