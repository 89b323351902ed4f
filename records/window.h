#pragma once
// The window table, the window and tile records, the handle checks and the window
// manager's reporter: the plain data that compositing, hit testing, dialogs and lists read.

#include <cstdint>

// ==== Window and tile records ===========================================================

enum : std::uint16_t { NO_WINDOW = 256 };
enum : std::uint8_t { NO_TILE = 10, MAX_TILES = 10 };

// One tile of a window: a view, as wide as the window's interior and `rows` tall, onto a
// virtual screen of its own; the tiles of a window are chained from top to bottom.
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

// One window: a frame (or none) around columns x rows interior cells, split from top to
// bottom among up to MAX_TILES tiles.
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

// The window table: entry h is window h (0 to 255) or null; entry 256, NO_WINDOW, stays
// null. The records and everything under them are the window manager's.
extern window_rec* wdw[257];
// The active window (NO_WINDOW: none), the bottom and the top window of the stacking list.
extern std::uint16_t active_wdw;
extern std::uint16_t first_wdw;
extern std::uint16_t last_wdw;
// Non-zero while the active window is zoomed to the whole screen (wn_zoomw); then its own
// record and its last tile's, as they were, for the unzoom.
extern std::uint16_t zoomed;
extern window_rec zoom_save_wdw;
extern tile_rec zoom_save_tile;
// The frame colours of the active and of the other windows, and the colours of the active
// and of the other tiles' dividers, names and bars (background in the high nibble).
extern std::uint8_t active_frame_attr;
extern std::uint8_t inactive_frame_attr;
extern std::uint8_t active_tile_attr;
extern std::uint8_t inactive_tile_attr;
// Scroll bars and thumbs a new tile gets (0 none, 1 horizontal, 2 vertical, 3 both).
extern std::uint8_t default_scroll;
// Where a new window's and a new tile's name stand: 0 left, 1 centred, 2 right.
extern std::uint8_t default_wdw_align;
extern std::uint8_t default_tile_align;
// 0: the reporters (wn_errorhandler, db_errorhandler) show nothing; the codes are returned
// all the same.
extern std::uint8_t report_errors;

// The five frame styles' box characters (code page 437): corners, sides, divider and joints.
extern const std::uint8_t box_sets[5][13];

// ==== Results and the reporter ==========================================================

// What the window and screen operations return besides 0 and handles. The errors are
// reported through wn_errorhandler (screen/), each with its line wn_error_messages[-code - 1].
enum : std::int16_t {
    BAD_WINDOW = -1,
    BAD_TILE = -2,
    BAD_PARAMETERS = -3,
    NULL_POINTER = -4,
    NOT_FROZEN_OR_DMA = -5,
    NO_ACTIVE_WINDOW = -6,
    NO_ACTIVE_TILE = -7,
    OUT_OF_MEMORY = -8,
    LAST_OPEN_TILE = -9,
    TOO_MANY_WINDOWS = -10,
    TOO_MANY_TILES = -11,
    NO_ROOM_TO_SPLIT = -12,
};
enum : std::int16_t { ERROR_COUNT = -NO_ROOM_TO_SPLIT };
// Results that are not errors and are never reported.
enum : std::int16_t { NOTHING_TO_DO = -100, ADJUSTED = -101 };

// The operations the reporter names, by index into wn_function_names; 0 names nothing.
enum : std::int16_t {
    NAME_DELT = 1,
    NAME_ACTT = 2,
    NAME_UPDATEW = 3,
    NAME_UPDATET = 4,
    NAME_CLOSET = 5,
    NAME_OPENW = 6,
    NAME_FLYBOX = 7,
    NAME_DELW = 8,
    NAME_FREEZE = 9,
    NAME_DEFROST = 10,
    NAME_INIT = 11,
    NAME_SUSPW = 12,
    NAME_ACTW = 13,
    NAME_REDRAW = 14,
    NAME_DRAWW = 15,
    NAME_MOVEW = 16,
    NAME_LOCATEW = 17,
    NAME_ZOOMW = 18,
    NAME_CREATEW = 19,
    NAME_CREATET = 20,
    NAME_SUSPT = 21,
    NAME_OPENT = 22,
    NAME_SCROLLVS = 23,
    NAME_SIZET = 24,
    NAME_NAMEW = 25,
    NAME_NAMET = 26,
    NAME_CHGBORD = 27,
    NAME_CLOSEW = 28,
    NAME_HIDEW = 29,
    NAME_SWAPT = 30,
    NAME_TOGBORDER = 31,
    NAME_RESTORESCR = 32,
    NAME_SAVESCR = 33,
    NAME_LOCATEVS = 34,
    NAME_MOVERNG = 35,
    NAME_CHGBORDRNG = 36,
    NAME_SIZERNG = 37,
    NAME_CHGCOLOR = 38,
    NAME_CHGCOLORRNG = 39,
    NAME_TOGBORDRNG = 40,
    NAME_INSROW = 41,
    NAME_DELCOLUMN = 42,
    NAME_INSCOLUMN = 43,
    NAME_DELROW = 44,
    NAME_FILLCHAR = 45,
    NAME_PUTS = 46,
    NAME_LOCATECUR = 47,
    NAME_PRINTF = 48,
    NAME_PUTC = 49,
    NAME_GETS = 50,
    NAME_FILLATTR = 51,
    NAME_SMODE = 52,
    NAME_TOGSCROLL = 53,
    NAME_TOGSCROLLRNG = 54,
    NAME_EDLIN = 55,
    NAME_COPYW = 56,
    NAME_COPYT = 57,
    NAME_SWAPW = 58,
    NAME_OPENRELT = 59,
    NAME_OPENABST = 60,
};
enum : std::int16_t { NAME_COUNT = NAME_OPENABST + 1 };

// The reporter's message of each error code (entry -code - 1) and the operation names
// (NAME_).
extern const char* const wn_error_messages[ERROR_COUNT];
extern const char* const wn_function_names[NAME_COUNT];

// The window named by h, or null when h is outside the table or its entry is empty.
[[nodiscard]] window_rec* wn_window(std::uint16_t h);
// The tile t of a window, or null.
[[nodiscard]] tile_rec* wn_tile(const window_rec* w, std::uint8_t t);
