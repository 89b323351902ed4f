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
// the end scan line (cursor_start the start) of the cursor wn_init found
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

// The ANSI method's colour parameters (SGR) of each foreground and each background index.
extern const char* const ansi_fg[16];
extern const char* const ansi_bg[16];

// Sets up the screen and empties the window table: reads the video mode (one that is not a
// text mode becomes mode 3), the page and the cursor shape, points video_ram and
// draw_target at the page, sets physical_columns and physical_rows, takes freeze_buffer and
// startup_screen (the screen as found; blank under ANSI) and detects the mouse. 0, or
// OUT_OF_MEMORY.
std::int16_t wn_init();
// Sets video mode `mode` (its low byte, 0 to 15) through the BIOS; the geometry and video
// memory stay as wn_init found them. 0; BAD_PARAMETERS (reported) for another mode.
std::int16_t v_smode(std::int16_t mode);
// Puts nbytes bytes of cells (character, attribute) from src on the screen from 1-based
// cell (column, row) on, wrapping from row to row; what falls off the screen is dropped.
// Under DMA or while frozen into the buffer `base` (null: nowhere), else through the BIOS
// or the ANSI console, which leaves out the bottom-right cell. Returns 0.
std::int16_t v_putcells(const std::uint8_t* src, std::uint8_t* base, std::int16_t column, std::int16_t row,
                        std::int16_t nbytes);
// The other way: nbytes bytes of cells of the screen from (column, row) into dst, from
// `base` under DMA or while frozen, else through the BIOS; under ANSI nothing is read.
// Returns 0.
std::int16_t v_getcells(const std::uint8_t* base, std::int16_t column, std::int16_t row, std::uint8_t* dst,
                        std::int16_t nbytes);

// The BIOS's current video mode and active display page.
std::int16_t v_getmode();
std::int16_t v_getpage();
// The BIOS cursor of the active page: its 0-based column and row and its start and end scan
// lines.
void v_getcursor(std::int16_t* column, std::int16_t* row, std::uint8_t* start, std::uint8_t* end);
// Sets the cursor shape (start and end scan line; bit 5 of start hides it), on a 43-line
// screen with the EGA's cursor emulation off.
void v_setcursortype(std::uint8_t start, std::uint8_t end);
// Hide the hardware cursor while output goes on, and show it again in cursor_start and
// cursor_end unless v_cursoroff has turned it off.
void v_cursorhide();
void v_cursorrestore();
// Turn the cursor off (cursor_visible 0), so that v_cursorrestore leaves it hidden, and on
// again in cursor_start and cursor_end.
void v_cursoroff();
void v_cursoron();
// Puts the hardware cursor on the 0-based screen cell (column0, row0): through the BIOS, or
// as an escape sequence under ANSI.
void v_gotoxy(std::int16_t column0, std::int16_t row0);
// One cell at the 1-based screen cell (column, row) through the BIOS, which moves its
// cursor there.
void v_biosputcell(std::int16_t column, std::int16_t row, std::uint8_t ch, std::uint8_t attr);
// The cell at the 1-based screen cell through the BIOS: character in the low byte,
// attribute high.
std::uint16_t v_biosgetcell(std::int16_t column, std::int16_t row);
// Load the 8 x 8 font (43 lines on an EGA) or the 8 x 14 font (25 lines), with the cursor
// and underline row to match, and set screen_lines; wn_init takes the new height.
void v_set43lines();
void v_set25lines();
// Sets the cursor shape on a 43-line EGA: the BIOS's cursor emulation off for the call, the
// underline row at 7.
void v_egacursortype(std::uint8_t start, std::uint8_t end);

// A block of `size` bytes (0 counts as 1), counted in alloc_count; null when there is no
// memory or wn_malloc_fail_nth says so, after "Out of memory" on the console and a key. The
// library's every block comes from here.
[[nodiscard]] void* wn_malloc(std::uint16_t size);
// Gives back a block of wn_malloc and counts it off alloc_count; null counts too, after
// "Attempted to free a null pointer" on the console and a key. Returns 0.
std::int16_t wn_free(void* p);
// Copies count bytes forwards, byte by byte: an overlap is safe only when dst lies below
// src.
void wn_movebytes(std::uint8_t* dst, const std::uint8_t* src, std::size_t count);
// wn_movebytes with the source first.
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

