#include "platform/platform.h"
#include "records/window.h"
#include "screen/screen.h"

// Only the mode changes: geometry and video memory stay as wn_init found them.
std::int16_t v_smode(std::int16_t mode) {
    auto low = static_cast<std::int8_t>(mode & 0xFF);
    if (low < 0 || low > 15) {
        wn_errorhandler(BAD_PARAMETERS, NAME_SMODE);
        return BAD_PARAMETERS;
    }
    pc_bios_setmode(static_cast<std::uint8_t>(low));
    return 0;
}
