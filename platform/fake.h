#pragma once
// The fake PC for tests: scripted keyboard, mouse and console input, a clock that only
// moves when a test (or an idle wait) moves it, and video memory, cursor, console output
// and port reads open for inspection. Nothing in it sleeps.

#include "platform/platform.h"

#include <cstdint>
#include <string>
#include <string_view>

// The PC as a test wants it at power-on (fake_reset): the default is an 80 x 25 colour
// screen of blanks in light grey on black, the cursor at the top-left and a mouse driver.
struct fake_setup {
    std::uint8_t mode = 3;        // video mode found at start-up
    std::uint8_t page = 0;        // active display page
    std::uint8_t cursor_row0 = 0; // start-up cursor, 0-based
    // its column, 0-based
    std::uint8_t cursor_column0 = 0;
    std::uint8_t cursor_start = 6; // start-up cursor shape
    // its end scan line
    std::uint8_t cursor_end = 7;
    std::uint8_t screen_char = ' '; // every cell of the start-up screen
    // and their attribute
    std::uint8_t screen_attr = 0x07;
    bool mouse_vector = true;           // int 33h vector set
    std::uint16_t mouse_reset = 0xFFFF; // what driver function 0 answers
};

// Throws out of pc_dos_exit (and the console break), so a test can catch the end.
struct fake_exit {
    // the code the program ended with
    int code;
};
// Throws when the program waits for input that the script will never give: a read with
// nothing scheduled, or idle polling with nothing scheduled for ten minutes of fake time.
struct fake_starved {};

// Puts the whole fake PC back to its power-on state, then applies the set-up.
void fake_reset(const fake_setup& setup = {});

// Keyboard: key words straight into the BIOS buffer, or raw terminal bytes through the
// terminal decoder. `at_ms` schedules the input for that fake time (0: now). Raw bytes are
// read as the terminal's are: what the key buffer cannot take yet waits, in order, until
// the program reads keys.
void fake_push_key(std::uint16_t key_word, std::uint32_t at_ms = 0);
void fake_push_bytes(std::string_view raw, std::uint32_t at_ms = 0);
// Sets the keyboard flag word at 0040:0017 (shift states and locks) at once.
void fake_set_kb_flags(std::uint16_t flags);

// Mouse actions at 1-based screen cells, scheduled like keys. Buttons: 0 left, 1 right,
// 2 middle (the driver's status bits 0, 1, 2).
void fake_mouse_move(int column, int row, std::uint32_t at_ms = 0);
void fake_mouse_press(int button, int column, int row, std::uint32_t at_ms = 0);
void fake_mouse_release(int button, int column, int row, std::uint32_t at_ms = 0);
// Whether the driver's pointer is shown: function 1 calls have made up for the reset's hide
// and every function 2 call since.
bool fake_mouse_cursor_shown();

// Console input for pc_dos_getch and pc_dos_readline, consumed byte by byte ("\r" ends a
// line, "\x03" is Ctrl-C).
void fake_push_console(std::string_view bytes);
// Everything written through pc_dos_write, as sent.
const std::string& fake_console_output();
// Forgets the console output so far.
void fake_clear_console_output();

// Time. Idle waits (a key-waiting test or mouse poll with nothing due) move the clock by
// one short slice (10 ms) or to the next scheduled input, whichever is sooner; the first
// poll after new input came in goes straight through, so a loop sees the input at once.
// A raw-byte sequence left unfinished is settled when the clock passes pc_esc_delay_ms.
void fake_advance_ms(std::uint32_t ms);
// How many times the program has waited for input since the reset, each wait one wake-up
// of a real program.
unsigned fake_waits();
// The fake time in milliseconds since the reset.
std::uint32_t fake_now_ms();

// Inspection of what the PC shows: the active page of the current mode, 1-based cells.
// Text is the cells' characters as bytes (code page 437), one string per row.
std::string fake_row_text(int row);
std::uint8_t fake_cell_char(int column, int row);
std::uint8_t fake_cell_attr(int column, int row);
// Hardware cursor of the active page (0-based) and its shape.
void fake_cursor(std::uint8_t* row0, std::uint8_t* column0, std::uint8_t* start, std::uint8_t* end);
// How many times a port was read, and the last value written to a CRTC register.
unsigned fake_port_reads(std::uint16_t port);
std::uint8_t fake_crtc_register(std::uint8_t index);
// How many int 33h calls were made with a function number.
unsigned fake_mouse_calls(std::uint16_t function);
