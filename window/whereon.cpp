#include "window/window.h"

#include <cstring>

namespace {

bool contains(const window_rec& w, int column, int row) {
    return column >= w.physical_x && column <= w.physical_x + w.columns + 1 && row >= w.physical_y &&
           row <= w.physical_y + w.rows + 1;
}

bool has_vertical(std::uint8_t setting) { return setting == 2 || setting == 3; }
bool has_horizontal(std::uint8_t setting) { return setting == 1 || setting == 3; }

// The frame cells of one tile in the window's screen coordinates.
struct frame_cells {
    int left, right, top, bottom; // the window's frame columns and rows
    int divider;                  // the tile's divider row (the bottom row for the last tile)
    int first_row, last_row;      // the tile's own rows
};

frame_cells cells_of(const window_rec& w, const tile_rec& t) {
    int top = w.physical_y;
    return {w.physical_x,         w.physical_x + w.columns + 1, top, top + w.rows + 1, top + t.offset_y + t.rows + 1,
            top + t.offset_y + 1, top + t.offset_y + t.rows};
}

// Where a name's text lies in its frame row: columns s + 1 to s + n. A null name is never hit.
bool on_name(const char* name, std::uint8_t align, const window_rec& w, int column) {
    if (name == nullptr) {
        return false;
    }
    int n = static_cast<int>(std::strlen(name));
    if (n > w.columns - 2) {
        n = w.columns - 2;
    }
    int s = w.physical_x + 1;
    if (align == 1) {
        s = w.physical_x + 1 + (w.columns - n - 2) / 2;
    } else if (align == 2) {
        s = w.physical_x + w.columns - n - 1;
    }
    return n > 0 && column > s && column <= s + n;
}

// A thumb is hit only on its own track: a track too short to be drawn would put the thumb
// cell on the end of the divider below it. A tile name hides the horizontal thumb, but its
// cell is still the thumb's, which wins over the name. The cells are computed as the frame
// drawing computes them, in floating point and in the same order, so that a fraction just
// below a cell boundary rounds onto the cell where the thumb is seen.
bool on_vthumb(const window_rec& w, const tile_rec& t, const frame_cells& f, int column, int row) {
    return has_vertical(t.scroll_bars) && has_vertical(t.thumbs) && t.rows > 2 && column == f.right &&
           row == static_cast<int>((t.rows - 3) * t.vthumb + t.offset_y + w.physical_y + 2.0);
}

bool on_hthumb(const window_rec& w, const tile_rec& t, const frame_cells& f, int column, int row) {
    return has_horizontal(t.scroll_bars) && has_horizontal(t.thumbs) && w.columns > 2 && row == f.divider &&
           column == static_cast<int>(t.hthumb * (w.columns - 3) + w.physical_x + 2.0);
}

struct part_test {
    std::int16_t code;
    bool hit;
};

// The frame parts in the order that settles the cells they share: corners first, then
// arrows and thumbs, names, and the borders and tracks last.
std::int16_t frame_part(const window_rec& w, const tile_rec& t, int column, int row) {
    frame_cells f = cells_of(w, t);
    bool vbar = has_vertical(t.scroll_bars), hbar = has_horizontal(t.scroll_bars);
    bool beside = row >= f.first_row && row <= f.last_row;
    bool inner = column > f.left && column < f.right;
    const part_test tests[] = {
        {ON_TOP_LEFT, column == f.left && row == f.top},
        {ON_TOP_RIGHT, column == f.right && row == f.top},
        {ON_BOTTOM_RIGHT, column == f.right && row == f.bottom},
        {ON_BOTTOM_LEFT, column == f.left && row == f.bottom},
        {ON_UP_ARROW, vbar && column == f.right && row == f.first_row},
        {ON_DOWN_ARROW, vbar && column == f.right && row == f.last_row},
        {ON_LEFT_ARROW, hbar && column == f.left + 1 && row == f.divider},
        {ON_RIGHT_ARROW, hbar && column == f.right - 1 && row == f.divider},
        {ON_VTHUMB, on_vthumb(w, t, f, column, row)},
        {ON_HTHUMB, on_hthumb(w, t, f, column, row)},
        {ON_WINDOW_NAME, row == f.top && on_name(w.name, w.name_align, w, column)},
        {ON_TOP_BORDER, row == f.top && inner},
        {ON_TILE_NAME, row == f.divider && on_name(t.name, t.name_align, w, column)},
        {ON_LEFT_BORDER, column == f.left && beside},
        {ON_DIVIDER_LEFT, column == f.left && row == f.divider},
        {ON_DIVIDER_RIGHT, column == f.right && row == f.divider},
        {ON_DIVIDER, row == f.divider && inner},
        {ON_RIGHT_BORDER, column == f.right && beside},
    };
    for (const part_test& test : tests) {
        if (test.hit) {
            return test.code;
        }
    }
    return ON_NOTHING;
}

// A frameless window's tiles extend over the frame ring: the top tile over the top frame
// row, every tile over the row below it, and all of them over the side columns.
bool inside(const window_rec& w, std::uint8_t handle, const tile_rec& t, std::uint16_t* x, std::uint16_t* y, int column,
            int row) {
    int b = w.border == 0 ? 1 : 0;
    int top = b != 0 && handle == w.first_tile ? 1 : 0;
    int left = w.physical_x + 1 - b;
    int first = w.physical_y + t.offset_y + 1 - top;
    if (column < left || column > w.physical_x + w.columns + b || row < first ||
        row > w.physical_y + t.offset_y + t.rows + b) {
        return false;
    }
    *x = static_cast<std::uint16_t>(t.virtual_x + (column - left));
    *y = static_cast<std::uint16_t>(t.virtual_y + (row - first));
    return true;
}

} // namespace

