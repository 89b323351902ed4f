#pragma once
// Event input: the event queue, keyboard and mouse polling, key bindings, macros, and the click
// reader over the mouse driver interface (platform/drivers.h). The operation codes and macro records are in
// records/input.h.

#include "platform/drivers.h"
#include "records/input.h"
#include "window/window.h"

#include <cstdint>

// ==== Event queue =======================================================================

// The current queue: a ring of 256 words and two index bytes, all supplied by the
// application through db_switchqueue. Null until the first switch.
extern std::uint16_t* queue;
extern std::uint8_t* queue_head; // slot the next push writes
extern std::uint8_t* queue_tail; // slot the next pop reads

extern std::uint32_t last_popped; // entry the latest db_pop/db_popw took
extern std::uint32_t prev_popped; // last_popped before that

// Installs the application's queue: `ring` (256 words) and its head and tail index bytes;
// the library keeps the pointers, not copies. Null pointers leave no queue: pushes fail,
// pops find it empty.
void db_switchqueue(std::uint8_t* head, std::uint8_t* tail, std::uint16_t* ring);
// Empties the queue.
void db_flushqueue();
// Put a word at the back of the queue (db_push) or in front of everything queued
// (db_priority): 1, or 0 when the queue is full (it holds 255 words) or none is installed.
std::int16_t db_push(std::uint16_t word);
std::int16_t db_priority(std::uint16_t word);
// The same for a double word (high word first, as db_popw takes it): both words or none, 1
// or 0.
std::int16_t db_pushw(std::uint32_t value);
std::int16_t db_priorityw(std::uint32_t value);
// Takes the word at the front: 0xFFFF when the queue is empty. db_popw takes a double word
// (two words, the high one first): 0xFFFFFFFF when fewer than two are queued.
std::uint16_t db_pop();
std::uint32_t db_popw();
// True when nothing is queued or no queue is installed.
bool db_queueempty();

// The trace: every queue operation and macro expansion writes a line into a tile.
// Non-zero: on.
extern std::int16_t trace_on;
// The window and tile the trace writes into.
extern std::uint16_t trace_window;
extern std::uint8_t trace_tile;
extern std::int16_t trace_delay; // < 0: wait for a key; else pause that many milliseconds
// The colours of the queue's trace lines.
extern std::uint8_t trace_fg;
extern std::uint8_t trace_bg;
// The trace's name of each operation code; entry 58 names every word from 58 up.
extern const char* const op_names[59];

// Writes one formatted trace line into the trace tile, then pauses.
[[gnu::format(printf, 3, 4)]] void db_traceline(std::uint8_t fg, std::uint8_t bg, const char* format, ...);

// EXECUTE's function travels in two queue words, shaped like a far address: segment
// FN_SEGMENT, offset the function's slot in db_functions. 0:0 is the null function, so
// a static macro record can name a function as {slot, FN_SEGMENT, EXECUTE}.
using db_function = std::int16_t (*)(void* record);
enum : std::uint16_t { FN_SEGMENT = 0xF000, FN_SLOTS = 64 };
// The functions EXECUTE can call, by slot; an empty slot is the null function.
extern db_function db_functions[FN_SLOTS];

// The double word that designates slot `slot`.
constexpr std::uint32_t db_fnaddress(std::uint16_t slot) { return std::uint32_t{FN_SEGMENT} << 16 | slot; }
// Puts fn into a slot; returns the double word that designates it, 0 for a bad slot.
std::uint32_t db_registerfn(std::uint16_t slot, db_function fn);
// The function a double word designates, or null.
db_function db_fnlookup(std::uint32_t address);
// EXECUTE: pops the double word and calls its function with record until it returns
// non-zero. Returns 1 when a function was called, 0 for the null function.
std::int16_t db_execute(void* record);

// ==== Input polling =====================================================================

// How long get_event waits after a press or release for the next one, in fifths of a tick
// (-1 while a button is held: no wait for a second action); run loops set it back to
// mouse_sensitivity.
extern std::int16_t mouse_timeout;
// The double-click wait (15) the run loops give mouse_timeout when no button is held.
extern std::int16_t mouse_sensitivity;
// Called with get_event's record over and over while get_event waits for input; null: none,
// and get_event sleeps until the user does something.
extern void (*idle_function)(void* record);
// The latest mouse action ms_click classified (DOUBLE_CLICK ... HOLDING) and where it
// happened, in driver units.
extern std::int16_t prev_click;
extern std::uint16_t prev_x;
extern std::uint16_t prev_y;

// Waits for the next key or left-button action, showing the mouse pointer meanwhile: the
// key word, or MOUSE_EVENT with the action in prev_click and its place in prev_x and
// prev_y.
std::uint16_t get_event(void* record);
// Waits for a key and takes it: the BIOS key word (scan code high, character low).
std::uint16_t kb_getkey();
// The keyboard flag word (shift states and locks) of the BIOS data area.
std::uint16_t kb_shiftflags();
// 1 while Scroll Lock is on, else 0; kb_capslock the same for Caps Lock.
std::int16_t kb_scrolllock();
std::int16_t kb_capslock();

// ==== Operation codes and key bindings ==================================================

extern std::uint8_t ascii; // ASCII character of the key being handled

// The operation code a key word stands for in a key-binding table (the first entry that
// holds it, i + 1); the key word itself when no entry does.
std::uint16_t db_getopcode(std::uint16_t key, const std::int16_t* table);

// Carries out a window operation, codes 30 to 53, on tile t of window h: 1 when it was
// done (also when the window was already at its limit), 0 for any other code or a failure.
std::int16_t run_window(std::uint16_t h, std::uint8_t t, std::uint16_t code);

struct dialog_box;
// Which question claims key *key as its shortcut: on the current button its own Space and
// Enter, otherwise the available questions after the current one in turn, wrapping. 0 when
// none does. Else 1 with *index the question; a button puts its press_key into *key, its
// value into *value and 1 into *button_matched; any other question sets *key and *value to
// 0.
std::int16_t db_touchbuttonk(dialog_box* db, std::uint16_t* key, std::int16_t* value, std::uint8_t* index,
                             std::uint8_t* button_matched);

// ==== Macros ============================================================================

// Expands `word` by the global macros or else by the `local` list: 1 when one of them held
// it, else 0.
std::int16_t db_executemacros(std::uint16_t word, macro_list local);
// When a macro of `list` has `word` as its trigger, queues its words in front of everything
// (words[count - 1] first) and returns 1; else 0. Words that do not fit are lost.
std::int16_t db_expandmacro(std::uint16_t word, macro_list list);

// ==== Mouse driver interface ============================================================

enum : std::int16_t { DOUBLE_CLICK = 1, CLICK = 2, PRESS = 3, RELEASE = 4, HOLDING = 5 };

// The driver units across and down the screen (640 and 200 on 80 x 25), which
// kb_convertcoords divides into cells.
extern std::uint16_t mouse_x_range;
extern std::uint16_t mouse_y_range;

// Turns a position in driver units into the 1-based screen cell under it, in place.
void kb_convertcoords(std::uint16_t* x, std::uint16_t* y);
// Watches the button whose status bit is the lowest set in `button` (1: left) for up to
// timeout / 5 ticks after each press or release: DOUBLE_CLICK, CLICK, PRESS, RELEASE,
// HOLDING, or 0 for nothing (at once when a key is waiting). The position, in driver units,
// goes into *x and *y and prev_x and prev_y; the action into prev_click.
std::int16_t ms_click(std::int16_t button, std::int16_t timeout, std::uint16_t* x, std::uint16_t* y);
