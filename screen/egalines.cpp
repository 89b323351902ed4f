#include "platform/platform.h"
#include "screen/screen.h"

namespace {

enum : std::uint8_t { UNDERLINE_43 = 7, UNDERLINE_25 = 13 };
enum : std::uint16_t { EGA_INFO = 0x87, CRTC_INDEX = 0x3B4, CRTC_DATA = 0x3B5 };
enum : std::uint8_t { CRTC_UNDERLINE = 0x14, NO_EMULATION = 0x01 };

// The BIOS's cursor emulation would rescale the shape; it is switched off for this one
// call only, and the underline row is set to match the font.
void ega_cursortype(std::uint8_t start, std::uint8_t end, std::uint8_t underline) {
    std::uint8_t info = pc_bda_peek(EGA_INFO);
    pc_bda_poke(EGA_INFO, info | NO_EMULATION);
    pc_bios_setcursortype(start, end);
    pc_bda_poke(EGA_INFO, info);
    pc_outportb(CRTC_INDEX, CRTC_UNDERLINE);
    pc_outportb(CRTC_DATA, underline);
}

} // namespace

void v_egacursortype(std::uint8_t start, std::uint8_t end) { ega_cursortype(start, end, UNDERLINE_43); }

void v_set43lines() {
    pc_bios_loadfont(0x12);
    ega_cursortype(6, 0, UNDERLINE_43);
    screen_lines = 43;
}

void v_set25lines() {
    pc_bios_loadfont(0x11);
    ega_cursortype(11, 13, UNDERLINE_25);
    screen_lines = 25;
}
