#pragma once
// The PC both backends share (video memory and BIOS, ports, BIOS data area, keyboard
// buffer, mouse driver, DOS console), and what a backend supplies to it. Only the
// backends include this; the library sees platform/platform.h alone.

#include "platform/common/decode.h"
#include "platform/platform.h"

#include <cstdint>
#include <string_view>

// ---- The backend ----------------------------------------------------------------------

// What a backend supplies: taking over the display, the clock, the wait for input and the
// end of the program.
class pc_host {
public:
    // First use of any service.
    virtual void start() = 0;
    // Monotonic milliseconds; the tick count and the Esc deadline are reckoned from it.
    virtual std::uint64_t now_ms() = 0;
    // Make the display show the PC's screen, then wait at most `ms` for input and feed what
    // came in (pc_feed_*). 0: take in what is already there without waiting. `needed`: the
    // caller cannot go on without input (a read, not a test).
    virtual void wait_for_input(std::uint32_t ms, bool needed) = 0;
    // Give the display back and end the program.
    [[noreturn]] virtual void exit(int code) = 0;
    // Everything the program wrote through the DOS console.
    virtual void console_written(std::string_view bytes) { (void)bytes; }
    // Forget what the display shows, so that the next showing sends all of it.
    virtual void repaint() {}
    // The terminal answered a cursor position request the backend made (1-based).
    virtual void position_reported(int row, int column) {
        (void)row;
        (void)column;
    }

protected:
    ~pc_host() = default;
};

// Each backend defines this. It is extern "C" so that the backend's link options can name
// it and make the linker take the backend in before the shared part that calls it.
extern "C" pc_host* vorbix_pc_backend();

// The backend, started on first use: every pc_ service goes through this.
pc_host& pc_use();

// Milliseconds an idle poll waits when nothing is pending, and the longest single wait of
// pc_wait_event (an hour: a waiting program wakes up once an hour at most).
enum : std::uint32_t { PC_IDLE_SLICE_MS = 10, PC_LONG_WAIT_MS = 3600000 };
// Idle polls in a row, with no wait and no input between them, that go straight through
// before one waits a slice. The library's own loops make fewer than this between two of
// their waits, so they never sleep a slice; a loop made of polls alone sleeps one for every
// few polls.
enum { PC_POLLS_BEFORE_SLICE = 8 };

// Exit status of the console break (Ctrl-C at console input), as a shell reports SIGINT.
enum { PC_BREAK_EXIT_CODE = 130 };

// ---- Power-on state -------------------------------------------------------------------

void pc_machine_reset();
void pc_video_reset();
void pc_ports_reset();
void pc_keyboard_reset();
void pc_mouse_reset_driver();
void pc_console_reset();
void pc_console_driver_reset();

// ---- Screen ---------------------------------------------------------------------------

// What the display shows: the active page of the current mode.
struct pc_screen {
    const std::uint8_t* cells = nullptr; // rows x columns cells, character then attribute
    int columns = 80;
    int rows = 25;
    int cursor_row = 0; // hardware cursor, 0-based
    int cursor_column = 0;
    bool cursor_shown = true;  // shape enabled and on the screen
    bool cursor_block = false; // the shape fills half the cell or more
    bool monochrome = false;   // mode 7
};
pc_screen pc_active_screen();
std::uint8_t* pc_active_page_cells();

// The mouse driver's text cursor as the display should draw it.
struct pc_pointer {
    bool shown = false;
    int column = 0; // 0-based cell
    int row = 0;
    std::uint16_t screen_mask = 0x77FF; // cell = (cell & screen_mask) ^ cursor_mask
    std::uint16_t cursor_mask = 0x7700;
};
pc_pointer pc_mouse_pointer();
// The cell as shown with the pointer on it: character low byte, attribute high byte.
std::uint16_t pc_pointer_cell(const pc_pointer& pointer, std::uint16_t cell);

// The BIOS data area bytes that the video BIOS keeps (mode, columns, page, cursors ...).
bool pc_video_bda(std::uint16_t offset, std::uint8_t* value);

// Teletype output at the active page's cursor, scrolling at the bottom.
void pc_teletype(std::uint8_t ch, std::uint8_t attr);
// The ANSI console driver: every byte written to standard output goes through it.
void pc_ansi_write(std::string_view bytes);

// ---- Input ----------------------------------------------------------------------------

// Raw terminal bytes read at `now_ms`, through the decoder into the keyboard buffer and
// the mouse driver.
void pc_feed_bytes(std::string_view bytes, std::uint64_t now_ms);
// Decodes what the deadline has settled by `now_ms`.
void pc_feed_settle(std::uint64_t now_ms);
// When the decoder must next be settled, if it holds an unfinished sequence.
std::optional<std::uint64_t> pc_feed_deadline();
// Decoded input straight in.
void pc_feed_input(const pc_input& input);
void pc_feed_key(std::uint16_t key_word);
// Mouse actions at 1-based cells.
void pc_feed_mouse(pc_mouse_action action, int button, int column, int row);

// How many bytes of terminal input may be read now: never more than the key buffer can
// take, so that nothing read is lost. What is not read yet stays in the terminal's queue,
// where the kernel holds the writer back.
std::size_t pc_feed_room();
enum { PC_KEY_BUFFER_SIZE = 4096 };

void pc_note_input();

// Counts every input taken in, so an idle poll can tell whether anything came since it
// last waited.
std::uint64_t pc_input_serial();
// An idle poll: wait one slice, unless input came or the program waited since, or this is
// one of the first PC_POLLS_BEFORE_SLICE polls after that.
void pc_idle_wait();
// Whether the mouse driver has something a poll would report: a button down, or presses
// or releases not read yet.
bool pc_mouse_busy();
// A read: wait until a key is in the buffer.
void pc_wait_for_key();

// The tick count at a monotonic time, and the first millisecond of a tick.
std::uint64_t pc_ticks_at(std::uint64_t ms);
std::uint64_t pc_tick_start_ms(std::uint64_t tick);

// ---- Inspection and set-up for tests ---------------------------------------------------

unsigned pc_port_reads(std::uint16_t port);
std::uint8_t pc_crtc_register(std::uint8_t index);
unsigned pc_mouse_calls(std::uint16_t function);
bool pc_mouse_shown();
// The flag word at 0040:0017 without taking in new input.
std::uint16_t pc_kb_flags_now();
void pc_set_kb_flags(std::uint16_t flags);
// Console input typed ahead of the keyboard, byte by byte.
void pc_console_type(std::string_view bytes);
void pc_set_mouse_vector(bool present);
// What driver function 0 answers in AX (0xFFFF: installed).
void pc_set_mouse_reset_answer(std::uint16_t ax);
