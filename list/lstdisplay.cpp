#include "input/input.h"
#include "list/list.h"
#include "list/lstparts.h"
#include "screen/screen.h"
#include "window/window.h"

#include <algorithm>

namespace {

enum : std::uint8_t { HORIZONTAL = 1, VERTICAL = 2 };
enum : std::int16_t { NO_VIRTUAL_SCREEN = 21 };

std::int16_t shown_width(const char* text) { return text == nullptr ? 0 : vs_markuplen(text); }

std::int16_t create_window(list_rec* list) {
    const std::int16_t h =
        wn_createw(static_cast<std::uint16_t>(list->virtual_rows), static_cast<std::uint16_t>(list->virtual_columns),
                   static_cast<std::uint16_t>(list->physical_x), static_cast<std::uint16_t>(list->physical_y),
                   static_cast<std::uint16_t>(list->virtual_x), static_cast<std::uint16_t>(list->virtual_y),
                   static_cast<std::uint16_t>(list->rows), static_cast<std::uint16_t>(list->columns), 0,
                   static_cast<std::uint16_t>(list->border), list->name1, list->name2);
    // On failure the record keeps its old handle, and lst_display returns the negative code.
    if (h < 0) {
        return h;
    }
    list->handle = static_cast<std::uint16_t>(h);
    if (list->boxchars != nullptr) {
        wn_chgbord(list->handle, list->boxchars);
    }
    return 0;
}

// The text column fits the widest option and one blank after it; a heading runs across
// the marker column as well, and widens the text column when it would not fit there.
void measure(list_rec* list) {
    list->onoff_width = std::max(shown_width(list->on), shown_width(list->off));
    std::int16_t widest = 0;
    std::int16_t widest_heading = 0;
    for (std::int16_t i = 0; i < list->numopts; ++i) {
        const std::int16_t width = shown_width(list->options[i]);
        if (lst_heading(list, i)) {
            widest_heading = std::max(widest_heading, width);
        } else {
            widest = std::max(widest, width);
        }
    }
    list->option_width = static_cast<std::int16_t>(widest + 1);
    // With a widest option of 6 cells and a marker of 3, option_width is 7 and an item takes 10
    // cells. A heading of 14 raises option_width to 11, which makes the item exactly 14 wide.
    if (list->option_width + list->onoff_width < widest_heading) {
        list->option_width = static_cast<std::int16_t>(widest_heading - list->onoff_width);
    }
}

struct grid {
    int rows;
    int columns;
};

// Items run down the columns. Without auto_vert the tile's height is kept and the items
// spread over as many columns as that takes. An empty list still gets one blank row.
grid lay_out(const list_rec* list, const tile_rec& tile) {
    const int n = list->numopts;
    int columns = list->maxcols;
    // Rounded up so that a partly filled column counts. Ten items with maxcols 3 need 4 rows; in a
    // tile 6 rows high without auto_vert that becomes 6 rows and 2 columns.
    int rows = (n + columns - 1) / columns;
    if (list->auto_vert == 0 && rows < tile.rows) {
        rows = tile.rows;
        columns = (n + rows - 1) / rows;
    } else if (n < columns) {
        columns = n;
    }
    return {std::max(rows, 1), std::max(columns, 1)};
}

// The new buffer is taken before the old one goes, so that a failure leaves the tile with
// the screen it had rather than with none.
bool install(tile_rec& tile, int rows, int width) {
    const std::uint16_t bytes = wn_vsbytes(clamp16(rows), clamp16(width));
    // A size of 0 from wn_vsbytes is treated like a failed allocation.
    auto* vs = bytes == 0 ? nullptr : static_cast<std::uint8_t*>(wn_malloc(bytes));
    if (vs == nullptr) {
        db_errorhandler(DB_OUT_OF_MEMORY, DB_NAME_LST_DISPLAY);
        return false;
    }
    if (tile.vs != nullptr) {
        wn_free(tile.vs);
    }
    tile.vs = vs;
    tile.virtual_rows = clamp16(rows);
    tile.virtual_columns = clamp16(width);
    std::fill(vs, vs + bytes, 0);
    return true;
}

// The window may no longer be as large as it was; a shown window is repainted for that.
void fit(const list_rec* list) {
    window_rec* w = lst_window(list);
    const std::int16_t columns = w->columns;
    const std::int16_t rows = w->rows;
    wn_fittiles(list->handle, list->tile_handle);
    if ((w->columns != columns || w->rows != rows) && w->hidden == 0) {
        wn_refresh(list->handle, 0, 0, 0, clamp16(columns - w->columns), clamp16(rows - w->rows), 0);
    }
}

void fit_scroll_bars(const list_rec* list) {
    const window_rec* w = lst_window(list);
    const tile_rec* tile = lst_tile(list);
    // Height is compared with the tile but width with the window. A grid of 30 rows in a tile of
    // 10, with a width that fits, needs VERTICAL alone.
    const auto bars = static_cast<std::uint8_t>((tile->virtual_rows > tile->rows ? VERTICAL : 0) |
                                                (tile->virtual_columns > w->columns ? HORIZONTAL : 0));
    if (tile->scroll_bars != bars) {
        wn_togscroll(list->handle, list->tile_handle, bars);
    }
    if (tile->thumbs != bars) {
        wn_togthumb(list->handle, list->tile_handle, bars);
    }
}

void show(const list_rec* list, std::uint8_t mode) {
    // A window already on the screen is not opened or pushed again.
    if (lst_window(list)->hidden == 0) {
        return;
    }
    if (mode == 0) {
        wn_openw(list->handle);
    } else if (mode == 1) {
        db_pushwindow(list->handle);
    }
}

} // namespace

