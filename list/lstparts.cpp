#include "list/lstparts.h"
#include "records/dialog.h"
#include "window/window.h"

window_rec* lst_window(const list_rec* list) { return wn_window(list->handle); }

tile_rec* lst_tile(const list_rec* list) { return wn_tile(lst_window(list), list->tile_handle); }

std::int16_t lst_gridrows(const list_rec* list) {
    const tile_rec* tile = lst_tile(list);
    return tile == nullptr || tile->virtual_rows < 1 ? 1 : tile->virtual_rows;
}

std::int16_t lst_color(const list_rec* list, int k) {
    return (list->colors != nullptr ? list->colors : default_db_colors)[k];
}

bool lst_heading(const list_rec* list, std::int16_t i) {
    return list->available != nullptr && i >= 0 && i < list->numopts && list->available[i] == OPTION_HEADING;
}

std::int16_t lst_itemx(const list_rec* list, std::int16_t i) {
    // With 5 rows and items 10 cells wide, item 7 is in the second column, at x 11 and y 3.
    return static_cast<std::int16_t>((i / lst_gridrows(list)) * lst_itemwidth(list) + 1);
}

std::int16_t lst_itemy(const list_rec* list, std::int16_t i) {
    return static_cast<std::int16_t>(i % lst_gridrows(list) + 1);
}
