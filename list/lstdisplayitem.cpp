/*
 * Draws one grid cell of a list into the tile's virtual screen. The item's state selects a colour
 * pair, and put turns pairs into colour bytes for the marker and then the text. It reads the
 * layout that lst_display left in the record and tile, so it draws nothing while there is no
 * virtual screen.
 */
#include "list/list.h"
#include "list/lstparts.h"
#include "screen/screen.h"

namespace {

// Colour bytes by pairs: background 2k, foreground 2k + 1.
enum : int { IDLE = 2, UNAVAILABLE = 3, CURRENT_UNAVAILABLE = 4, CURRENT = 5, HOT = 6 };

struct item_colors {
    int pair;
    int hot;
};

item_colors colors_of(bool available, bool current) {
    if (available) {
        return current ? item_colors{CURRENT, CURRENT} : item_colors{IDLE, HOT};
    }
    const int pair = current ? CURRENT_UNAVAILABLE : UNAVAILABLE;
    return {pair, pair};
}

void put(const list_rec* list, std::int16_t x, std::int16_t y, std::int16_t width, item_colors c, const char* text) {
    // Pair 5 reads foreground byte 11 and background byte 10. A null marker goes out as an empty
    // string.
    vs_putsmarkup(list->handle, list->tile_handle, x, y, width, lst_color(list, 2 * c.pair + 1),
                  lst_color(list, 2 * c.pair), lst_color(list, 2 * c.hot + 1), lst_color(list, 2 * c.hot),
                  text != nullptr ? text : "");
}

} // namespace

std::int16_t lst_displayitem(list_rec* list, std::int16_t i) {
    const tile_rec* tile = lst_tile(list);
    if (tile == nullptr || tile->vs == nullptr) {
        return 0;
    }
    const std::int16_t x = lst_itemx(list, i);
    const std::int16_t y = lst_itemy(list, i);
    // Cells count from 1, so a position equal to the screen's size is still inside.
    if (x > tile->virtual_columns || y > tile->virtual_rows) {
        return 0;
    }
    if (i < 0 || i >= list->numopts) {
        vs_fillchar(list->handle, list->tile_handle, x, y, tile->virtual_columns, y, ' ', lst_color(list, 5),
                    lst_color(list, 4));
        return 0;
    }
    if (lst_heading(list, i)) {
        put(list, x, y, lst_itemwidth(list), {IDLE, IDLE}, list->options[i]);
        return 0;
    }
    // Without an available array each item can be chosen; without selections none is marked.
    const bool available = list->available == nullptr || list->available[i] != OPTION_UNAVAILABLE;
    const item_colors c = colors_of(available, i == list->selected);
    const bool marked = list->selections != nullptr && list->selections[i] != 0;
    put(list, x, y, list->onoff_width, {c.pair, c.pair}, marked ? list->on : list->off);
    put(list, static_cast<std::int16_t>(x + list->onoff_width), y, list->option_width, c, list->options[i]);
    return 0;
}