std::int16_t lst_numopts(const list_rec* list) {
    std::int16_t n = 0;
    // The cap keeps n from overflowing on a very long array.
    while (list->options != nullptr && n < INT16_MAX && list->options[n] != nullptr) {
        ++n;
    }
    return n;
}

std::int16_t lst_display(list_rec* list, std::uint8_t mode) {
    if (list->options == nullptr) {
        return 0;
    }
    if (lst_window(list) == nullptr) {
        if (const std::int16_t code = create_window(list); code < 0) {
            return code;
        }
    }
    tile_rec* tile = wn_checkt(lst_window(list), list->tile_handle, 0);
    if (tile == nullptr) {
        return BAD_TILE;
    }
    list->numopts = lst_numopts(list);
    // lay_out divides by maxcols, so it has to be at least 1 from here on.
    if (list->maxcols < 1) {
        list->maxcols = 1;
    }
    measure(list);
    const grid g = lay_out(list, *tile);
    int width = lst_itemwidth(list) * g.columns;
    if (list->auto_horiz == 0 && width < lst_window(list)->columns) {
        width = lst_window(list)->columns;
    }
    if (!install(*tile, g.rows, width)) {
        return NO_VIRTUAL_SCREEN;
    }
    fit(list);
    const window_rec* w = lst_window(list);
    // Taken after fit, which can change the window's columns.
    const int dw = list->auto_horiz != 0 ? width - w->columns : 0;
    const int dh = list->auto_vert != 0 ? list->numopts - tile->rows : 0;
    // Without auto_horiz the screen can be wider than the grid, leaving cells that no item covers;
    // they get the idle colours here.
    if (list->auto_horiz == 0 || list->auto_vert == 0) {
        vs_clear(list->handle, list->tile_handle, lst_color(list, 5), lst_color(list, 4));
    }
    // Runs over the grid's cells, not the options: 7 items in 4 rows and 2 columns make 8 cells,
    // and lst_displayitem blanks the last one.
    for (int i = 0; i < g.rows * g.columns; ++i) {
        lst_displayitem(list, clamp16(i));
    }
    if (dw != 0 || dh != 0) {
        wn_sizet(list->handle, list->tile_handle, clamp16(dw), clamp16(dh));
        wn_sync_tw_to_vs(list->handle, list->tile_handle);
    }
    fit_scroll_bars(list);
    show(list, mode);
    return 0;
}