// The scroll-bar characters (code page 437), by GLYPH_ index: the four arrows, the track
// and the thumb.
extern const std::uint8_t scroll_glyphs[6];
// The maps every foreground and background index goes through to an attribute; each is the
// identity.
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
    // the box character, by its position in the set (BOX_)
    std::uint8_t position = 0;
    // the cell it starts at
    std::int16_t column = 0;
    std::int16_t row = 0;
    // how many cells, and whether they run downwards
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

// Draws window h's frame onto draw_target: the outline of its border kind, its name in the
// top row (kinds 3 and 4 have none) and each tile's divider, name and bars. NOTHING_TO_DO
// for no window or no frame; else 0.
std::int16_t wn_drawframe(std::uint16_t h);
// Draws tile t's divider (for the last tile, the bottom frame row) with its name, then its
// scroll bars. Returns 0, also for no tile.
std::int16_t wn_drawtile(std::uint16_t h, std::uint8_t t);
// Draws tile t's scroll arrows in the frame's colours and its tracks and thumbs in the
// tile's, in the right frame column and the row below the tile; only a full box (kind 5)
// has bars. Returns 0.
std::int16_t wn_drawbars(std::uint16_t h, std::uint8_t t);

// ==== Compositing and refresh ===========================================================

struct window_rec;

// A screen rectangle, corners included.
struct screen_rect {
    // the top-left cell
    std::int16_t x1 = 0;
    std::int16_t y1 = 0;
    // the bottom-right cell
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
    // the virtual columns shown; last before first: nothing
    std::int16_t first_column = 0;
    std::int16_t last_column = -1;
    // the virtual rows shown
    std::int16_t first_row = 0;
    std::int16_t last_row = -1;
    // the screen cell of virtual cell (first_column, first_row)
    std::int16_t screen_x = 0;
    std::int16_t screen_y = 0;
};
// What tile t of w shows now (a frameless window lends its frame ring to its tiles); an
// empty view for a closed or missing tile.
[[nodiscard]] tile_view wn_tileview(const window_rec* w, std::uint8_t t);
// 1 when virtual cell (column, row) of tile t lies in the tile's view, else 0.
std::int16_t vs_inview(std::uint16_t h, std::uint8_t t, std::int16_t column, std::int16_t row);

// A screen area kept off screen; the holder of the pointer owns it.
struct saved_rect {
    // the screen cell of its top-left corner
    std::int16_t x = 0;
    std::int16_t y = 0;
    // its size in cells
    std::int16_t rows = 0;
    std::int16_t columns = 0;
    std::uint8_t* cells = nullptr; // rows x columns cells, row by row
};
extern saved_rect* active_save; // what lies under the active window, or null

