#pragma once
// The screen layer: video set-up and the three output methods, frame drawing,
// compositing and refresh, and output into virtual screens.

#include <cstddef>
#include <cstdint>

// ==== Video setup and output methods ====================================================

enum : std::uint8_t { DMA = 1, BIOS = 2, ANSI = 3 };

extern std::uint16_t physical_columns; // screen width in cells, set by wn_init
extern std::uint16_t physical_rows;    // screen height in cells, set by wn_init
extern std::uint8_t update_method;     // DMA, BIOS or ANSI
extern std::uint8_t screen_lines;      // rows of the 80-column modes; 0 means 25
extern std::uint8_t snow_check;        // nonzero: direct copies wait for vertical retrace
extern std::uint16_t snow_chunk;       // bytes copied per retrace wait
extern std::uint8_t active_page;       // BIOS display page found by wn_init
extern std::uint8_t cursor_start;      // cursor scan lines
extern std::uint8_t cursor_end;
extern std::uint8_t cursor_visible;    // whether the cursor is shown again after output
extern std::uint8_t* video_ram;        // first cell of the active page
extern std::uint8_t* draw_target;      // video_ram, or freeze_buffer while frozen
extern std::uint16_t freeze_count;     // freeze nesting depth
extern std::uint8_t* freeze_buffer;    // screen-sized off-screen buffer
extern std::uint8_t* startup_screen;   // the screen as wn_init found it
extern const std::uint8_t* default_boxchars; // box set given to new windows
extern std::int16_t alloc_count;       // wn_malloc blocks minus wn_free calls
extern std::int16_t mouse_installed;   // set by wn_init from mouse detection

extern const char* const ansi_fg[16];
extern const char* const ansi_bg[16];

std::int16_t wn_init();
std::int16_t v_smode(std::int16_t mode);
std::int16_t v_putcells(const std::uint8_t* src, std::uint8_t* base, std::int16_t column,
                        std::int16_t row, std::int16_t nbytes);
std::int16_t v_getcells(const std::uint8_t* base, std::int16_t column, std::int16_t row,
                        std::uint8_t* dst, std::int16_t nbytes);

std::int16_t v_getmode();
std::int16_t v_getpage();
void v_getcursor(std::int16_t* column, std::int16_t* row, std::uint8_t* start, std::uint8_t* end);
void v_setcursortype(std::uint8_t start, std::uint8_t end);
void v_cursorhide();
void v_cursorrestore();
void v_cursoroff();
void v_cursoron();
void v_gotoxy(std::int16_t column0, std::int16_t row0);
void v_biosputcell(std::int16_t column, std::int16_t row, std::uint8_t ch, std::uint8_t attr);
std::uint16_t v_biosgetcell(std::int16_t column, std::int16_t row);
void v_set43lines();
void v_set25lines();
void v_egacursortype(std::uint8_t start, std::uint8_t end);

void* wn_malloc(std::uint16_t size);
std::int16_t wn_free(void* p);
void wn_movebytes(std::uint8_t* dst, const std::uint8_t* src, std::size_t count);
void wn_copybytes(const std::uint8_t* src, std::uint8_t* dst, std::size_t count);

// Test hook: the nth wn_malloc from now on fails once (1 = the next one); 0 cancels.
// wn_malloc_fail_pending() is true while the failure has not happened yet.
void wn_malloc_fail_nth(unsigned n);
bool wn_malloc_fail_pending();

// ==== Frame drawing =====================================================================

extern const std::uint8_t box_sets[5][13];


// ==== Compositing and refresh ===========================================================


// ==== Virtual screen output =============================================================

void wn_placecursor();

