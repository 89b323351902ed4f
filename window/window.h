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

[[nodiscard]] std::int16_t wn_createw(std::uint16_t virtual_rows, std::uint16_t virtual_columns,
                                      std::uint16_t physical_x, std::uint16_t physical_y, std::uint16_t virtual_x,
                                      std::uint16_t virtual_y, std::uint16_t rows, std::uint16_t columns,
                                      std::uint16_t susp_handle, std::uint16_t border, const char* window_name,
                                      const char* tile_name);
[[nodiscard]] std::int16_t wn_copyw(std::uint16_t h);
[[nodiscard]] std::int16_t wn_copyt(std::uint16_t source, std::uint8_t t, std::uint16_t destination);
std::int16_t wn_delw(std::uint16_t h);
std::int16_t wn_delt(std::uint16_t h, std::uint8_t t);
std::int16_t wn_freetile(std::uint16_t h, std::uint8_t t);
[[nodiscard]] std::uint16_t wn_nexthandle();
[[nodiscard]] std::uint8_t wn_nexttile(std::uint16_t h);

// ==== Opening, closing, hiding and stacking =============================================

std::int16_t wn_openw(std::uint16_t h);
std::int16_t wn_hidew(std::uint16_t h);
std::int16_t wn_swapw(std::uint16_t a, std::uint16_t b);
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

std::int16_t wn_fitscreen(std::uint16_t h);
std::int16_t wn_fittiles(std::uint16_t h, std::uint8_t t);
std::int16_t wn_movew(std::uint16_t h, std::int16_t dx, std::int16_t dy);
std::int16_t wn_locatew(std::uint16_t h, std::int16_t x, std::int16_t y);
std::int16_t wn_sizet(std::uint16_t h, std::uint8_t t, std::int16_t dx, std::int16_t dy);
std::int16_t wn_scrollvs(std::uint16_t h, std::uint8_t t, std::int16_t dx, std::int16_t dy);
std::int16_t wn_locatevs(std::uint16_t h, std::uint8_t t, std::int16_t x, std::int16_t y);
std::int16_t wn_zoomw();
// Undo the zoom before a change that the unzoom's restore would overwrite: any zoom, or
// only when h is the zoomed (active) window.
void wn_unzoom();
void wn_unzoom_of(std::uint16_t h);

// ==== Borders, names, colours and scroll bars ===========================================

std::int16_t wn_chgbord(std::uint16_t h, const std::uint8_t* boxchars);
std::int16_t wn_namew(std::uint16_t h, const char* name);
std::int16_t wn_namet(std::uint16_t h, std::uint8_t t, const char* name);
std::int16_t wn_togscroll(std::uint16_t h, std::uint8_t t, std::uint8_t setting);
std::int16_t wn_togthumb(std::uint16_t h, std::uint8_t t, std::uint8_t setting);
std::int16_t wn_sync_tw_to_vs(std::uint16_t h, std::uint8_t t);
std::int16_t wn_setthumbs(std::uint16_t h, std::uint8_t t, std::int16_t track_x, std::int16_t track_y);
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

std::int16_t wn_whereon(std::uint16_t* h, std::uint8_t* t, std::uint16_t* x, std::uint16_t* y);
std::int16_t wn_whichtile(std::uint16_t h, std::uint8_t* t, std::int16_t column, std::int16_t row);
std::int16_t wn_whichw(std::int16_t column, std::int16_t row, std::uint16_t* h);

// ==== Opening, closing and activating tiles =============================================

std::int16_t wn_actt(std::uint16_t h, std::uint8_t t);
std::int16_t wn_closet(std::uint16_t h, std::uint8_t t);
std::int16_t wn_openabst(std::uint16_t h, std::uint8_t t, std::int16_t rows);
std::int16_t wn_openrelt(std::uint16_t h, std::uint8_t t, double fraction);
std::int16_t wn_opent(std::uint16_t h, std::uint8_t t);
std::int16_t wn_swapt(std::uint16_t h, std::uint8_t a, std::uint8_t b);
std::int16_t wn_suspt(std::uint16_t h, std::uint8_t t);

// ==== The cursor ======================================================================

// Puts the tile cursor and the hardware cursor on a cell, whether or not the window is the
// active one; the hardware cursor is parked off the screen when the cell does not show.
std::int16_t force_cur(std::uint16_t h, std::uint8_t t, std::int16_t column, std::int16_t row);

// ==== Pop-ups ===========================================================================

// Puts window h on top as a pop-up; q_close takes the latest pop-up away again.
void db_pushwindow(std::uint16_t h);
void q_close();
