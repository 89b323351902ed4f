#pragma once
// The screen layer: video set-up and the three output methods, frame drawing,
// compositing and refresh, and output into virtual screens.

#include "records/window.h"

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
extern std::uint8_t cursor_visible;          // whether the cursor is shown again after output
extern std::uint8_t* video_ram;              // first cell of the active page
extern std::uint8_t* draw_target;            // video_ram, or freeze_buffer while frozen
extern std::uint16_t freeze_count;           // freeze nesting depth
extern std::uint8_t* freeze_buffer;          // screen-sized off-screen buffer
extern std::uint8_t* startup_screen;         // the screen as wn_init found it
extern const std::uint8_t* default_boxchars; // box set given to new windows
extern std::int16_t alloc_count;             // wn_malloc blocks minus wn_free calls
extern std::int16_t mouse_installed;         // set by wn_init from mouse detection

extern const char* const ansi_fg[16];
extern const char* const ansi_bg[16];

std::int16_t wn_init();
std::int16_t v_smode(std::int16_t mode);
std::int16_t v_putcells(const std::uint8_t* src, std::uint8_t* base, std::int16_t column, std::int16_t row,
                        std::int16_t nbytes);
std::int16_t v_getcells(const std::uint8_t* base, std::int16_t column, std::int16_t row, std::uint8_t* dst,
                        std::int16_t nbytes);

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

[[nodiscard]] void* wn_malloc(std::uint16_t size);
std::int16_t wn_free(void* p);
void wn_movebytes(std::uint8_t* dst, const std::uint8_t* src, std::size_t count);
void wn_copybytes(const std::uint8_t* src, std::uint8_t* dst, std::size_t count);

// Test hook: the nth wn_malloc from now on fails once (1 = the next one); 0 cancels.
// wn_malloc_fail_pending() is true while the failure has not happened yet.
void wn_malloc_fail_nth(unsigned n);
[[nodiscard]] bool wn_malloc_fail_pending();
// Test hooks: give back the buffers that field output (vs_puts, vs_putsmarkup) and text
// output (vs_printf) keep between calls, so that the next call takes them as the first did.
void vs_freefieldbuffers();
void vs_freetextbuffer();

// ==== The reporters =====================================================================

// Unless report_errors is 0, each writes its message and the operation's name over the
// screen and waits for Enter (Ctrl-C ends the program). wn_errorhandler returns the code.
std::int16_t wn_errorhandler(std::int16_t code, std::int16_t name_index);
void db_errorhandler(std::int16_t code, std::int16_t name_index);
// The handle checks: null after reporting BAD_WINDOW or BAD_TILE under the name index;
// the caller then returns that code.
[[nodiscard]] window_rec* wn_checkw(std::uint16_t h, std::int16_t name_index);
[[nodiscard]] tile_rec* wn_checkt(const window_rec* w, std::uint8_t t, std::int16_t name_index);
// Both checks, the window and then its tile: 0 with *w and *tile set, or the code of the
// check that failed.
[[nodiscard]] std::int16_t wn_checkwt(std::uint16_t h, std::uint8_t t, std::int16_t name_index, window_rec** w,
                                      tile_rec** tile);

// ==== Frame drawing =====================================================================

// Positions in a box-character set.
enum : std::uint8_t {
    BOX_TOP_LEFT = 0,
    BOX_TOP_RIGHT = 1,
    BOX_BOTTOM_RIGHT = 2,
    BOX_BOTTOM_LEFT = 3,
    BOX_HORIZONTAL = 4,
    BOX_VERTICAL = 5,
    BOX_NAME_LEFT = 6,
    BOX_NAME_RIGHT = 7,
    BOX_TILE_LEFT = 8,
    BOX_TILE_RIGHT = 9,
    BOX_DIVIDER = 10,
    BOX_DIVIDER_LEFT = 11,
    BOX_DIVIDER_RIGHT = 12
};
// Indices into scroll_glyphs.
enum : std::uint8_t { GLYPH_UP = 0, GLYPH_DOWN = 1, GLYPH_RIGHT = 2, GLYPH_LEFT = 3, GLYPH_TRACK = 4, GLYPH_THUMB = 5 };

