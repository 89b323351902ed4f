/*
 * Checks which part of which window, if any, lies under a screen cell. Tables of cells go through
 * expect_hits, which calls wn_whereon for each one and compares the region code, window, tile and
 * coordinates. The framed tests share one window of two tiles and write names, scroll bars or
 * thumbs straight into its records, so their expected regions follow from the geometry. One test
 * instead scans the emulated screen and asks for the cells where thumbs were really drawn. The
 * last tests cover frameless and overlapping windows, and the simpler lookups wn_whichtile and
 * wn_whichw.
 */
#include "stacking_fixture.h"

#include <cmath>

namespace {

using hit_testing = stacking_fixture;

// One screen cell, counted from 1, and what must be found there. A row of a table may leave out x
// and y; they are compared only when the expected code is ON_INTERIOR.
struct hit_case {
    const char* name;
    int column, row;
    std::int16_t code;
    std::uint8_t tile;
    std::uint16_t x = 0, y = 0; // the virtual cell, for code 17
};

// The window found must be `h`, and for code 17 the cell must be turned into (x, y).
void expect_hits(std::uint16_t h, const char* config, const std::vector<hit_case>& cases) {
    for (const hit_case& test : cases) {
        // x and y carry the screen cell in and may carry a virtual cell out, so each case needs
        // fresh copies. 999 and 99 are start values no case expects: a window or tile that is left
        // unset fails the comparison.
        std::uint16_t window = 999, x = static_cast<std::uint16_t>(test.column);
        std::uint16_t y = static_cast<std::uint16_t>(test.row);
        std::uint8_t tile = 99;
        std::int16_t code = wn_whereon(&window, &tile, &x, &y);
        EXPECT_EQ(code, test.code) << config << ": " << test.name;
        EXPECT_EQ(window, h) << config << ": " << test.name;
        EXPECT_EQ(tile, test.tile) << config << ": " << test.name;
        // Inside a tile the position is translated to the virtual screen; on a frame part it must
        // come back as it went in, so that a caller can go on using it as a screen position.
        if (test.code == ON_INTERIOR) {
            EXPECT_EQ(x, test.x) << config << ": " << test.name;
            EXPECT_EQ(y, test.y) << config << ": " << test.name;
        } else {
            EXPECT_EQ(x, test.column) << config << ": " << test.name << " keeps its column";
            EXPECT_EQ(y, test.row) << config << ": " << test.name << " keeps its row";
        }
    }
}

// A framed window at (10, 3) of 30 columns and 12 rows: tile 0 has rows 4 to 9 and its
// divider on row 10, tile 1 has rows 11 to 15 and the bottom frame row 16. Right frame
// column 41.
class framed_window : public stacking_fixture {
protected:
    std::uint16_t h = 0;

    // The base SetUp has to run first, because it resets the library that make then uses. Tile 1
    // must exist as a copy before it can be opened below tile 0.
    void SetUp() override {
        stacking_fixture::SetUp();
        h = make(10, 3, 12, 30, 0, 5, 60, 80, "Window");
        ASSERT_EQ(wn_copyt(h, 0, h), 1);
        // Of the 12 rows tile 1 gets 5 and the divider takes one, which leaves 12 - 5 - 1 = 6 for
        // tile 0.
        ASSERT_EQ(wn_openabst(h, 1, 5), 0);
        // The lower view starts at virtual cell (3, 4) while the upper one starts at (1, 1), so an
        // answer computed with the wrong tile's origin shows up. Screen cell (40, 15) is 29
        // columns and 4 rows into tile 1 and must give (32, 8).
        wn_locatevs(h, 1, 3, 4);
        wn_openw(h);
    }

