#pragma once
// The window manager: the window table, window and tile records, and every operation on
// windows and tiles.

#include "screen/screen.h"

#include <cstdint>

// ==== Window and tile records ===========================================================

enum : std::uint16_t { NO_WINDOW = 256 };
enum : std::uint8_t { NO_TILE = 10, MAX_TILES = 10 };

struct tile_rec {
    std::uint8_t* vs = nullptr;       // virtual screen buffer, owned
    const char* name = nullptr;       // shown below the tile; not owned
    std::uint8_t next_tile = NO_TILE; // tile below in the chain
    std::uint8_t prev_tile = NO_TILE; // tile above in the chain
    std::uint8_t scroll_bars = 0;     // 0 none, 1 horizontal, 2 vertical, 3 both
    std::uint8_t thumbs = 0;          // same coding
    std::uint8_t susp_tile = 0;       // snapshot tile while suspended; 0 = not
    std::uint8_t tile_attr = 0;       // divider, scroll bars and name
    std::uint16_t closed = 0;         // 1 = exists but not in the chain
    std::int16_t rows = 0;            // height in interior rows
    std::int16_t virtual_rows = 0;    // virtual screen height
    std::int16_t virtual_columns = 0; // virtual screen width
    std::int16_t cursor_x = 1;        // cursor column in the virtual screen
    std::int16_t cursor_y = 1;        // cursor row in the virtual screen
    std::int16_t virtual_x = 1;       // virtual column at the tile's left edge
    std::int16_t virtual_y = 1;       // virtual row at the tile's top edge
    std::int16_t offset_y = 0;        // first row, counted from the first interior row
    double vthumb = 0.0;              // vertical thumb, 0.0 top to 1.0 bottom
    double hthumb = 0.0;              // horizontal thumb, 0.0 left to 1.0 right
    std::uint8_t name_align = 0;      // 0 left, 1 centred, 2 right
};

struct window_rec {
    std::int16_t physical_x = 1;            // screen column of the left frame column
    std::int16_t physical_y = 1;            // screen row of the top frame row
    std::uint16_t susp_handle = 0;          // snapshot copy while suspended; 0 = not
    std::uint16_t hidden = 1;               // 1 = not shown
    std::int16_t border = 0;                // 0 no frame, else the frame style
    std::uint16_t prev_wdw = NO_WINDOW;     // window just below in the stacking list
    std::uint16_t next_wdw = NO_WINDOW;     // window just above in the stacking list
    std::uint8_t first_tile = 0;            // top tile of the chain
    std::uint8_t last_tile = 0;             // bottom tile of the chain
    std::uint8_t active_tile = 0;           // the window's active tile
    std::int16_t columns = 0;               // interior width
    std::int16_t rows = 0;                  // interior height
    std::uint8_t frame_attr = 0;            // frame and name colours
    const std::uint8_t* boxchars = nullptr; // frame box set; not owned, never null
    const char* name = nullptr;             // shown in the top frame row; not owned
    tile_rec* tile[MAX_TILES] = {};         // index = tile handle; owned
    std::uint8_t name_align = 0;            // 0 left, 1 centred, 2 right
};

extern window_rec* wdw[257];
extern std::uint16_t active_wdw;
extern std::uint16_t first_wdw;
extern std::uint16_t last_wdw;
extern std::uint16_t zoomed;
extern window_rec zoom_save_wdw;
extern tile_rec zoom_save_tile;
extern std::uint8_t active_frame_attr;
extern std::uint8_t inactive_frame_attr;
extern std::uint8_t active_tile_attr;
extern std::uint8_t inactive_tile_attr;
extern std::uint8_t default_scroll;
extern std::uint8_t default_wdw_align;
extern std::uint8_t default_tile_align;
extern std::uint8_t report_errors;

// Names of the operations that wn_errorhandler reports under, index 1..60.
extern const char* const wn_function_names[61];
std::int16_t wn_errorhandler(std::int16_t code, std::int16_t name_index);

// ==== Creating and deleting windows and tiles ===========================================

// The window named by h, or null when h is outside the table or its entry is empty.
window_rec* wn_window(std::uint16_t h);
// The tile t of a window, or null.
tile_rec* wn_tile(const window_rec* w, std::uint8_t t);
// The handle checks: null after reporting -1 (bad window) or -2 (bad tile) under the
// name index; the caller then returns that code.
window_rec* wn_checkw(std::uint16_t h, std::int16_t name_index);
tile_rec* wn_checkt(const window_rec* w, std::uint8_t t, std::int16_t name_index);

// A tile record and its virtual screen of rows x columns cells in one go; null when
// either cannot be allocated, with nothing left allocated. The buffer is not filled.
tile_rec* wn_alloctile(std::int16_t virtual_rows, std::int16_t virtual_columns);
// Frees a tile's virtual screen and record.
void wn_releasetile(tile_rec* tile);
// Bytes of a virtual screen, or 0 when it would not fit a 16-bit size.
std::uint16_t wn_vsbytes(std::int16_t virtual_rows, std::int16_t virtual_columns);

std::int16_t wn_createw(std::uint16_t virtual_rows, std::uint16_t virtual_columns, std::uint16_t physical_x,
                        std::uint16_t physical_y, std::uint16_t virtual_x, std::uint16_t virtual_y, std::uint16_t rows,
                        std::uint16_t columns, std::uint16_t susp_handle, std::uint16_t border, const char* window_name,
                        const char* tile_name);
std::int16_t wn_copyw(std::uint16_t h);
std::int16_t wn_copyt(std::uint16_t source, std::uint8_t t, std::uint16_t destination);
std::int16_t wn_delw(std::uint16_t h);
std::int16_t wn_delt(std::uint16_t h, std::uint8_t t);
std::int16_t wn_freetile(std::uint16_t h, std::uint8_t t);
std::uint16_t wn_nexthandle();
std::uint8_t wn_nexttile(std::uint16_t h);

// ==== Opening, closing, hiding and stacking =============================================

std::int16_t wn_openw(std::uint16_t h);
std::int16_t wn_hidew(std::uint16_t h);
// Whether a window is in the stacking list (opened and not suspended).
bool wn_listed(std::uint16_t h);
std::int16_t wn_swapw(std::uint16_t a, std::uint16_t b);
std::int16_t wn_suspw(std::uint16_t h);

// ==== Window geometry ===================================================================

// Results that are not errors and are never reported.
enum : std::int16_t { NOTHING_TO_DO = -100, ADJUSTED = -101 };

// A 16-bit coordinate from a wider sum, saturated rather than wrapped.
inline std::int16_t clamp16(int value) {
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
