// The smallest program on the terminal backend: a window, a line, a key to end.
#include "input/input.h"
#include "screen/screen.h"
#include "window/window.h"

int main() {
    if (wn_init() != 0) {
        return 1;
    }
    std::int16_t h = wn_createw(5, 40, 20, 8, 1, 1, 5, 40, 0, 5, "Hello", nullptr);
    if (h < 0) {
        return 1;
    }
    wn_openw(h);
    vs_puts(h, 0, 2, 2, 36, 15, 1, "Hello from the installed library.");
    kb_getkey();
    wn_delw(h);
    return 0;
}
