#pragma once
// The window table, the window and tile records, the handle checks and the window
// manager's reporter: the plain data that compositing, hit testing, dialogs and lists read.

#include <cstdint>

// ==== Window and tile records ===========================================================

// Results that are not errors and are never reported.
enum : std::int16_t { NOTHING_TO_DO = -100, ADJUSTED = -101 };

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

// The window named by h, or null when h is outside the table or its entry is empty.
window_rec* wn_window(std::uint16_t h);
// The tile t of a window, or null.
tile_rec* wn_tile(const window_rec* w, std::uint8_t t);
// The handle checks: null after reporting -1 (bad window) or -2 (bad tile) under the
// name index; the caller then returns that code.
window_rec* wn_checkw(std::uint16_t h, std::int16_t name_index);
tile_rec* wn_checkt(const window_rec* w, std::uint8_t t, std::int16_t name_index);
