/*
 * Holds the window manager's shared state and the two text tables used for error reports. At start
 * the window table is empty and the stacking list has no ends. Both text tables are looked up by
 * position, so their order must follow the enumerations in the header.
 */
#include "records/window.h"

#include <iterator>

// The extra entry lets wn_window index the table with NO_WINDOW itself; with 256 entries that
// lookup would read past the end.
window_rec* wdw[257] = {};
// Handle 0 is a usable window, so zero cannot stand for "none" here.
std::uint16_t active_wdw = NO_WINDOW;
std::uint16_t first_wdw = NO_WINDOW;
std::uint16_t last_wdw = NO_WINDOW;
std::uint16_t zoomed = 0;
window_rec zoom_save_wdw;
tile_rec zoom_save_tile;
// The low nibble is the foreground: 0x17 is colour 7 on background 1.
std::uint8_t active_frame_attr = 0x0f;
std::uint8_t inactive_frame_attr = 0x17;
std::uint8_t active_tile_attr = 0x0a;
std::uint8_t inactive_tile_attr = 0x0c;
std::uint8_t default_scroll = 3;
std::uint8_t default_wdw_align = 0;
std::uint8_t default_tile_align = 1;
std::uint8_t report_errors = 1;

// Index 0 names nothing; the reporter's callers count from 1.
constexpr const char* wn_function_names[] = {
    "",
    "wn_delt",
    "wn_actt",
    "wn_updatew",
    "wn_updatet",
    "wn_closet",
    "wn_openw",
    "wn_flybox",
    "wn_delw",
    "wn_freeze",
    "wn_defrost",
    "wn_init",
    "wn_suspw",
    "wn_actw",
    "wn_redraw",
    "wn_draww",
    "wn_movew",
    "wn_locatew",
    "wn_zoomw",
    "wn_createw",
    "wn_createt",
    "wn_suspt",
    "wn_opent",
    "wn_scrollvs",
    "wn_sizet",
    "wn_namew",
    "wn_namet",
    "wn_chgbord",
    "wn_closew",
    "wn_hidew",
    "wn_swapt",
    "wn_togborder",
    "wn_restorescr",
    "wn_savescr",
    "wn_locatevs",
    "wn_moverng",
    "wn_chgbordrng",
    "wn_sizerng",
    "wn_chgcolor",
    "wn_chgcolorrng",
    "wn_togbordrng",
    "vs_insrow",
    "vs_delcolumn",
    "vs_inscolumn",
    "vs_delrow",
    "vs_fillchar",
    "vs_puts",
    "vs_locatecur",
    "vs_printf",
    "vs_putc",
    "vs_gets",
    "vs_fillattr",
    "v_smode",
    "wn_togscroll",
    "wn_togscrollrng",
    "wn_edlin",
    "wn_copyw",
    "wn_copyt",
    "wn_swapw",
    "wn_openrelt",
    "wn_openabst",
};
// Checks the count only: two swapped names still compile and mislabel reports.
static_assert(std::size(wn_function_names) == NAME_COUNT, "a name for every name index");

// BAD_WINDOW (-1) at index 0, down to NO_ROOM_TO_SPLIT (-12) at index 11.
const char* const wn_error_messages[] = {
    "Passed bad window handle to",
    "Passed bad tile handle to",
    "Passed bad parameters to",
    "Passed NULL pointer to",
    "Function available only if screen frozen and or screen update method is DMA",
    "No active window to operate on in",
    "No active tile to operate on in",
    "Out of memory in",
    "Can't close last tile in a window in",
    "Exceeded maximum number of allowable windows in",
    "Exceeded maximum number of allowable tiles in",
    "Not enough space in active tile to split in",
};
// For example, OUT_OF_MEMORY is -8, so its index is 8 - 1 = 7, "Out of memory in".
static_assert(std::size(wn_error_messages) == ERROR_COUNT, "one message for every code");