    // Changes the record only and draws nothing. In both masks bit 1 stands for horizontal and bit
    // 2 for vertical, so 3 means both. The name is kept as a pointer and not copied, so it has to
    // outlive the window; literals do. It is centred by alignment 1.
    void set(std::uint8_t t, std::uint8_t scroll_bars, std::uint8_t thumbs, const char* name = nullptr) {
        tile_rec* tile = wdw[h]->tile[t];
        tile->scroll_bars = scroll_bars;
        tile->thumbs = thumbs;
        tile->name = name;
        tile->name_align = 1;
    }
};

TEST_F(framed_window, EveryRegionWithScrollBarsThumbsAndNames) {
    set(0, 3, 3);
    set(1, 3, 3, "Tile");
    // On row 10 the arrows stand at columns 11 and 40, so the track is columns 12 to 39, and 0.5
    // is expected at column 25, the 14th of its 28 cells.
    wdw[h]->tile[0]->hthumb = 0.5;
    // The same fraction puts this thumb on column 25 too, which is the second letter of the
    // centred name on columns 24 to 27. The overlap is wanted, to see which of the two is
    // reported.
    wdw[h]->tile[1]->hthumb = 0.5;
    // The lower tile has its arrows on rows 11 and 15, so the track is rows 12 to 14 and the end
    // of the range is row 14.
    wdw[h]->tile[1]->vthumb = 1.0;
    expect_hits(h, "bars, thumbs and names",
                {
                    {"top-left corner", 10, 3, ON_TOP_LEFT, 0},
                    {"top-right corner", 41, 3, ON_TOP_RIGHT, 0},
                    {"bottom-right corner", 41, 16, ON_BOTTOM_RIGHT, 1},
                    {"bottom-left corner", 10, 16, ON_BOTTOM_LEFT, 1},
                    {"up arrow", 41, 4, ON_UP_ARROW, 0},
                    {"down arrow", 41, 9, ON_DOWN_ARROW, 0},
                    {"left arrow", 11, 10, ON_LEFT_ARROW, 0},
                    {"right arrow", 40, 10, ON_RIGHT_ARROW, 0},
                    {"vertical thumb at 0.0", 41, 5, ON_VTHUMB, 0},
                    {"horizontal thumb at 0.5", 25, 10, ON_HTHUMB, 0},
                    {"first letter of the window's name", 12, 3, ON_WINDOW_NAME, 0},
                    {"last letter of the window's name", 17, 3, ON_WINDOW_NAME, 0},
                    {"the name's left delimiter", 11, 3, ON_TOP_BORDER, 0},
                    {"top border after the name", 18, 3, ON_TOP_BORDER, 0},
                    {"first letter of the tile's name", 24, 16, ON_TILE_NAME, 1},
                    {"last letter of the tile's name", 27, 16, ON_TILE_NAME, 1},
                    // Not drawn under a name, but the thumb still wins over it.
                    {"the named tile's thumb cell", 25, 16, ON_HTHUMB, 1},
                    {"left border", 10, 5, ON_LEFT_BORDER, 0},
                    {"left end of a divider", 10, 10, ON_DIVIDER_LEFT, 0},
                    {"right end of a divider", 41, 10, ON_DIVIDER_RIGHT, 0},
                    {"divider track", 30, 10, ON_DIVIDER, 0},
                    {"bottom row beside the name", 30, 16, ON_DIVIDER, 1},
                    {"vertical track", 41, 7, ON_RIGHT_BORDER, 0},
                    {"lower tile's up arrow", 41, 11, ON_UP_ARROW, 1},
                    {"lower tile's down arrow", 41, 15, ON_DOWN_ARROW, 1},
                    {"lower tile's thumb at 1.0", 41, 14, ON_VTHUMB, 1},
                    {"lower tile's track", 41, 12, ON_RIGHT_BORDER, 1},
                    {"lower tile's left border", 10, 12, ON_LEFT_BORDER, 1},
                    {"lower tile's left arrow", 11, 16, ON_LEFT_ARROW, 1},
                    {"first cell inside", 11, 4, ON_INTERIOR, 0, 1, 1},
                    {"last cell of the upper tile", 40, 9, ON_INTERIOR, 0, 30, 6},
                    {"last cell of the lower tile", 40, 15, ON_INTERIOR, 1, 32, 8},
                    {"first cell of the lower tile", 11, 11, ON_INTERIOR, 1, 3, 4},
                });
}

TEST_F(framed_window, EveryRegionWithoutScrollBarsOrNames) {
    // Bars and thumbs are still off, as make left them; with the name gone too, the same cells
    // must fall back to plain border and divider.
    wdw[h]->name = nullptr;
    expect_hits(h, "plain frame",
                {
                    {"top-left corner", 10, 3, ON_TOP_LEFT, 0},
                    {"where the up arrow would be", 41, 4, ON_RIGHT_BORDER, 0},
                    {"where the down arrow would be", 41, 9, ON_RIGHT_BORDER, 0},
                    {"where the left arrow would be", 11, 10, ON_DIVIDER, 0},
                    {"where the right arrow would be", 40, 10, ON_DIVIDER, 0},
                    {"where a thumb would be", 41, 5, ON_RIGHT_BORDER, 0},
                    {"top row with no name", 12, 3, ON_TOP_BORDER, 0},
                    {"bottom row with no name", 24, 16, ON_DIVIDER, 1},
                    {"bottom-right corner", 41, 16, ON_BOTTOM_RIGHT, 1},
                    {"divider ends", 41, 10, ON_DIVIDER_RIGHT, 0},
                });
}

// A thumb counts only when its own bit is set in both masks. Each step changes one tile's masks or
// height and asks again for the cells where a thumb or arrow could be.
TEST_F(framed_window, ThumbsAreHitOnlyWithTheirBars) {
    set(0, 0, 3);
    expect_hits(h, "thumbs without bars",
                {
                    {"vertical thumb", 41, 5, ON_RIGHT_BORDER, 0},
                    {"horizontal thumb", 12, 10, ON_DIVIDER, 0},
                });
    set(0, 3, 1);
    expect_hits(h, "both bars, horizontal thumb",
                {
                    {"horizontal thumb", 12, 10, ON_HTHUMB, 0},
                    {"the vertical thumb's cell", 41, 5, ON_RIGHT_BORDER, 0},
                    {"up arrow", 41, 4, ON_UP_ARROW, 0},
                });
    // A one-row tile has no track: its thumb cell would be the end of its divider.
    ASSERT_EQ(wn_sizet(h, 0, 0, -5), 0);
    set(0, 3, 3);
    // Tile 0 now has row 4 alone, where both arrows would fall; the up arrow is expected. The
    // first thumb cell, one row further down, is already the divider on row 5.
    expect_hits(h, "one-row tile",
                {
                    {"its row", 41, 4, ON_UP_ARROW, 0},
                    {"the end of its divider", 41, 5, ON_DIVIDER_RIGHT, 0},
                });
    // Back to 6 rows, so that row 5 lies in the track again and can hold the vertical thumb.
    ASSERT_EQ(wn_sizet(h, 0, 0, 5), 0);
    set(0, 2, 3);
    expect_hits(h, "vertical bar only",
                {
                    {"vertical thumb", 41, 5, ON_VTHUMB, 0},
                    {"where the left arrow would be", 11, 10, ON_DIVIDER, 0},
                    {"horizontal thumb", 12, 10, ON_DIVIDER, 0},
                });
}

// The thumb cells are the cells where the thumbs are drawn, also for fractions a few
// steps below a cell boundary, where the drawing's rounding decides the cell.
TEST_F(framed_window, ThumbsAreHitWhereTheyAreDrawn) {
    set(1, 3, 3);
    std::vector<double> fractions = {0.0, 0.5, 1.0 / 3, 2.0 / 3, 1.0};
    // Adds the ten doubles directly below 1.0, each one step under the one before, to the five
    // fixed fractions.
    for (double f = 1.0; fractions.size() < 15;) {
        f = std::nextafter(f, 0.0);
        fractions.push_back(f);
    }
    // Two heights give vertical tracks of different length: with 5 rows there are 3 cells between
    // the arrows. Growing tile 0 by one row leaves tile 1 with 4 rows and 2 track cells.
    for (int lower_rows : {5, 4}) {
        if (lower_rows == 4) {
            ASSERT_EQ(wn_sizet(h, 0, 0, 1), 0);
        }
        for (double f : fractions) {
            tile_rec* t = wdw[h]->tile[1];
            t->vthumb = t->hthumb = f;
            ASSERT_EQ(wn_togthumb(h, 1, 3), 0);
            // This is the divider row above tile 1: 3 + 7 = 10 at first, so the scan covers rows
            // 11 to 15. It is worked out anew because the resize moves the tile down.
            int top = 3 + t->offset_y, drawn = 0;
            for (int row = top + 1; row <= top + t->rows; ++row) {
                if (fake_cell_char(41, row) == 0xB2) {
                    expect_hits(h, "vertical", {{"the drawn thumb", 41, row, ON_VTHUMB, 1}});
                    ++drawn;
                }
            }
            for (int column = 11; column <= 40; ++column) {
                if (fake_cell_char(column, 16) == 0xB2) {
                    expect_hits(h, "horizontal", {{"the drawn thumb", column, 16, ON_HTHUMB, 1}});
                    ++drawn;
                }
            }
            // Without this count a thumb that was never drawn would pass unnoticed, since only
            // drawn cells are asked for. One vertical and one horizontal thumb make 2.
            EXPECT_EQ(drawn, 2) << "fraction " << f;
        }
    }
}

TEST_F(framed_window, NamesFollowTheirAlignment) {
    // A 10-letter name centred in 30 columns from column 5 covers columns 16 to 25.
    wn_locatew(h, 5, 3);
    wdw[h]->name = "0123456789";
    wdw[h]->name_align = 1;
    expect_hits(h, "centred",
                {
                    {"before the name", 15, 3, ON_TOP_BORDER, 0},
                    {"first letter", 16, 3, ON_WINDOW_NAME, 0},
                    {"last letter", 25, 3, ON_WINDOW_NAME, 0},
                    {"after the name", 26, 3, ON_TOP_BORDER, 0},
                });
    wdw[h]->name_align = 2;
    // Right alignment still leaves column 35, the last one inside the frame, to the delimiter, so
    // the ten letters end at 34 and start at 25.
    expect_hits(h, "right", {{"first letter", 25, 3, ON_WINDOW_NAME, 0}, {"last letter", 34, 3, ON_WINDOW_NAME, 0}});
    // A name longer than the frame row is cut to columns - 2 letters.
    wdw[h]->name = "a name of more than thirty letters";
    wdw[h]->name_align = 0;
    // The text has 34 letters, but 30 columns less two delimiters leave room for 28, on columns 7
    // to 34.
    expect_hits(h, "long", {{"last letter", 34, 3, ON_WINDOW_NAME, 0}, {"delimiter", 35, 3, ON_TOP_BORDER, 0}});
}

// A frameless window's tiles cover the frame ring: no cell is a frame part.
TEST_F(hit_testing, FramelessTilesCoverTheRing) {
    std::uint16_t h = make(50, 5, 4, 10, 0, 0, 30, 30, "name");
    ASSERT_EQ(wn_copyt(h, 0, h), 1);
    ASSERT_EQ(wn_openabst(h, 1, 2), 0); // tile 0: 1 row (rows 5 to 7), tile 1: 2 rows (8 to 10)
    wn_locatevs(h, 1, 4, 6);
    wn_openw(h);
    // The view starts on the ring itself, so column 50 is virtual column 1 and column 61 is 61 -
    // 50 + 1 = 12. In the lower tile (61, 10) is 11 columns and 2 rows from the origin (4, 6),
    // which gives (15, 8).
    expect_hits(h, "frameless",
                {
                    {"top-left of the ring", 50, 5, ON_INTERIOR, 0, 1, 1},
                    {"top-right of the ring", 61, 5, ON_INTERIOR, 0, 12, 1},
                    {"the upper tile's divider row", 55, 7, ON_INTERIOR, 0, 6, 3},
                    {"first row of the lower tile", 50, 8, ON_INTERIOR, 1, 4, 6},
                    {"bottom-right of the ring", 61, 10, ON_INTERIOR, 1, 15, 8},
                });
    // The screen must show the same mapping: 12 letters per row, two more than the window's 10
    // columns.
    EXPECT_EQ(text(5, 50, 61), pattern_run(1, 1, 12));
    EXPECT_EQ(text(8, 50, 61), pattern_run(4, 6, 12));
}

TEST_F(hit_testing, WhichWindowIsFound) {
    std::uint16_t bottom = make(20, 5, 5, 10, 'b');
    std::uint16_t top = make(25, 7, 5, 10, 't');
    std::uint16_t hidden = make(60, 15, 3, 10, 'h');
    wn_openw(hidden);
    wn_openw(bottom);
    wn_openw(top);
    wn_hidew(hidden);
    // The active window lies under another in the list, and is drawn on top of it.
    wn_hidew(top);
    // The second call shows the window again. It returns to the end of the list but does not
    // become active, which is the state this test needs.
    wn_hidew(top);
    ASSERT_EQ(active_wdw, bottom);
    ASSERT_EQ(last_wdw, top);
    // Cell (26, 8) is also the first inner cell of the other window, which would give (1, 1). From
    // the frame corner (20, 5) it is (6, 3).
    expect_hits(bottom, "active under another", {{"a cell of both", 26, 8, ON_INTERIOR, 0, 6, 3}});
    expect_hits(top, "the other", {{"a cell of its own", 34, 12, ON_INTERIOR, 0, 9, 5}});

    std::uint16_t window = 999, x = 65, y = 16;
    std::uint8_t tile = 99;
    EXPECT_EQ(wn_whereon(&window, &tile, &x, &y), ON_NOTHING) << "a hidden window is not found";
    EXPECT_EQ(window, 999);
    EXPECT_EQ(tile, 99);
    EXPECT_EQ(x, 65);
    // Unless it is the active window, as the only window is after hiding it.
    active_wdw = hidden;
    expect_hits(hidden, "hidden but active", {{"inside", 65, 16, ON_INTERIOR, 0, 5, 1}});
}

TEST_F(hit_testing, TheTileOfARow) {
    std::uint16_t h = make(10, 3, 12, 30, 'w', 5, 60, 80);
    ASSERT_EQ(wn_copyt(h, 0, h), 1);
    ASSERT_EQ(wn_openabst(h, 1, 5), 0);
    std::uint8_t tile = 99;
    EXPECT_EQ(wn_whichtile(h, &tile, 5, 4), -100);
    EXPECT_EQ(tile, 99) << "a column outside the window leaves the tile unset";
    // The divider on row 10 belongs to the tile above it. Rows are not limited to the window as
    // columns are: row 24 lies below the bottom frame on row 16 and still gives the last tile.
    const std::pair<int, std::uint8_t> rows[] = {{3, 0}, {9, 0}, {10, 0}, {11, 1}, {16, 1}, {24, 1}};
    for (auto [row, expected] : rows) {
        EXPECT_EQ(wn_whichtile(h, &tile, 20, static_cast<std::int16_t>(row)), 0) << row;
        EXPECT_EQ(tile, expected) << "row " << row;
    }
    EXPECT_EQ(wn_whichtile(NO_WINDOW, &tile, 20, 4), -1);
    std::uint16_t found = 999;
    EXPECT_EQ(wn_whichw(20, 4, &found), 0) << "a window never opened is in no list";
    wn_openw(h);
    EXPECT_EQ(wn_whichw(20, 4, &found), 1);
    EXPECT_EQ(found, h);
}

} // namespace
