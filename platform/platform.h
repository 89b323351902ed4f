#pragma once
// The PC the library believes it runs on. Every service of DOS, the video BIOS, video
// memory, the I/O ports, the BIOS data area, the BIOS keyboard and the int 33h mouse
// driver that the library uses comes through these functions and nothing else.
//
// Two backends implement them: the terminal backend (vorbix_term), which stands in for
// the PC with a real terminal, and the fake backend (vorbix_fake), which tests script and
// inspect. A program links the library with exactly one of them.
//
// Every function is safe to call before anything was set up: the backend starts itself
// on first use.

#include <cstddef>
#include <cstdint>

// ---- Video BIOS (int 10h) -------------------------------------------------------------

// AH=00h: set the video mode. Modes 0..3 and 7 are text modes (0/1 40 columns, 2/3 and 7
// 80 columns); any other mode is accepted and leaves a blank 80 x 25 text screen.
void pc_bios_setmode(std::uint8_t mode);
// AH=0Fh: current mode (AL) and active display page (BH).
std::uint8_t pc_bios_getmode();
std::uint8_t pc_bios_getpage();
// AH=05h: select the active display page.
void pc_bios_setpage(std::uint8_t page);
// AH=02h: set the cursor position (0-based) of a page.
void pc_bios_setcursorpos(std::uint8_t page, std::uint8_t row0, std::uint8_t column0);
// AH=03h: cursor position (0-based) and shape (start and end scan line) of a page.
void pc_bios_getcursor(std::uint8_t page, std::uint8_t* row0, std::uint8_t* column0, std::uint8_t* start,
                       std::uint8_t* end);
// AH=01h: cursor shape; bit 5 of the start line set hides the cursor.
void pc_bios_setcursortype(std::uint8_t start, std::uint8_t end);
// AH=09h: write a character and attribute count times at the page's cursor (the cursor
// does not move).
void pc_bios_writecell(std::uint8_t page, std::uint8_t ch, std::uint8_t attr, std::uint16_t count);
// AH=08h: the cell at the page's cursor, character in the low byte, attribute high.
std::uint16_t pc_bios_readcell(std::uint8_t page);
// AX=1111h/1112h with BL=0: load the 8x14 (25 lines) or 8x8 (43 lines) ROM font.
void pc_bios_loadfont(std::uint8_t al);

// ---- Video memory, ports, BIOS data area ---------------------------------------------

// The text video memory at a segment: 0xB800 (colour, 32 KiB, eight 80 x 25 pages) or
// 0xB000 (monochrome, 4 KiB). Any other segment gives null.
std::uint8_t* pc_video_memory(std::uint16_t segment);
// Bytes of the text video memory at a segment (32768 or 4096); 0 for any other segment.
std::size_t pc_video_memory_size(std::uint16_t segment);
// Port input and output. 0x3DA reads the CGA status (bit 3 vertical retrace); 0x3B4/0x3B5
// are the CRTC index and data ports.
std::uint8_t pc_inportb(std::uint16_t port);
void pc_outportb(std::uint16_t port, std::uint8_t value);
// Bytes of the BIOS data area at 0040:offset: 0x17/0x18 keyboard flags, 0x6C..0x6F the
// tick count, 0x87 the EGA cursor-emulation byte.
std::uint8_t pc_bda_peek(std::uint16_t offset);
void pc_bda_poke(std::uint16_t offset, std::uint8_t value);
// The 32-bit tick count at 0040:006C, 18.2 ticks a second.
std::uint32_t pc_bios_ticks();

// ---- BIOS keyboard (int 16h) ----------------------------------------------------------

// The mouse wheel, which the PC's driver has no report for, arrives as two key words that
// no keyboard produces, so that a program may bind them as keys.
enum : std::uint16_t { PC_KEY_WHEEL_UP = 0xF800, PC_KEY_WHEEL_DOWN = 0xF900 };

// AH=00h: wait for a key and remove it; scan code in the high byte, ASCII in the low.
std::uint16_t pc_kb_read();
// The keyboard flag word at 0040:0017 (AH=02h gives its low byte).
std::uint16_t pc_kb_flags();

// ---- DOS (int 21h) --------------------------------------------------------------------

// AH=0Bh: non-zero when a key is waiting; the key stays in the buffer. When nothing is
// waiting the backend may block for a short slice, so a polling loop sleeps.
bool pc_dos_keywaiting();
// Not a DOS service: waits, with no time limit, until the user does something — a key in
// the buffer, a mouse button that is down or has a press or release to report, or any
// terminal input that came in since the call. A program that waits for the user with
// nothing to do meanwhile calls it instead of polling, so that it sleeps in the kernel.
void pc_wait_event();
// Not a DOS service: sleeps until the tick count is later than `deadline` (compared as a
// signed 32-bit difference, as a loop over pc_bios_ticks() would) or until the user does
// something (a key, any mouse report, any terminal input), whichever comes first; at once
// when a key is already waiting. A loop that waits for a time, testing for input as it
// goes, calls it once a pass, so it sleeps in one wait instead of spinning.
void pc_wait_until_tick(std::uint32_t deadline);
// AH=08h: one key without echo; an extended key gives 0 first, then its scan code.
// Ctrl-C is the console break and ends the program.
std::uint8_t pc_dos_getch();
// AH=0Ah: one line with echo and backspace, at most cap - 1 characters, NUL-terminated,
// the Enter not stored. Returns the length. Ctrl-C is the console break.
std::size_t pc_dos_readline(char* buf, std::size_t cap);
// Standard output through the console: teletype at the hardware cursor, with the ANSI
// console driver interpreting ESC [ r;c H, ESC [ ... m and friends.
void pc_dos_write(const char* bytes, std::size_t n);
// AH=35h, AL=33h: true when the int 33h vector is not 0000:0000.
bool pc_dos_mousevector();
// Not a DOS service: the display shows the whole screen again, as if it had shown nothing
// (a terminal whose picture another program spoilt).
void pc_repaint();
// AH=4Ch: end the program with a code; the terminal is given back first.
[[noreturn]] void pc_dos_exit(int code);

// ---- Terminal input -------------------------------------------------------------------

// Milliseconds the terminal backend waits for the rest of an escape sequence before it
// takes what came for what it is (a lone Esc is Esc, ESC [ is Alt-[). Default 25; raise
// it on a slow remote link where keys arrive cut in pieces.
extern std::uint32_t pc_esc_delay_ms;

// ---- Mouse driver (int 33h) -----------------------------------------------------------

// The registers of an int 33h call: what goes in and what the driver answers.
struct pc_mouse_regs {
    std::uint16_t ax = 0; // function in, status out
    // BX, CX and DX: the function's arguments in, its results out
    std::uint16_t bx = 0;
    std::uint16_t cx = 0;
    std::uint16_t dx = 0;
};
// Functions 0..11, 15 and 19 in driver coordinates (8 units a cell; 16 across in 40-column modes).
void pc_int33(pc_mouse_regs* regs);
