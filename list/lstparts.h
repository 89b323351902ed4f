#pragma once
// What the list operations share: the list's window and tile, the width of one list
// column and its colour bytes.

#include "records/list.h"
#include "records/window.h"

#include <cstdint>

// The list's window and tile, or null.
window_rec* lst_window(const list_rec* list);
tile_rec* lst_tile(const list_rec* list);

// Cells of one list column: the marker and the option text.
inline std::int16_t lst_itemwidth(const list_rec* list) {
    return static_cast<std::int16_t>(list->onoff_width + list->option_width);
}
// Rows of the laid-out grid; never below 1, so that no position divides by zero.
std::int16_t lst_gridrows(const list_rec* list);
// Colour byte k of the list, from the built-in colours when it has none.
std::int16_t lst_color(const list_rec* list, int k);
// Whether item i is a heading, which is never current.
bool lst_heading(const list_rec* list, std::int16_t i);
// Virtual cell of item i's first cell.
std::int16_t lst_itemx(const list_rec* list, std::int16_t i);
std::int16_t lst_itemy(const list_rec* list, std::int16_t i);
