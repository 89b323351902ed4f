/*
 * Builds a window together with its first tile. The caller's numbers are gathered in one record,
 * corrected to the screen and checked for a storable virtual screen before anything is allocated.
 * The handle is chosen at the start, but its slot in wdw is filled only once both allocations have
 * succeeded, so a failed call leaves the table as it was.
 */
#include "window/window.h"

#include <new>

namespace {

// The fields are wider than the 16-bit arguments, so a sum such as 65535 + 2 in the corrections
// does not wrap to a small number.
struct create_args {
    unsigned virtual_rows, virtual_columns, physical_x, physical_y;
    unsigned virtual_x, virtual_y, rows, columns;
};

unsigned at_least_one(unsigned value) { return value == 0 ? 1 : value; }

// The corrections, in their order, all unsigned: a negative argument counts as very large
// and is cut back like any other oversize value.
void correct(create_args& a) {
    a.rows = at_least_one(a.rows);
    // Leaves a frame cell on each side: on a 25-row screen, 23 rows or more end as 23.
    if (a.rows + 2 >= physical_rows) {
        a.rows = physical_rows - 2u;
    }
    a.columns = at_least_one(a.columns);
    if (a.columns + 2 >= physical_columns) {
        a.columns = physical_columns - 2u;
    }
    a.physical_x = at_least_one(a.physical_x);
    // The position follows the size because its limit depends on it. On 80 columns, a window 20
    // wide at 70 needs 91 and moves to 59, where 59 + 20 + 1 is exactly 80.
    if (a.physical_x + a.columns + 1 > physical_columns) {
        a.physical_x = physical_columns - a.columns - 1;
    }
    a.physical_y = at_least_one(a.physical_y);
    if (a.physical_y + a.rows + 1 > physical_rows) {
        a.physical_y = physical_rows - a.rows - 1;
    }
    // The view's start gets only its lower bound here; wn_fittiles brings it inside the virtual
    // screen at the end.
    a.virtual_x = at_least_one(a.virtual_x);
    a.virtual_y = at_least_one(a.virtual_y);
    a.virtual_rows = at_least_one(a.virtual_rows);
    a.virtual_columns = at_least_one(a.virtual_columns);
}

// A virtual screen must fit a 16-bit byte size: at most 32767 cells.
bool fits(const create_args& a) {
    // Both limits are tested before the casts: 40000 would turn negative, and two negative sizes
    // would multiply to a positive one.
    return a.virtual_rows <= 0x7FFF && a.virtual_columns <= 0x7FFF &&
           wn_vsbytes(static_cast<std::int16_t>(a.virtual_rows), static_cast<std::int16_t>(a.virtual_columns)) != 0;
}

void fill_window(window_rec* w, const create_args& a, std::uint16_t susp_handle, std::uint16_t border,
                 const char* name) {
    w->physical_x = static_cast<std::int16_t>(a.physical_x);
    w->physical_y = static_cast<std::int16_t>(a.physical_y);
    w->susp_handle = susp_handle;
    w->hidden = 1;
    w->border = static_cast<std::int16_t>(border);
    w->prev_wdw = NO_WINDOW;
    w->next_wdw = NO_WINDOW;
    // The single tile sits in slot 0, so the chain starts and ends there and the tile's own links
    // are NO_TILE.
    w->first_tile = 0;
    w->last_tile = 0;
    w->active_tile = 0;
    w->columns = static_cast<std::int16_t>(a.columns);
    w->rows = static_cast<std::int16_t>(a.rows);
    w->frame_attr = inactive_frame_attr;
    w->boxchars = default_boxchars;
    w->name = name;
    w->name_align = default_wdw_align;
}

void fill_tile(tile_rec* t, const create_args& a, const char* name) {
    // The size check has capped the cells at 32767, so the 16-bit counter can reach the end. Even
    // bytes hold the character, odd ones the attribute.
    for (std::uint16_t i = 0; i < t->virtual_rows * static_cast<unsigned>(t->virtual_columns); ++i) {
        t->vs[2 * i] = 0;
        t->vs[2 * i + 1] = 0x0f;
    }
    t->name = name;
    t->next_tile = NO_TILE;
    t->prev_tile = NO_TILE;
    t->scroll_bars = default_scroll;
    t->thumbs = default_scroll;
    t->susp_tile = 0;
    t->tile_attr = active_tile_attr;
    t->closed = 0;
    t->rows = static_cast<std::int16_t>(a.rows);
    t->cursor_x = 1;
    t->cursor_y = 1;
    t->virtual_x = static_cast<std::int16_t>(a.virtual_x);
    t->virtual_y = static_cast<std::int16_t>(a.virtual_y);
    t->offset_y = 0;
    t->vthumb = 0.0;
    t->hthumb = 0.0;
    t->name_align = default_tile_align;
}

} // namespace

// A new window is hidden and in no stacking list, with one open, active tile whose
// virtual screen holds character 0 in white on black.
std::int16_t wn_createw(std::uint16_t virtual_rows, std::uint16_t virtual_columns, std::uint16_t physical_x,
                        std::uint16_t physical_y, std::uint16_t virtual_x, std::uint16_t virtual_y, std::uint16_t rows,
                        std::uint16_t columns, std::uint16_t susp_handle, std::uint16_t border, const char* window_name,
                        const char* tile_name) {
    std::uint16_t h = wn_nexthandle();
    if (h == NO_WINDOW) {
        return wn_errorhandler(TOO_MANY_WINDOWS, NAME_CREATEW);
    }
    create_args a{virtual_rows, virtual_columns, physical_x, physical_y, virtual_x, virtual_y, rows, columns};
    correct(a);
    if (!fits(a)) {
        return wn_errorhandler(BAD_PARAMETERS, NAME_CREATEW);
    }
    void* record = wn_malloc(sizeof(window_rec));
    if (record == nullptr) {
        return wn_errorhandler(OUT_OF_MEMORY, NAME_CREATEW);
    }
    tile_rec* tile =
        wn_alloctile(static_cast<std::int16_t>(a.virtual_rows), static_cast<std::int16_t>(a.virtual_columns));
    if (tile == nullptr) {
        wn_free(record);
        return wn_errorhandler(OUT_OF_MEMORY, NAME_CREATEW);
    }
    window_rec* w = ::new (record) window_rec{};
    fill_window(w, a, susp_handle, border, window_name);
    fill_tile(tile, a, tile_name);
    w->tile[0] = tile;
    wdw[h] = w;
    // Comes after the slot is filled, since it looks the window up by handle. With a border, 20
    // rows over a virtual screen of 10 leave both tile and window with 10.
    wn_fittiles(h, 0);
    return static_cast<std::int16_t>(h);
}
