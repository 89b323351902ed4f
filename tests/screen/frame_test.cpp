/*
 * The tests draw windows on a fake text screen and compare the characters, and at times the colour
 * attributes, with expected pictures. The fixture makes a window at a fixed place with its bars
 * off, can cut its tile in two by editing the records directly, and reads back the drawn rectangle
 * with its outer ring. A test changes borders, names, bars or thumbs in the records first and
 * draws afterwards, because the picture is taken from the records at the time of the draw. Loops
 * over several cases delete each window before making the next one in the same place.
 */
#include "support/windows_screen.h"

#include <cmath>
#include <string>

namespace {

class frame : public windows_screen {
protected:
    // A shown window at (3, 2) with a 10 x rows interior and no scroll bars, drawn once.
    std::uint16_t window(int border, int rows = 3, const char* name = nullptr, const std::uint8_t* set = box_sets[0]) {
        std::uint16_t h = create(3, 2, 10, rows, border, name);
        wdw[h]->boxchars = set;
        // With the bars off, the right and bottom sides show plain frame lines. A test that wants
        // bars sets both fields again before it draws.
        wdw[h]->tile[0]->scroll_bars = 0;
        wdw[h]->tile[0]->thumbs = 0;
        // A newly created window is hidden, and output to a hidden window does not reach the
        // screen.
        wdw[h]->hidden = 0;
        return h;
    }

    // Splits the window's only tile into a top tile of `top_rows` and one below it.
    static std::uint8_t split(std::uint16_t h, int top_rows, const char* top_name, const char* low_name) {
        window_rec* w = wdw[h];
        // The second tile starts as a copy of tile 0 in the same window, and the returned value is
        // its index in the tile array.
        auto low = static_cast<std::uint8_t>(wn_copyt(h, 0, h));
        tile_rec* a = w->tile[0];
        tile_rec* b = w->tile[low];
        a->rows = static_cast<std::int16_t>(top_rows);
        // One row goes to the divider, so the two tiles and the divider add up to the window's
        // rows. With 3 rows and top_rows 1, the lower tile gets 3 - 1 - 1 = 1 row at offset 2.
        b->rows = static_cast<std::int16_t>(w->rows - top_rows - 1);
        b->offset_y = static_cast<std::int16_t>(top_rows + 1);
        // The tiles are linked from top to bottom in both directions, and last_tile must name the
        // lower one.
        a->next_tile = low;
        b->prev_tile = 0;
        b->closed = 0;
        w->last_tile = low;
        a->name = top_name;
        b->name = low_name;
        return low;
    }

