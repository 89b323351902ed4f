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

void db_switchqueue(std::uint8_t* head, std::uint8_t* tail, std::uint16_t* ring);
void db_flushqueue();
std::int16_t db_push(std::uint16_t word);
std::int16_t db_priority(std::uint16_t word);
std::int16_t db_pushw(std::uint32_t value);
std::int16_t db_priorityw(std::uint32_t value);
std::uint16_t db_pop();
std::uint32_t db_popw();
bool db_queueempty();

// The trace: every queue operation and macro expansion writes a line into a tile.
extern std::int16_t trace_on;
extern std::uint16_t trace_window;
extern std::uint8_t trace_tile;
extern std::int16_t trace_delay; // < 0: wait for a key; else pause that many milliseconds
extern std::uint8_t trace_fg;
extern std::uint8_t trace_bg;
extern const char* const op_names[59];

// Writes one formatted trace line into the trace tile, then pauses.
[[gnu::format(printf, 3, 4)]] void db_traceline(std::uint8_t fg, std::uint8_t bg, const char* format, ...);

// EXECUTE's function travels in two queue words, shaped like a far address: segment
// FN_SEGMENT, offset the function's slot in db_functions. 0:0 is the null function, so
// a static macro record can name a function as {slot, FN_SEGMENT, EXECUTE}.
using db_function = std::int16_t (*)(void* record);
enum : std::uint16_t { FN_SEGMENT = 0xF000, FN_SLOTS = 64 };
extern db_function db_functions[FN_SLOTS];

constexpr std::uint32_t db_fnaddress(std::uint16_t slot) { return std::uint32_t{FN_SEGMENT} << 16 | slot; }
// Puts fn into a slot; returns the double word that designates it, 0 for a bad slot.
std::uint32_t db_registerfn(std::uint16_t slot, db_function fn);
// The function a double word designates, or null.
db_function db_fnlookup(std::uint32_t address);
// EXECUTE: pops the double word and calls its function with record until it returns
// non-zero. Returns 1 when a function was called, 0 for the null function.
std::int16_t db_execute(void* record);

// ==== Input polling =====================================================================

extern std::int16_t mouse_timeout;
extern std::int16_t mouse_sensitivity;
extern void (*idle_function)(void* record);
extern std::int16_t prev_click;
extern std::uint16_t prev_x;
extern std::uint16_t prev_y;

std::uint16_t get_event(void* record);
std::uint16_t kb_getkey();
std::uint16_t kb_shiftflags();
std::int16_t kb_scrolllock();
std::int16_t kb_capslock();

// ==== Operation codes and key bindings ==================================================

extern std::uint8_t ascii; // ASCII character of the key being handled

std::uint16_t db_getopcode(std::uint16_t key, const std::int16_t* table);

// Carries out a window operation, codes 30 to 53, on tile t of window h: 1 when it was
// done (also when the window was already at its limit), 0 for any other code or a failure.
std::int16_t run_window(std::uint16_t h, std::uint8_t t, std::uint16_t code);

struct dialog_box;
std::int16_t db_touchbuttonk(dialog_box* db, std::uint16_t* key, std::int16_t* value, std::uint8_t* index,
                             std::uint8_t* button_matched);

// ==== Macros ============================================================================

std::int16_t db_executemacros(std::uint16_t word, macro_list local);
std::int16_t db_expandmacro(std::uint16_t word, macro_list list);

// ==== Mouse driver interface ============================================================

enum : std::int16_t { DOUBLE_CLICK = 1, CLICK = 2, PRESS = 3, RELEASE = 4, HOLDING = 5 };

extern std::uint16_t mouse_x_range;
extern std::uint16_t mouse_y_range;

void kb_convertcoords(std::uint16_t* x, std::uint16_t* y);
std::int16_t ms_click(std::int16_t button, std::int16_t timeout, std::uint16_t* x, std::uint16_t* y);
