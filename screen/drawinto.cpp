#include "records/window.h"
#include "screen/screen.h"

namespace {

// The screen state that drawing into a virtual screen borrows.
struct screen_state {
    std::uint16_t rows = physical_rows;
    std::uint16_t columns = physical_columns;
    std::uint8_t method = update_method;
    std::uint8_t* target = draw_target;
    std::uint8_t* ram = video_ram;

    void put_back() const {
        physical_rows = rows;
        physical_columns = columns;
        update_method = method;
        draw_target = target;
        video_ram = ram;
    }
};

} // namespace

// Paints window a into the virtual screen of tile t of window b as if that were the
// screen (a's position read as virtual-screen coordinates), then shows the rows it
// covered through b like any other output.
std::int16_t wn_drawinto(std::uint16_t a, std::uint16_t b, std::uint8_t t) {
    window_rec* inner = wn_checkw(a, NAME_DRAWW);
    if (inner == nullptr) {
        return BAD_WINDOW;
    }
    const window_rec* outer = wn_checkw(b, NAME_PUTS);
    if (outer == nullptr) {
        return BAD_WINDOW;
    }
    const tile_rec* tile = wn_checkt(outer, t, NAME_PUTS);
    if (tile == nullptr) {
        return BAD_TILE;
    }
    screen_state saved;
    std::uint16_t hidden = inner->hidden;
    draw_target = video_ram = tile->vs;
    physical_rows = static_cast<std::uint16_t>(tile->virtual_rows);
    physical_columns = static_cast<std::uint16_t>(tile->virtual_columns);
    inner->hidden = 0;
    update_method = DMA;
    wn_draww(a);
    saved.put_back();
    inner->hidden = hidden;
    for (int i = 0; i <= inner->rows + 1; ++i) {
        int row = inner->physical_y + i;
        if (row < 1 || row > tile->virtual_rows || inner->physical_x < 1 || inner->physical_x > tile->virtual_columns) {
            continue;
        }
        const std::uint8_t* cells = tile->vs + 2 * ((row - 1) * tile->virtual_columns + inner->physical_x - 1);
        vs_putcells(b, t, inner->physical_x, static_cast<std::int16_t>(row),
                    static_cast<std::int16_t>(inner->columns + 2), cells);
    }
    return 0;
}