// Which window lies on a screen cell: the active window wherever it reaches, else the
// topmost shown window. Returns 1 and sets h when there is one.
std::int16_t wn_whichw(std::int16_t column, std::int16_t row, std::uint16_t* h) {
    const window_rec* active = wn_window(active_wdw);
    if (active != nullptr && contains(*active, column, row)) {
        *h = active_wdw;
        return 1;
    }
    std::uint16_t i = last_wdw;
    for (int steps = 0; steps < NO_WINDOW; ++steps) {
        const window_rec* w = wn_window(i);
        if (w == nullptr) {
            break;
        }
        if (i != active_wdw && w->hidden == 0 && contains(*w, column, row)) {
            *h = i;
            return 1;
        }
        i = w->prev_wdw;
    }
    return 0;
}

// The tile whose band holds a row: the first of the chain whose divider row is at or
// below it, else the last tile. A divider row belongs to the tile above it. A bad handle
// is reported under wn_togscrollrng.
std::int16_t wn_whichtile(std::uint16_t h, std::uint8_t* t, std::int16_t column, std::int16_t row) {
    const window_rec* w = wn_checkw(h, NAME_TOGSCROLLRNG);
    if (w == nullptr) {
        return BAD_WINDOW;
    }
    if (column < w->physical_x || column > w->physical_x + w->columns + 1) {
        return NOTHING_TO_DO;
    }
    std::uint8_t i = w->first_tile;
    for (int steps = 0; steps < MAX_TILES; ++steps) {
        const tile_rec* tile = wn_tile(w, i);
        if (tile == nullptr) {
            break;
        }
        if (row < w->physical_y + tile->offset_y + tile->rows + 2) {
            *t = i;
            return 0;
        }
        i = tile->next_tile;
    }
    *t = w->last_tile;
    return 0;
}

// What lies on the screen cell (x, y): the window, its tile and the part of the window,
// and for the inside of a tile (17) the virtual-screen column and row in x and y.
std::int16_t wn_whereon(std::uint16_t* h, std::uint8_t* t, std::uint16_t* x, std::uint16_t* y) {
    int column = *x, row = *y;
    std::uint16_t found = NO_WINDOW;
    if (wn_whichw(clamp16(column), clamp16(row), &found) == 0) {
        return ON_NOTHING;
    }
    const window_rec& w = *wdw[found];
    std::uint8_t handle = w.last_tile;
    wn_whichtile(found, &handle, clamp16(column), clamp16(row));
    *h = found;
    *t = handle;
    const tile_rec* tile = wn_tile(&w, handle);
    if (tile == nullptr) {
        return ON_NOTHING;
    }
    if (w.border != 0) {
        std::int16_t part = frame_part(w, *tile, column, row);
        if (part != ON_NOTHING) {
            return part;
        }
    }
    return inside(w, handle, *tile, x, y, column, row) ? ON_INTERIOR : ON_NOTHING;
}