    static std::string drawn(std::uint16_t h) {
        wn_draww(h);
        const window_rec* w = wdw[h];
        // The frame lies outside the columns and rows counted by the window, hence the extra cell
        // on each far side. For 10 x 3 at (3, 2) the block covers columns 3 to 14 and rows 2 to 6.
        return screen_block(w->physical_x, w->physical_y, w->physical_x + w->columns + 1, w->physical_y + w->rows + 1);
    }
};

// In the pictures a dot is a frame cell where the kind draws nothing.
struct kind_case {
    int border;
    const char* want;
};

// Kind 5 is the full box. Kinds 1 to 4 draw two sides that meet in one corner, in the order top
// left, top right, bottom left, bottom right, and each side stops one cell short of its far end: 9
// of 10 columns and 2 of 3 rows. Kind 6 has no outline.
TEST_F(frame, every_kind_draws_its_outline) {
    const kind_case cases[] = {
        {5,
         "╔══════════╗\n"
         "║          ║\n"
         "║          ║\n"
         "║          ║\n"
         "╚══════════╝\n"},
        {1,
         "╔═════════..\n"
         "║          .\n"
         "║          .\n"
         ".          .\n"
         "............\n"},
        {2,
         "..═════════╗\n"
         ".          ║\n"
         ".          ║\n"
         ".          .\n"
         "............\n"},
        {3,
         "............\n"
         ".          .\n"
         "║          .\n"
         "║          .\n"
         "╚═════════..\n"},
        {4,
         "............\n"
         ".          .\n"
         ".          ║\n"
         ".          ║\n"
         "..═════════╝\n"},
        {6,
         "............\n"
         ".          .\n"
         ".          .\n"
         ".          .\n"
         "............\n"},
    };
    for (const kind_case& c : cases) {
        std::uint16_t h = window(c.border);
        EXPECT_EQ(drawn(h), c.want) << "border " << c.border;
        wn_delw(h);
        // A partial outline leaves some ring cells undrawn, so what the deleted window left there
        // must be cleared before the next picture. Loops that draw full boxes do without this, as
        // the box covers its whole ring.
        wn_redraw();
    }
}

struct box_set_case {
    int set;
    const char* want;
};

// A tile's name sits on the line below that tile, so "top" lands on the divider and "low" on the
// bottom side. Both are centred with the odd cell on the right: 10 cells less 5 for " top " leaves
// 2 before and 3 after.
TEST_F(frame, every_box_set_draws_frame_and_dividers) {
    const box_set_case cases[] = {
        {0, "╔══════════╗\n║          ║\n╠══ top ═══╣\n║          ║\n╚══ low ═══╝\n"},
        {1, "┌──────────┐\n│          │\n├── top ───┤\n│          │\n└── low ───┘\n"},
        {2, "╔══════════╗\n║          ║\n╟── top ───╢\n║          ║\n╚══ low ═══╝\n"},
        {3, "╓──────────╖\n║          ║\n╟── top ───╢\n║          ║\n╙── low ───╜\n"},
        {4, "▒▒▒▒▒▒▒▒▒▒▒▒\n▒          ▒\n▒▒▒ top ▒▒▒▒\n▒          ▒\n▒▒▒ low ▒▒▒▒\n"},
    };
    for (const box_set_case& c : cases) {
        std::uint16_t h = window(5, 3, nullptr, box_sets[c.set]);
        split(h, 1, "top", "low");
        EXPECT_EQ(drawn(h), c.want) << "box set " << c.set;
        wn_delw(h);
    }
}

struct name_case {
    const char* name;
    std::uint8_t align;
    const char* want;
};

// Alignment 0 is left, 1 centred and 2 right. A space on each side belongs to the name, so of the
// 10 cells between the corners 8 are left for letters and a longer name is cut to "ABCDEFGH". An
// empty name still puts its two spaces on the line.
TEST_F(frame, window_names_are_aligned_and_cut_between_the_corners) {
    const name_case cases[] = {
        {"Hello", 0, "╔ Hello ═══╗"},          {"Hello", 1, "╔═ Hello ══╗"},          {"Hello", 2, "╔═══ Hello ╗"},
        {"ABCDEFGHIJKLMN", 0, "╔ ABCDEFGH ╗"}, {"ABCDEFGHIJKLMN", 1, "╔ ABCDEFGH ╗"}, {"", 1, "╔════  ════╗"},
    };
    for (const name_case& c : cases) {
        std::uint16_t h = window(5, 3, c.name);
        wdw[h]->name_align = c.align;
        drawn(h);
        EXPECT_EQ(screen_text(2, 3, 14), c.want) << c.name << " aligned " << int{c.align};
        wn_delw(h);
    }
}

TEST_F(frame, names_follow_the_sides_each_kind_has) {
    // The window's name belongs to the top side, which kinds 3 and 4 lack.
    for (int border : {3, 4}) {
        std::uint16_t h = window(border, 3, "Name");
        drawn(h);
        EXPECT_EQ(screen_text(2, 3, 14).find("Name"), std::string::npos) << "border " << border << " has no top side";
        wn_delw(h);
        wn_redraw();
    }
    // These kinds have no bottom side, so the lower tile's name has no place. The upper tile's
    // name still shows because it is on the divider.
    for (int border : {1, 2}) {
        std::uint16_t h = window(border, 5);
        split(h, 2, "upper", "lower");
        std::string text = drawn(h);
        EXPECT_NE(text.find("upper"), std::string::npos) << "border " << border;
        EXPECT_EQ(text.find("lower"), std::string::npos) << "border " << border << " has no bottom side";
        wn_delw(h);
        wn_redraw();
    }
    // Neither alignment is set here: the window's name comes out at the left and the tile's name
    // centred.
    std::uint16_t h = window(6, 3, "Name");
    wdw[h]->tile[0]->name = "tile";
    EXPECT_EQ(drawn(h),
              ". Name .....\n"
              ".          .\n"
              ".          .\n"
              ".          .\n"
              "... tile ...\n")
        << "a kind without outline lines still shows its names";
}

// In kinds 1 and 2 the divider joins the side that exists and ends one cell before the missing
// one, as the outline does. Kind 6 has no sides, yet its divider runs the full width with both
// junctions.
TEST_F(frame, dividers_stop_short_of_missing_sides) {
    const kind_case cases[] = {
        {1, "╔═════════..\n║          .\n╠═════════..\n║          .\n.          .\n............\n"},
        {2, "..═════════╗\n.          ║\n..═════════╣\n.          ║\n.          .\n............\n"},
        {6, "............\n.          .\n╠══════════╣\n.          .\n.          .\n............\n"},
    };
    for (const kind_case& c : cases) {
        std::uint16_t h = window(c.border, 4);
        split(h, 1, nullptr, nullptr);
        EXPECT_EQ(drawn(h), c.want) << "border " << c.border;
        wn_delw(h);
        wn_redraw();
    }
}

TEST_F(frame, names_in_frame_and_tile_colours) {
    std::uint16_t h = window(5, 3, "Win");
    wdw[h]->frame_attr = 0x1e;
    wdw[h]->tile[0]->name = "Tile";
    wdw[h]->tile[0]->name_align = 0;
    wdw[h]->tile[0]->tile_attr = 0x4a;
    drawn(h);
    // The bottom side is row 2 + 3 + 1 = 6. Aligned left, the name has its delimiters in columns 4
    // and 9 and its letters in columns 5 to 8. Note the argument order: screen_text takes the row
    // first, fake_cell_attr the column first.
    EXPECT_EQ(screen_text(6, 3, 14), "╚ Tile ════╝");
    EXPECT_EQ(fake_cell_attr(3, 2), 0x1e) << "corner";
    EXPECT_EQ(fake_cell_attr(5, 2), 0x1e) << "window name";
    EXPECT_EQ(fake_cell_attr(4, 6), 0x1e) << "tile name delimiter";
    EXPECT_EQ(fake_cell_attr(5, 6), 0x4a) << "tile name";
    EXPECT_EQ(fake_cell_attr(9, 6), 0x1e) << "delimiter after the tile name";
}

struct thumb_case {
    double at;
    const char* right_column; // rows 2..8 of the right frame column
    const char* bottom_row;   // columns 3..14 of the bottom frame row
};

// The arrows take two cells, so 5 rows leave a track of 3 and 10 columns a track of 8. The thumb's
// place is the fraction of the last track index, cut to a whole number: 0.5 gives trunc(2 x 0.5) =
// 1 downwards and trunc(7 x 0.5) = 3 across.
TEST_F(frame, scroll_bars_with_thumbs_at_both_ends_and_the_middle) {
    const thumb_case cases[] = {
        {0.0, "╗▲▓░░▼╝", "╚◄▓░░░░░░░►╝"},
        {0.5, "╗▲░▓░▼╝", "╚◄░░░▓░░░░►╝"},
        {1.0, "╗▲░░▓▼╝", "╚◄░░░░░░░▓►╝"},
    };
    for (const thumb_case& c : cases) {
        std::uint16_t h = window(5, 5);
        tile_rec* t = wdw[h]->tile[0];
        t->scroll_bars = 3;
        t->thumbs = 3;
        t->vthumb = c.at;
        t->hthumb = c.at;
        wdw[h]->frame_attr = 0x1f;
        t->tile_attr = 0x2c;
        drawn(h);
        std::string column;
        for (int row = 2; row <= 8; ++row) {
            column += screen_text(row, 14, 14);
        }
        EXPECT_EQ(column, c.right_column) << "thumb at " << c.at;
        EXPECT_EQ(screen_text(8, 3, 14), c.bottom_row) << "thumb at " << c.at;
        EXPECT_EQ(fake_cell_attr(14, 3), 0x1f) << "arrows in the frame colours";
        EXPECT_EQ(fake_cell_attr(4, 8), 0x1f) << "arrows in the frame colours";
        // At 0.5 the thumb itself lies on this cell and on column 8 of the bottom row, so its
        // colours are checked along with the track's.
        EXPECT_EQ(fake_cell_attr(14, 5), 0x2c) << "track in the tile colours";
        EXPECT_EQ(fake_cell_attr(8, 8), 0x2c) << "track in the tile colours";
        wn_delw(h);
    }
}

TEST_F(frame, the_vertical_thumb_of_a_13_row_tile) {
    // Created without the helper, so the tile keeps the bar and thumb settings that creation gave
    // it.
    std::uint16_t h = create(3, 1, 10, 13, 5);
    wdw[h]->hidden = 0;
    wdw[h]->tile[0]->vthumb = 0.5;
    drawn(h);
    EXPECT_EQ(screen_text(8, 14, 14), "▓") << "row trunc(10 x 0.5 + 0 + 1 + 2.0)";
}

// The row is summed left to right in floating point, the tile's offset before the
// window's row: a fraction a few steps below 1.0 then still rounds onto the last track
// cell, where adding the two rows first would leave it one cell higher.
TEST_F(frame, the_vertical_thumb_row_is_summed_in_order) {
    std::uint16_t h = window(5, 6);
    std::uint8_t low = split(h, 1, nullptr, nullptr);
    tile_rec* t = wdw[h]->tile[low];
    t->scroll_bars = 2;
    t->thumbs = 2;
    t->vthumb = 1.0;
    // Doubles just below 1.0 are 2^-53 apart; call that u. The value is 1 - 5u. Adding 2 rounds to
    // 3 - 4u, and adding 2 again falls halfway and rounds to the even value 5, so the sum is 7.
    // Adding 4 at once would round to 5 - 8u, and the final 2 would give just under 7, which
    // truncates to 6.
    for (int i = 0; i < 5; ++i) {
        t->vthumb = std::nextafter(t->vthumb, 0.0);
    }
    drawn(h);
    std::string column;
    for (int row = 5; row <= 8; ++row) {
        column += screen_text(row, 14, 14);
    }
    EXPECT_EQ(column, "▲░▓▼") << "trunc(1 x vthumb + 2 + 2 + 2.0) = 7";
}

// Bit 1 stands for the horizontal bar and bit 2 for the vertical one, in both fields. A bar
// without its thumb keeps its arrows but shows the plain line between them, and a thumb without
// its bar draws nothing. A tile name takes the place of the horizontal track and thumb, leaving
// only the arrows.
TEST_F(frame, bars_follow_the_settings_and_only_a_full_box_has_them) {
    struct bar_case {
        int border;
        std::uint8_t bars, thumbs;
        const char* name;
        const char* right_column;
        const char* bottom_row;
    };
    const bar_case cases[] = {
        {5, 1, 1, nullptr, "╗║║║║║╝", "╚◄▓░░░░░░░►╝"}, {5, 2, 2, nullptr, "╗▲▓░░▼╝", "╚══════════╝"},
        {5, 3, 0, nullptr, "╗▲║║║▼╝", "╚◄════════►╝"}, {5, 0, 3, nullptr, "╗║║║║║╝", "╚══════════╝"},
        {5, 3, 3, "name", "╗▲▓░░▼╝", "╚◄═ name ═►╝"},  {6, 3, 3, nullptr, ".......", "............"},
    };
    for (const bar_case& c : cases) {
        std::uint16_t h = window(c.border, 5);
        tile_rec* t = wdw[h]->tile[0];
        t->scroll_bars = c.bars;
        t->thumbs = c.thumbs;
        t->name = c.name;
        drawn(h);
        std::string column;
        for (int row = 2; row <= 8; ++row) {
            column += screen_text(row, 14, 14);
        }
        EXPECT_EQ(column, c.right_column)
            << "border " << c.border << " bars " << int{c.bars} << " thumbs " << int{c.thumbs};
        EXPECT_EQ(screen_text(8, 3, 14), c.bottom_row) << "border " << c.border << " bars " << int{c.bars};
        wn_delw(h);
        wn_redraw();
    }
}

TEST_F(frame, each_tile_has_bars_beside_and_below_it) {
    std::uint16_t h = window(5, 7);
    // Seven rows split at 3 give 3 rows, the divider and 3 rows. The upper tile's horizontal bar
    // therefore lies on the divider, between its two junctions.
    std::uint8_t low = split(h, 3, nullptr, "low");
    for (std::uint8_t t : {std::uint8_t{0}, low}) {
        wdw[h]->tile[t]->scroll_bars = 3;
        wdw[h]->tile[t]->thumbs = 3;
    }
    wdw[h]->tile[0]->vthumb = 1.0; // a one-cell track: the thumb sits on it at any fraction
    EXPECT_EQ(drawn(h),
              "╔══════════╗\n"
              "║          ▲\n"
              "║          ▓\n"
              "║          ▼\n"
              "╠◄▓░░░░░░░►╣\n"
              "║          ▲\n"
              "║          ▓\n"
              "║          ▼\n"
              "╚◄═ low ══►╝\n");
}

TEST_F(frame, a_frameless_window_draws_no_frame_and_shows_its_ring) {
    std::uint16_t h = create(3, 2, 4, 2, 0);
    wdw[h]->hidden = 0;
    EXPECT_EQ(wn_drawframe(h), -100);
    // Without a frame the ring shows tile content too, so the 4 x 2 interior becomes 6 x 4 visible
    // cells. Each row gets its own letter, which would reveal a shifted or missing row.
    for (int row = 1; row <= 4; ++row) {
        vs_puts(h, 0, 1, static_cast<std::int16_t>(row), 6, 7, 0,
                std::string(6, static_cast<char>('a' + row - 1)).c_str());
    }
    EXPECT_EQ(drawn(h), "aaaaaa\nbbbbbb\ncccccc\ndddddd\n");
}

TEST_F(frame, frameless_tiles_share_the_ring_rows) {
    std::uint16_t h = create(3, 2, 4, 3, 0);
    wdw[h]->hidden = 0;
    // The names are set to prove that a frameless window shows neither of them. Split at 1, each
    // tile has one row of its own; the upper one also takes the ring row above and the divider
    // row, the lower one the ring row below.
    std::uint8_t low = split(h, 1, "never", "shown");
    for (std::uint8_t t : {std::uint8_t{0}, low}) {
        for (int row = 1; row <= 3; ++row) {
            vs_puts(h, t, 1, static_cast<std::int16_t>(row), 6, 7, 0,
                    std::string(6, static_cast<char>((t == 0 ? 'a' : 'p') + row - 1)).c_str());
        }
    }
    EXPECT_EQ(drawn(h), "aaaaaa\nbbbbbb\ncccccc\npppppp\nqqqqqq\n")
        << "three rows for the top tile, two for the one below";
}

} // namespace
