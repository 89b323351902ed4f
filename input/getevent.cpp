#include "input/input.h"
#include "platform/platform.h"
#include "screen/screen.h"

namespace {
constexpr std::uint16_t mouse_event_word = 22; // the MOUSE_EVENT operation code
}

// The mouse cursor shows only while the user is awaited. A key that arrives together
// with a mouse action stays in the BIOS buffer for the next call.
std::uint16_t get_event(void* record) {
    if (mouse_installed != 0) {
        ms_show();
    }
    std::int16_t click = 0;
    while (!pc_dos_keywaiting() && click == 0) {
        if (idle_function != nullptr) {
            idle_function(record);
        }
        if (mouse_installed != 0) {
            std::uint16_t x = 0;
            std::uint16_t y = 0;
            click = ms_click(1, mouse_timeout, &x, &y);
        }
    }
    if (mouse_installed != 0) {
        ms_hide();
    }
    return click != 0 ? mouse_event_word : kb_getkey();
}
