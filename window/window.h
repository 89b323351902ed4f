#pragma once
// The window manager: every operation on windows and tiles. The records they work on are
// in records/window.h.

#include "records/window.h"
#include "screen/screen.h"

#include <cstdint>

// ==== Creating and deleting windows and tiles ===========================================

// A tile record and its virtual screen of rows x columns cells in one go; null when
// either cannot be allocated, with nothing left allocated. The buffer is not filled.
[[nodiscard]] tile_rec* wn_alloctile(std::int16_t virtual_rows, std::int16_t virtual_columns);
// Frees a tile's virtual screen and record.
void wn_releasetile(tile_rec* tile);
// Bytes of a virtual screen, or 0 when it would not fit a 16-bit size.
[[nodiscard]] std::uint16_t wn_vsbytes(std::int16_t virtual_rows, std::int16_t virtual_columns);

// A new window of rows x columns interior cells with its frame's top-left corner at screen
// cell (physical_x, physical_y), border kind `border` (0 none), and one open, active tile
// whose virtual screen of virtual_rows x virtual_columns cells (character 0, white on
// black) shows from virtual cell (virtual_x, virtual_y). Sizes and positions are cut back
// to fit the screen. The window is hidden and in no stacking list; the names are kept, not
// copied. Its handle; TOO_MANY_WINDOWS, BAD_PARAMETERS (a virtual screen over 32767 cells)
// or OUT_OF_MEMORY, reported.
[[nodiscard]] std::int16_t wn_createw(std::uint16_t virtual_rows, std::uint16_t virtual_columns,
                                      std::uint16_t physical_x, std::uint16_t physical_y, std::uint16_t virtual_x,
                                      std::uint16_t virtual_y, std::uint16_t rows, std::uint16_t columns,
                                      std::uint16_t susp_handle, std::uint16_t border, const char* window_name,
                                      const char* tile_name);
// A copy of window h with every tile, its contents, view and state; the copy is hidden and
// in no stacking list. Its handle; BAD_WINDOW, TOO_MANY_WINDOWS or OUT_OF_MEMORY, reported.
[[nodiscard]] std::int16_t wn_copyw(std::uint16_t h);
// A copy of tile t of window `source` in window `destination`, closed and in no chain, with
// the source's contents, view, cursor, thumbs, name and colour. Its tile handle;
// BAD_WINDOW, BAD_TILE, TOO_MANY_TILES or OUT_OF_MEMORY, reported.
[[nodiscard]] std::int16_t wn_copyt(std::uint16_t source, std::uint8_t t, std::uint16_t destination);
// Takes window h off the screen and out of the stacking list (undoing a zoom) and frees it
// with its tiles. 0; BAD_WINDOW (reported).
std::int16_t wn_delw(std::uint16_t h);
// Closes tile t, giving its rows to a neighbour, and frees it. 0; BAD_WINDOW or BAD_TILE
// (reported); LAST_OPEN_TILE when it is the window's only open tile (it stays).
std::int16_t wn_delt(std::uint16_t h, std::uint8_t t);
// Frees closed tile t of window h, whose handles the caller has checked: 0; NOTHING_TO_DO
// for an open tile.
std::int16_t wn_freetile(std::uint16_t h, std::uint8_t t);
// The lowest free window handle, or NO_WINDOW when the table is full.
[[nodiscard]] std::uint16_t wn_nexthandle();
// The lowest free tile handle of window h, or NO_TILE when it has none (or there is no such
// window).
[[nodiscard]] std::uint8_t wn_nexttile(std::uint16_t h);

// ==== Opening, closing, hiding and stacking =============================================

// Shows window h on top of the stacking list as the active window (resuming it when
// suspended). 0; BAD_WINDOW (reported).
std::int16_t wn_openw(std::uint16_t h);
// Toggles window h between shown and hidden, keeping its place in the stacking list; hiding
// the active window passes the activation to the top window (the one below it when it is
// the top), showing activates nothing. A window in no list stays hidden. 0; BAD_WINDOW
// (reported).
std::int16_t wn_hidew(std::uint16_t h);
// Windows a and b exchange their places in the stacking list, their shown or hidden state
// and their roles (active, bottom, top). 0; BAD_WINDOW (reported).
std::int16_t wn_swapw(std::uint16_t a, std::uint16_t b);
// Toggles the suspension of window h: a snapshot copy takes its place on the screen and in
// the stacking list while output into the window goes on unseen; the second call puts the
// window back. 0; BAD_WINDOW (reported).
std::int16_t wn_suspw(std::uint16_t h);

// The stacking list runs from first_wdw (bottom) through next_wdw links to last_wdw (top),
// and back through prev_wdw. Every change to it goes through these; the handles are the
// callers' to check.