// Draws window h whole onto draw_target, frame and tiles, whatever lies over it. BAD_WINDOW
// (reported); NOTHING_TO_DO for a hidden window; else 0.
std::int16_t wn_draww(std::uint16_t h);
// Paints the view of every tile of window h, not the frame. BAD_WINDOW (reported);
// NOTHING_TO_DO for a hidden window; else 0.
std::int16_t wn_updatew(std::uint16_t h);
// Paints tile t's view onto draw_target whatever lies over it, and places the hardware
// cursor when it is the active tile. BAD_WINDOW or BAD_TILE (reported); NOTHING_TO_DO for a
// closed tile; else 0.
std::int16_t wn_updatet(std::uint16_t h, std::uint8_t t);
// Paints the whole screen again: the screen wn_init found, the shown windows from the
// bottom of the stacking list up, and the active window last, with what lies under it saved
// first.
void wn_redraw();
// Sends drawing into freeze_buffer instead of the screen until the matching wn_defrost; the
// calls nest.
void wn_freeze();
// Ends one wn_freeze. The outermost shows the rectangle x1..x2, y1..y2 (cut to the screen)
// of freeze_buffer and draws onto the screen again.
void wn_defrost(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
// The repaint after a change to window h: its left, upper, right and lower edges moved by
// dl, du, dr and dd, or, with tile_only, only tile t's contents changed. Paints what shows,
// off screen where other windows are involved.
void wn_refresh(std::uint16_t h, std::uint8_t t, std::int16_t dl, std::int16_t du, std::int16_t dr, std::int16_t dd,
                std::int16_t tile_only);
// Keeps what lies under the active window, frame included, in active_save (an earlier save
// is dropped); nothing for a hidden active window. Returns 0.
std::int16_t wn_saveunder();
// Puts active_save back onto draw_target and frees it; nothing when there is none.
void wn_restoreunder();
// Paints the screen as wn_init found it (startup_screen) onto draw_target.
void wn_restorebackground();
// Copies rows x columns cells from screen cell (x, y) of draw_target into a new area, the
// caller's to give back (scr_restorerect, scr_freerect); null for a size below 1 or above
// 64 KiB or when memory ran out. Cells the method cannot read back stay 0.
[[nodiscard]] saved_rect* scr_saverect(std::int16_t x, std::int16_t y, std::int16_t rows, std::int16_t columns);
// Puts an area back where it was taken and frees it: 0; NOTHING_TO_DO for null.
std::int16_t scr_restorerect(saved_rect* p);
// Frees an area without putting it back; null does nothing.
void scr_freerect(saved_rect* p);
// Whether window h lies wholly under one window: 1 under a shown window above it that is
// not the active one (any window while one is zoomed), 2 under the active window, 0
// otherwise and for the active window or no window.
std::int16_t wn_covered(std::uint16_t h);
// The same for tile t's band: its rows with the frame rows around them.
std::int16_t wn_tilecovered(std::uint16_t h, std::uint8_t t);
// 1 when no shown window lies over any cell of window h: always for the active window,
// never while a window is zoomed; 0 otherwise and for no window.
std::int16_t wn_clear(std::uint16_t h);
// The same for tile t's band.
std::int16_t wn_tileclear(std::uint16_t h, std::uint8_t t);
// Where virtual cell (column, row) of tile t goes: 1 on the screen, 2 under the active
// window only (it belongs in active_save), 0 nowhere (out of view, or under another
// window).
std::int16_t wn_cellstate(std::uint16_t h, std::uint8_t t, std::int16_t column, std::int16_t row);
// wn_cellstate for a caller that holds the tile's view already (wn_tileview of h's tile).
std::int16_t wn_viewcellstate(std::uint16_t h, const tile_view& v, std::int16_t column, std::int16_t row);
// Paints window a into tile t of window b as if the tile's virtual screen were the screen
// (a's position read as virtual cells), then shows the rows it covered through b.
// BAD_WINDOW or BAD_TILE (reported); else 0.
std::int16_t wn_drawinto(std::uint16_t a, std::uint16_t b, std::uint8_t t);

// ==== Virtual screen output =============================================================

// Puts the hardware cursor on the active tile's cursor, or just off the screen when that
// cell does not show; nothing without an active window.
void wn_placecursor();

extern std::int16_t tab_size; // tab stops at its multiples

// Writes `count` cells (character and attribute bytes) into tile t's virtual screen from
// virtual cell (column, row) on, in storage order; what would pass the virtual screen's end
// is dropped. Those on `row` show at once. BAD_WINDOW, BAD_TILE, NULL_POINTER (reported);
// else 0. Every vs_ output that writes cells goes through here or vs_putc.
std::int16_t vs_putcells(std::uint16_t h, std::uint8_t t, std::int16_t column, std::int16_t row, std::int16_t count,
                         const std::uint8_t* cells);
// Writes `text` as a field of exactly `count` cells (at most 499) from virtual cell
// (column, row): its characters, then character 0 (a blank) to the width, in fg on bg.
// BAD_WINDOW, BAD_TILE, NULL_POINTER, OUT_OF_MEMORY (reported); else 0.
std::int16_t vs_puts(std::uint16_t h, std::uint8_t t, std::int16_t column, std::int16_t row, std::int16_t count,
                     std::int16_t fg, std::int16_t bg, const char* text);
// vs_puts with markup: "~x" shows x in hfg on hbg, "|ax" shows x, the rest of the text and
// the fill in attribute a - 32, and a backslash shows the next character as it is.
std::int16_t vs_putsmarkup(std::uint16_t h, std::uint8_t t, std::int16_t column, std::int16_t row, std::int16_t count,
                           std::int16_t fg, std::int16_t bg, std::int16_t hfg, std::int16_t hbg, const char* text);
// The cells a text with markup shows, read as vs_putsmarkup reads it; 0 for null.
std::int16_t vs_markuplen(const char* text);
// Writes character ch in fg on bg at virtual cell (column, row) and shows it where it
// shows; character 0 writes nothing (0 at once). BAD_WINDOW, BAD_TILE, BAD_PARAMETERS for a
// cell outside the virtual screen (reported); else 0.
std::int16_t vs_putc(std::uint16_t h, std::uint8_t t, std::int16_t column, std::int16_t row, std::int16_t fg,
                     std::int16_t bg, std::uint8_t ch);
// Formats as printf does (cut after 999 characters) and writes the text as vs_cputs does.
// NULL_POINTER or OUT_OF_MEMORY (reported), else vs_cputs's result.
[[gnu::format(printf, 5, 6)]] std::int16_t vs_printf(std::uint16_t h, std::uint8_t t, std::int16_t fg, std::int16_t bg,
                                                     const char* format, ...);
// Teletype output at tile t's cursor: a line feed goes to the next row's start, a tab to
// the next multiple of tab_size, a carriage return is ignored, any other byte is written;
// the text wraps at the last column and the virtual screen scrolls up past its last row.
// The tile cursor follows. BAD_WINDOW or BAD_TILE (reported); else 0.
std::int16_t vs_cputs(std::uint16_t h, std::uint8_t t, std::int16_t fg, std::int16_t bg, const char* text);

// Fills the virtual cells x1..x2, y1..y2 with character ch in fg on bg and shows the tile
// again. BAD_WINDOW, BAD_TILE, BAD_PARAMETERS for a rectangle not inside the virtual screen
// or turned round (reported); else 0.
std::int16_t vs_fillchar(std::uint16_t h, std::uint8_t t, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                         std::int16_t y2, std::uint8_t ch, std::int16_t fg, std::int16_t bg);
// The same with the colours only: the characters stay.
std::int16_t vs_fillattr(std::uint16_t h, std::uint8_t t, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                         std::int16_t y2, std::int16_t fg, std::int16_t bg);
// Clear with character 0 in fg on bg: the whole virtual screen, the cursor's row up to and
// including the cursor, from the cursor to the row's end, and from the cursor to the
// virtual screen's end. Results as vs_fillchar's.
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

// Moves tile t's cursor to virtual cell (column, row), and the hardware cursor with it when
// it is the active tile of the active window. BAD_WINDOW, BAD_TILE, BAD_PARAMETERS for a
// cell outside the virtual screen (reported); else 0.
std::int16_t vs_locatecur(std::uint16_t h, std::uint8_t t, std::int16_t column, std::int16_t row);
// Draws outline `kind` (box_outline's kinds) around height x width virtual cells whose
// top-left outline corner is (x, y), with the characters of `boxchars` in fg on bg through
// vs_putc. Returns 0, also for null boxchars.
std::int16_t vs_box(std::uint16_t h, std::uint8_t t, std::int16_t x, std::int16_t y, std::int16_t height,
                    std::int16_t width, std::int16_t kind, const std::uint8_t* boxchars, std::int16_t fg,
                    std::int16_t bg);