extern const std::uint8_t scroll_glyphs[6];
extern const std::uint8_t fg_map[16];
extern const std::uint8_t bg_map[16];

// The attribute of a colour pair: bg_map[bg] x 16 + fg_map[fg]; only the low nibble of
// each index counts, so no argument can read past the maps.
[[nodiscard]] std::uint8_t vs_attribute(std::int16_t fg, std::int16_t bg);
// A stored attribute (frame_attr, tile_attr) as drawn: each nibble through its map again.
[[nodiscard]] std::uint8_t wn_mapattr(std::uint8_t attr);

// One straight piece of a box outline: `count` cells of box character `position` from
// (column, row) on, rightwards, or downwards when `vertical`.
struct box_segment {
    std::uint8_t position = 0;
    std::int16_t column = 0;
    std::int16_t row = 0;
    std::int16_t count = 0;
    bool vertical = false;
};
// The outline of `kind` (1 to 4 one corner angle, 5 the full box) around height x width
// cells whose top-left outline corner is (x, y). Fills `out` and returns how many
// segments it holds (at most 8); any other kind gives 0.
int box_outline(std::int16_t kind, std::int16_t x, std::int16_t y, std::int16_t height, std::int16_t width,
                box_segment out[8]);

// One cell onto draw_target.
void wn_putcell(std::uint8_t ch, std::uint8_t attr, int column, int row);

std::int16_t wn_drawframe(std::uint16_t h);
std::int16_t wn_drawtile(std::uint16_t h, std::uint8_t t);
std::int16_t wn_drawbars(std::uint16_t h, std::uint8_t t);

// ==== Compositing and refresh ===========================================================

struct window_rec;

// A screen rectangle, corners included.
struct screen_rect {
    std::int16_t x1 = 0;
    std::int16_t y1 = 0;
    std::int16_t x2 = 0;
    std::int16_t y2 = 0;
};
[[nodiscard]] bool rect_inside(const screen_rect& a, const screen_rect& b); // a lies within b
[[nodiscard]] bool rect_apart(const screen_rect& a, const screen_rect& b);  // no cell in common
[[nodiscard]] screen_rect wn_rect(const window_rec* w);                     // frame included
[[nodiscard]] screen_rect wn_tileband(const window_rec* w, std::uint8_t t); // rows with the rows around

// What an open tile shows: virtual columns first_column..last_column of rows
// first_row..last_row, virtual cell (first_column, first_row) lying on screen cell
// (screen_x, screen_y). Every path that puts virtual-screen cells on the screen uses it.
struct tile_view {
    std::int16_t first_column = 0;
    std::int16_t last_column = -1;
    std::int16_t first_row = 0;
    std::int16_t last_row = -1;
    std::int16_t screen_x = 0;
    std::int16_t screen_y = 0;
};
[[nodiscard]] tile_view wn_tileview(const window_rec* w, std::uint8_t t);
std::int16_t vs_inview(std::uint16_t h, std::uint8_t t, std::int16_t column, std::int16_t row);

// A screen area kept off screen; the holder of the pointer owns it.
struct saved_rect {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t rows = 0;
    std::int16_t columns = 0;
    std::uint8_t* cells = nullptr; // rows x columns cells, row by row
};
extern saved_rect* active_save; // what lies under the active window, or null

