#include "input/input.h"
#include "platform/platform.h"
#include "screen/screen.h"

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
        } else if (prev_click != PRESS && prev_click != HOLDING) {
            // Nothing needs time to pass (no idle work, no button last seen down): sleep
            // until the user does something. The click reader's window then starts at
            // what the user did, as it would have after windows that saw nothing; waking
            // at the end of an empty window would only come back here.
            pc_wait_event();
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
    if (click != 0) {
        return MOUSE_EVENT;
    }
    return kb_getkey();
}
