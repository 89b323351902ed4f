// A window with a line of text on the scripted PC, a key to end: prints the key word and
// the screen row the text is on, and fails unless both are what was written and typed.
#include "input/input.h"
#include "platform/fake.h"
#include "records/keys.h"
#include "screen/screen.h"
#include "window/window.h"

#include <cstdio>
#include <string>

int main() {
    fake_reset();
    if (wn_init() != 0) {
        return 1;
    }
    std::int16_t h = wn_createw(5, 40, 20, 8, 1, 1, 5, 40, 0, 5, "Hello", nullptr);
    if (h < 0) {
        return 1;
    }
    wn_openw(h);
    vs_puts(h, 0, 2, 2, 36, 15, 1, "Hello from the window library.");
    fake_push_key(KEY_ENTER);
    std::uint16_t key = kb_getkey();
    std::string row = fake_row_text(10);
    wn_delw(h);
    for (char& c : row) {
        c = c >= ' ' && c <= '~' ? c : '.'; // frame and blank cells are code page 437 bytes
    }
    std::printf("key %04X row 10 [%s]\n", key, row.c_str());
    return key == KEY_ENTER && row.find("Hello from the window library.") != std::string::npos ? 0 : 1;
}
