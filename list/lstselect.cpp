#include "list/list.h"
#include "list/lstparts.h"
#include "window/window.h"

namespace {

void put_cursor(const list_rec* list) {
    force_cur(list->handle, list->tile_handle, lst_itemx(list, list->selected), lst_itemy(list, list->selected));
}

} // namespace

// A move past an end stops on the end; a further move from the end wraps to the other.
std::int16_t lst_select(list_rec* list, std::int16_t step) {
    if (step == 0 || list->numopts < 1) {
        return 0;
    }
    const std::int16_t old = list->selected;
    const std::int16_t last = static_cast<std::int16_t>(list->numopts - 1);
    // Worked out as int, so a large step cannot overflow. With five options and item 1 current, a
    // step of -3 gives -2 and stops on 0; the same step again wraps to 4.
    const int moved = old + step;
    if (moved < 0) {
        list->selected = old == 0 ? last : 0;
    } else if (moved > last) {
        list->selected = old == last ? 0 : last;
    } else {
        list->selected = static_cast<std::int16_t>(moved);
    }
    lst_displayitem(list, old);
    lst_displayitem(list, list->selected);
    put_cursor(list);
    return 0;
}

std::int16_t lst_toggle(list_rec* list, std::int16_t i) {
    if (i < 0 || i >= list->numopts || list->selections == nullptr ||
        (list->available != nullptr && list->available[i] == OPTION_UNAVAILABLE)) {
        return 0;
    }
    if (list->list_type == SELECT_ONE) {
        for (std::int16_t k = 0; k < list->numopts; ++k) {
            if (k != i && list->selections[k] != 0) {
                list->selections[k] = 0;
                lst_displayitem(list, k);
            }
        }
        // Choosing the option that is already marked leaves it marked, so this never ends with no
        // mark.
        list->selections[i] = 1;
    } else if (list->list_type == SELECT_MANY) {
        list->selections[i] = list->selections[i] != 0 ? 0 : 1;
    } else {
        list->selections[i] = 1;
    }
    lst_displayitem(list, i);
    return 1;
}

// The view scrolls just far enough that the whole current item shows.
void lst_synch(list_rec* list) {
    const window_rec* w = lst_window(list);
    const tile_rec* tile = lst_tile(list);
    if (tile == nullptr) {
        return;
    }
    const std::int16_t x = lst_itemx(list, list->selected);
    const std::int16_t y = lst_itemy(list, list->selected);
    const std::int16_t width = lst_itemwidth(list);
    int dy = 0;
    // With virtual_y 3 and 5 rows the tile shows 3 to 7; an item at y 9 gives dy 2, and the view
    // becomes 5 to 9.
    if (tile->virtual_y + tile->rows - 1 < y) {
        dy = y - tile->virtual_y - tile->rows + 1;
    } else if (y < tile->virtual_y) {
        dy = y - tile->virtual_y;
    }
    int dx = 0;
    if (x + width - 1 > tile->virtual_x + w->columns - 1) {
        dx = x - tile->virtual_x - w->columns + width;
    } else if (x < tile->virtual_x) {
        dx = x - tile->virtual_x;
    }
    if (dy != 0) {
        wn_scrollvs(list->handle, list->tile_handle, 0, clamp16(dy));
        wn_sync_tw_to_vs(list->handle, list->tile_handle);
    }
    if (dx != 0) {
        wn_scrollvs(list->handle, list->tile_handle, clamp16(dx), 0);
        wn_sync_tw_to_vs(list->handle, list->tile_handle);
    }
    put_cursor(list); // after the scroll, so that the hardware cursor finds the cell shown
}