// Whether a window is in the list (opened and not suspended).
[[nodiscard]] bool wn_listed(std::uint16_t h);
// Takes a window out of the list and clears its links.
void wn_unlink(std::uint16_t h);
// Puts a window that is in no list on top of it.
void wn_linkontop(std::uint16_t h);
// Moves a window to the top, out of its place if it has one.
void wn_putontop(std::uint16_t h);
// Each window takes the other's place, with its roles of active, bottom and top window.
void wn_exchangeplaces(std::uint16_t a, std::uint16_t b);

// ==== Window geometry ===================================================================

// A 16-bit coordinate from a wider sum, saturated rather than wrapped.
[[nodiscard]] inline std::int16_t clamp16(int value) {
    return static_cast<std::int16_t>(value < -32768 ? -32768 : value > 32767 ? 32767 : value);
}

// Moves window h, frame included, onto the screen (a window larger than the screen stops at
// column or row 1): 1 when it moved, else 0 (also for no window). Nothing is drawn.
std::int16_t wn_fitscreen(std::uint16_t h);
// Fits the tiles from t down and the window to their virtual screens: no tile taller and
// the window no wider than a virtual screen, every view inside its virtual screen. 1 when
// something changed, else 0; nothing is drawn.
std::int16_t wn_fittiles(std::uint16_t h, std::uint8_t t);
// Moves window h by dx columns and dy rows, as far as the screen allows, and repaints. 0;
// ADJUSTED when the screen's edge stopped it; BAD_WINDOW (reported).
std::int16_t wn_movew(std::uint16_t h, std::int16_t dx, std::int16_t dy);
// Moves window h so that its frame's top-left corner is at screen cell (x, y); results as
// wn_movew's.
std::int16_t wn_locatew(std::uint16_t h, std::int16_t x, std::int16_t y);
// Makes window h dx columns wider and its tile t dy rows taller (negative: narrower,
// shorter), within the screen and the virtual screens, and repaints. 0; ADJUSTED when cut
// back; NOTHING_TO_DO for a closed tile; BAD_WINDOW or BAD_TILE (reported).
std::int16_t wn_sizet(std::uint16_t h, std::uint8_t t, std::int16_t dx, std::int16_t dy);
// Moves tile t's view over its virtual screen by dx columns and dy rows (wn_scrollvs) or to
// virtual cell (x, y) at its top-left (wn_locatevs), kept inside the virtual screen, and
// shows it. 0; ADJUSTED when cut back; BAD_WINDOW or BAD_TILE (reported).
std::int16_t wn_scrollvs(std::uint16_t h, std::uint8_t t, std::int16_t dx, std::int16_t dy);
std::int16_t wn_locatevs(std::uint16_t h, std::uint8_t t, std::int16_t x, std::int16_t y);
// Toggles the active window between its own place and size and the whole screen (its last
// tile takes the rows gained). 0; NO_ACTIVE_WINDOW or NO_ACTIVE_TILE (reported).
std::int16_t wn_zoomw();
// Undo the zoom before a change that the unzoom's restore would overwrite: any zoom, or
// only when h is the zoomed (active) window.
void wn_unzoom();
void wn_unzoom_of(std::uint16_t h);

// ==== Borders, names, colours and scroll bars ===========================================

// Gives window h another set of 13 box characters, kept, not copied, and repaints. 0;
// BAD_WINDOW or NULL_POINTER (reported).
std::int16_t wn_chgbord(std::uint16_t h, const std::uint8_t* boxchars);
// Names window h (in its top frame row) or its tile t (in the row below the tile); the name
// is kept, not copied, null takes it away. 0; BAD_WINDOW or BAD_TILE (reported).
std::int16_t wn_namew(std::uint16_t h, const char* name);
std::int16_t wn_namet(std::uint16_t h, std::uint8_t t, const char* name);
// Sets tile t's scroll arrows (wn_togscroll) or tracks and thumbs (wn_togthumb): 0 none, 1
// horizontal, 2 vertical, 3 both; only a full box shows them. 0; BAD_WINDOW or BAD_TILE
// (reported).
std::int16_t wn_togscroll(std::uint16_t h, std::uint8_t t, std::uint8_t setting);
std::int16_t wn_togthumb(std::uint16_t h, std::uint8_t t, std::uint8_t setting);
// Sets tile t's thumbs from its view (0.0 with the view at the first column or row, 1.0 at
// the last) and shows them. Returns 0.
std::int16_t wn_sync_tw_to_vs(std::uint16_t h, std::uint8_t t);
// Sets tile t's thumbs from a cell along each track, 0 the first track cell (a negative one
// leaves that thumb), and shows them. Returns 0.
std::int16_t wn_setthumbs(std::uint16_t h, std::uint8_t t, std::int16_t track_x, std::int16_t track_y);
// Moves tile t's view to where its thumbs point; wn_locatevs's result.
std::int16_t wn_sync_vs_to_tw(std::uint16_t h, std::uint8_t t);

