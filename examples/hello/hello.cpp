// The smallest program on the library: one framed window, a line of text, a key to end.
#include "input/input.h"
#include "screen/screen.h"
#include "window/window.h"

int main() {
    if (wn_init() != 0) {
        return 1;
    }
    // A 5 x 40 virtual screen shown whole in a window framed at column 20, row 8.
    std::int16_t h = wn_createw(5, 40, 20, 8, 1, 1, 5, 40, 0, 5, "Hello", nullptr);
    if (h < 0) {
        return 1;
    }
    wn_openw(h);
    vs_puts(h, 0, 2, 2, 36, 15, 1, "Hello from the window library.");
    vs_puts(h, 0, 2, 4, 36, 7, 1, "Press any key to end.");
    kb_getkey();
    wn_delw(h);
    return 0;
}
