#include "input/input.h"
#include "screen/screen.h"

#include <algorithm>

namespace {

// Driver units per cell; at least 1, so that a range narrower than the screen cannot
// divide by zero.
unsigned units_per_cell(unsigned range, unsigned cells) { return cells == 0 ? 1u : std::max(1u, range / cells); }

} // namespace

// On an 80 x 25 screen a cell is 8 x 8 driver units: (639, 199) is cell (80, 25).
void kb_convertcoords(std::uint16_t* x, std::uint16_t* y) {
    *x = static_cast<std::uint16_t>(*x / units_per_cell(mouse_x_range, physical_columns) + 1);
    *y = static_cast<std::uint16_t>(*y / units_per_cell(mouse_y_range, physical_rows) + 1);
}