std::int16_t wn_draww(std::uint16_t h);
std::int16_t wn_updatew(std::uint16_t h);
std::int16_t wn_updatet(std::uint16_t h, std::uint8_t t);
void wn_redraw();
void wn_freeze();
void wn_defrost(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void wn_refresh(std::uint16_t h, std::uint8_t t, std::int16_t dl, std::int16_t du, std::int16_t dr, std::int16_t dd,
                std::int16_t tile_only);
std::int16_t wn_saveunder();
void wn_restoreunder();
void wn_restorebackground();
[[nodiscard]] saved_rect* scr_saverect(std::int16_t x, std::int16_t y, std::int16_t rows, std::int16_t columns);
std::int16_t scr_restorerect(saved_rect* p);
void scr_freerect(saved_rect* p);
std::int16_t wn_covered(std::uint16_t h);
std::int16_t wn_tilecovered(std::uint16_t h, std::uint8_t t);
std::int16_t wn_clear(std::uint16_t h);
std::int16_t wn_tileclear(std::uint16_t h, std::uint8_t t);
std::int16_t wn_cellstate(std::uint16_t h, std::uint8_t t, std::int16_t column, std::int16_t row);
// wn_cellstate for a caller that holds the tile's view already (wn_tileview of h's tile).
std::int16_t wn_viewcellstate(std::uint16_t h, const tile_view& v, std::int16_t column, std::int16_t row);
std::int16_t wn_drawinto(std::uint16_t a, std::uint16_t b, std::uint8_t t);

// ==== Virtual screen output =============================================================

void wn_placecursor();

extern std::int16_t tab_size; // tab stops at its multiples

std::int16_t vs_putcells(std::uint16_t h, std::uint8_t t, std::int16_t column, std::int16_t row, std::int16_t count,
                         const std::uint8_t* cells);
std::int16_t vs_puts(std::uint16_t h, std::uint8_t t, std::int16_t column, std::int16_t row, std::int16_t count,
                     std::int16_t fg, std::int16_t bg, const char* text);
std::int16_t vs_putsmarkup(std::uint16_t h, std::uint8_t t, std::int16_t column, std::int16_t row, std::int16_t count,
                           std::int16_t fg, std::int16_t bg, std::int16_t hfg, std::int16_t hbg, const char* text);
std::int16_t vs_markuplen(const char* text);
std::int16_t vs_putc(std::uint16_t h, std::uint8_t t, std::int16_t column, std::int16_t row, std::int16_t fg,
                     std::int16_t bg, std::uint8_t ch);
[[gnu::format(printf, 5, 6)]] std::int16_t vs_printf(std::uint16_t h, std::uint8_t t, std::int16_t fg, std::int16_t bg,
                                                     const char* format, ...);
std::int16_t vs_cputs(std::uint16_t h, std::uint8_t t, std::int16_t fg, std::int16_t bg, const char* text);

std::int16_t vs_fillchar(std::uint16_t h, std::uint8_t t, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                         std::int16_t y2, std::uint8_t ch, std::int16_t fg, std::int16_t bg);
std::int16_t vs_fillattr(std::uint16_t h, std::uint8_t t, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                         std::int16_t y2, std::int16_t fg, std::int16_t bg);
std::int16_t vs_clear(std::uint16_t h, std::uint8_t t, std::int16_t fg, std::int16_t bg);
std::int16_t vs_clearbol(std::uint16_t h, std::uint8_t t, std::int16_t fg, std::int16_t bg);
std::int16_t vs_cleareol(std::uint16_t h, std::uint8_t t, std::int16_t fg, std::int16_t bg);
std::int16_t vs_cleareos(std::uint16_t h, std::uint8_t t, std::int16_t fg, std::int16_t bg);

// Scroll a rectangle count times: rows up (delrow) or down (insrow), columns left
// (delcolumn) or right (inscolumn); the row or column that opens is blanked with spaces.
std::int16_t vs_delrow(std::uint16_t h, std::uint8_t t, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                       std::int16_t y2, std::int16_t count, std::int16_t fg, std::int16_t bg);
std::int16_t vs_insrow(std::uint16_t h, std::uint8_t t, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                       std::int16_t y2, std::int16_t count, std::int16_t fg, std::int16_t bg);
std::int16_t vs_delcolumn(std::uint16_t h, std::uint8_t t, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                          std::int16_t y2, std::int16_t count, std::int16_t fg, std::int16_t bg);
std::int16_t vs_inscolumn(std::uint16_t h, std::uint8_t t, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                          std::int16_t y2, std::int16_t count, std::int16_t fg, std::int16_t bg);

std::int16_t vs_locatecur(std::uint16_t h, std::uint8_t t, std::int16_t column, std::int16_t row);
std::int16_t vs_box(std::uint16_t h, std::uint8_t t, std::int16_t x, std::int16_t y, std::int16_t height,
                    std::int16_t width, std::int16_t kind, const std::uint8_t* boxchars, std::int16_t fg,
                    std::int16_t bg);