// ==== Hit testing =======================================================================

// What part of a window a screen cell is on (wn_whereon's result).
enum : std::int16_t {
    ON_NOTHING = 0,
    ON_TOP_LEFT = 1,
    ON_TOP_RIGHT = 2,
    ON_BOTTOM_RIGHT = 3,
    ON_BOTTOM_LEFT = 4,
    ON_WINDOW_NAME = 5,
    ON_TOP_BORDER = 6,
    ON_TILE_NAME = 7,
    ON_DIVIDER = 8,
    ON_RIGHT_BORDER = 9,
    ON_LEFT_BORDER = 10,
    ON_UP_ARROW = 11,
    ON_DOWN_ARROW = 12,
    ON_LEFT_ARROW = 13,
    ON_RIGHT_ARROW = 14,
    ON_DIVIDER_LEFT = 15,
    ON_DIVIDER_RIGHT = 16,
    ON_INTERIOR = 17,
    ON_VTHUMB = 18,
    ON_HTHUMB = 19,
};

// What lies on screen cell (*x, *y): the window in *h, the tile in *t and the part as the
// result (ON_NOTHING when no window is there); on a tile's interior (ON_INTERIOR) *x and *y
// become the virtual cell under it.
std::int16_t wn_whereon(std::uint16_t* h, std::uint8_t* t, std::uint16_t* x, std::uint16_t* y);
// The tile of window h whose band holds screen row `row` (a divider row belongs to the tile
// above it) into *t: 0; NOTHING_TO_DO when `column` lies outside the window; BAD_WINDOW
// (reported).
std::int16_t wn_whichtile(std::uint16_t h, std::uint8_t* t, std::int16_t column, std::int16_t row);
// The window on screen cell (column, row): the active window wherever it reaches, else the
// topmost shown one. 1 with *h set, or 0 when none is there.
std::int16_t wn_whichw(std::int16_t column, std::int16_t row, std::uint16_t* h);

// ==== Opening, closing and activating tiles =============================================

// Makes tile t the active tile of window h (opening or resuming it first); the window
// itself is not activated. 0, the opening's code, or BAD_WINDOW or BAD_TILE (reported).
std::int16_t wn_actt(std::uint16_t h, std::uint8_t t);
// Closes tile t, giving its rows to a neighbour; the tile and its virtual screen stay. 0,
// also when it is closed already; LAST_OPEN_TILE for the only open tile; BAD_WINDOW or
// BAD_TILE (reported).
std::int16_t wn_closet(std::uint16_t h, std::uint8_t t);
// Opens tile t below the active tile by splitting `rows` rows off it (an open tile t is
// closed first); the active tile keeps at least one row and stays active. 0;
// NO_ACTIVE_TILE, NO_ROOM_TO_SPLIT (the active tile has fewer than 3 rows), BAD_PARAMETERS
// for a row count that leaves it none; BAD_WINDOW or BAD_TILE (reported).
std::int16_t wn_openabst(std::uint16_t h, std::uint8_t t, std::int16_t rows);
// wn_openabst with the rows a fraction of the active tile's, truncated; wn_opent takes
// half.
std::int16_t wn_openrelt(std::uint16_t h, std::uint8_t t, double fraction);
std::int16_t wn_opent(std::uint16_t h, std::uint8_t t);
// Tiles a and b of window h exchange their places in the chain, with their rows, offsets,
// colours and roles, and are fitted again. 0; BAD_WINDOW or BAD_TILE (reported).
std::int16_t wn_swapt(std::uint16_t h, std::uint8_t a, std::uint8_t b);
// Suspends tile t as wn_suspw does a window: a snapshot takes its place in the chain while
// output into it goes on unseen. 0, also when it is suspended already; BAD_WINDOW or
// BAD_TILE (reported).
std::int16_t wn_suspt(std::uint16_t h, std::uint8_t t);

// ==== The cursor ======================================================================

// Puts the tile cursor and the hardware cursor on a cell, whether or not the window is the
// active one; the hardware cursor is parked off the screen when the cell does not show.
std::int16_t force_cur(std::uint16_t h, std::uint8_t t, std::int16_t column, std::int16_t row);

// ==== Pop-ups ===========================================================================

// Puts window h on top as a pop-up; q_close takes the latest pop-up away again.
void db_pushwindow(std::uint16_t h);
void q_close();
