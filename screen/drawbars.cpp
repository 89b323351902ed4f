#include "records/window.h"
#include "screen/screen.h"

namespace {

enum : std::uint8_t { HORIZONTAL = 1, VERTICAL = 2 };

struct bar_frame {
    int x, y, right, divider, top, columns, rows; // top: the frame or divider row above the tile
    std::uint8_t frame_attr, tile_attr;
};

void put_vertical(const tile_rec* tile, const bar_frame& f) {
    if ((tile->scroll_bars & VERTICAL) != 0 && f.rows > 1) {
        wn_putcell(scroll_glyphs[GLYPH_UP], f.frame_attr, f.right, f.top + 1);
        wn_putcell(scroll_glyphs[GLYPH_DOWN], f.frame_attr, f.right, f.top + f.rows);
    }
    if ((tile->thumbs & VERTICAL) != 0 && f.rows > 2) {
        for (int row = f.top + 2; row <= f.top + f.rows - 1; ++row) {
            wn_putcell(scroll_glyphs[GLYPH_TRACK], f.tile_attr, f.right, row);
        }
        // Summed term by term, the offset before the row: adding the two rows first can
        // round a fraction just below a cell boundary the other way.
        auto thumb = static_cast<int>((f.rows - 3) * tile->vthumb + tile->offset_y + f.y + 2.0);
        wn_putcell(scroll_glyphs[GLYPH_THUMB], f.tile_attr, f.right, thumb);
    }
}

// A named tile's name takes the row, so it gets the arrows but no track.
void put_horizontal(const tile_rec* tile, const bar_frame& f) {
    if ((tile->scroll_bars & HORIZONTAL) != 0 && f.columns > 1) {
        wn_putcell(scroll_glyphs[GLYPH_LEFT], f.frame_attr, f.x + 1, f.divider);
        wn_putcell(scroll_glyphs[GLYPH_RIGHT], f.frame_attr, f.x + f.columns, f.divider);
    }
    if ((tile->thumbs & HORIZONTAL) != 0 && f.columns > 2 && tile->name == nullptr) {
        for (int column = f.x + 2; column <= f.x + f.columns - 1; ++column) {
            wn_putcell(scroll_glyphs[GLYPH_TRACK], f.tile_attr, column, f.divider);
        }
        auto thumb = static_cast<int>(tile->hthumb * (f.columns - 3) + f.x + 2.0);
        wn_putcell(scroll_glyphs[GLYPH_THUMB], f.tile_attr, thumb, f.divider);
    }
}

} // namespace

// Arrows in the frame colours, tracks and thumbs in the tile's; only a full box has bars.
// Thumb cells are truncated toward zero, so 0.0 is the first track cell and 1.0 the last.
std::int16_t wn_drawbars(std::uint16_t h, std::uint8_t t) {
    const window_rec* w = wn_window(h);
    const tile_rec* tile = wn_tile(w, t);
    if (tile == nullptr || w->border != 5 || tile->scroll_bars == 0) {
        return 0;
    }
    int top = w->physical_y + tile->offset_y;
    bar_frame f{w->physical_x, w->physical_y, w->physical_x + w->columns + 1, top + tile->rows + 1,       top,
                w->columns,    tile->rows,    wn_mapattr(w->frame_attr),      wn_mapattr(tile->tile_attr)};
    put_vertical(tile, f);
    put_horizontal(tile, f);
    return 0;
}
