/*
 * Tests what a window's frame shows (box characters, names, scroll bars, thumbs) and how thumbs
 * and view position are turned into each other. Each test makes a window, opens it, calls the
 * library and then reads both the fake screen and the fields behind wdw[h]. A thumb is a fraction
 * from 0.0 to 1.0 kept in the tile: wn_setthumbs derives it from a track cell, wn_sync_tw_to_vs
 * from the view, and wn_sync_vs_to_tw moves the view to match it.
 */
#include "stacking_fixture.h"

#include <cmath>

namespace {

using borders = stacking_fixture;

TEST_F(borders, ChangingTheBoxCharacters) {
    std::uint16_t h = make(5, 3, 2, 6, 'w');
    wn_openw(h);
    // A null set is refused with -4 and the window keeps the box it had, on screen as well as in
    // its record.
    EXPECT_EQ(wn_chgbord(h, nullptr), -4);
    EXPECT_EQ(wdw[h]->boxchars, ascii_box);
    EXPECT_EQ(text(3, 5, 12), "+------+");
    ASSERT_EQ(wn_chgbord(h, box_sets[1]), 0);
    EXPECT_EQ(wdw[h]->boxchars, box_sets[1]);
    // The frame lies outside the interior: 2 rows by 6 columns at column 5, row 3 put the last
    // corner at column 5 + 6 + 1 = 12, row 3 + 2 + 1 = 6.
    EXPECT_EQ(fake_cell_char(5, 3), 0xDA);
    EXPECT_EQ(fake_cell_char(12, 6), 0xD9);
    EXPECT_EQ(fake_cell_char(5, 4), 0xB3);
    EXPECT_EQ(wn_chgbord(NO_WINDOW, box_sets[1]), -1);
}

TEST_F(borders, NamesAreShownAndRemoved) {
    std::uint16_t h = make(5, 3, 2, 12, 'w');
    wn_openw(h);
    ASSERT_EQ(wn_namew(h, "Top"), 0);
    EXPECT_EQ(text(3, 5, 18), "+ Top -------+");
    ASSERT_EQ(wn_namet(h, 0, "Low"), 0);
    // Writing the field draws nothing, so the name is given again to show it at the right end of
    // the bottom border.
    wdw[h]->tile[0]->name_align = 2;
    wn_namet(h, 0, "Low");
    EXPECT_EQ(text(6, 5, 18), "+------- Low +");
    ASSERT_EQ(wn_namew(h, nullptr), 0);
    EXPECT_EQ(text(3, 5, 18), "+------------+");
    EXPECT_EQ(wn_namew(NO_WINDOW, "x"), -1);
    EXPECT_EQ(wn_namet(h, 5, "x"), -2);
    EXPECT_EQ(wn_namet(NO_WINDOW, 0, "x"), -1);
}

TEST_F(borders, ScrollBarsComeAndGo) {
    std::uint16_t h = make(5, 3, 5, 12, 0, 5, 50, 60);
    wn_openw(h);
    EXPECT_EQ(text(4, 18, 18), "|");
    ASSERT_EQ(wn_togscroll(h, 0, 3), 0);
    EXPECT_EQ(wdw[h]->tile[0]->scroll_bars, 3);
    EXPECT_EQ(text(4, 18, 18), "^");
    EXPECT_EQ(text(8, 18, 18), "v");
    // The arrows take the two end cells of the 12-column border, which leaves 10 track cells for
    // the thumb.
    EXPECT_EQ(text(9, 5, 18), "+<---------->+");
    ASSERT_EQ(wn_togthumb(h, 0, 3), 0);
    EXPECT_EQ(text(9, 5, 18), "+<#:::::::::>+");
    EXPECT_EQ(text(5, 18, 18), "#");
    EXPECT_EQ(text(6, 18, 18), ":");
    ASSERT_EQ(wn_togscroll(h, 0, 0), 0);
    EXPECT_EQ(text(9, 5, 18), "+------------+");
    EXPECT_EQ(wn_togscroll(h, 1, 3), -2);
    EXPECT_EQ(wn_togthumb(NO_WINDOW, 0, 3), -1);
}

// On the active window only the scroll bars are redrawn; on another the whole window is.
TEST_F(borders, ThumbsAreRedrawnInPlaceOnlyOnTheActiveWindow) {
    // Opened first, so h, opened after it, is the active window.
    std::uint16_t other = make(40, 3, 5, 12, 0, 5, 50, 60);
    std::uint16_t h = make(5, 3, 5, 12, 0, 5, 50, 60);
    for (std::uint16_t w : {other, h}) {
        wdw[w]->tile[0]->scroll_bars = 3;
        wdw[w]->tile[0]->thumbs = 3;
        wn_openw(w);
    }
    // A mark in the interior that a repaint of the whole window would wipe out.
    scribble(7, 5);
    // With 5 rows the last track offset is 5 - 3 = 2, so the thumb moves from row 5 to row 5 + 2 =
    // 7.
    wdw[h]->tile[0]->vthumb = 1.0;
    ASSERT_EQ(wn_togthumb(h, 0, 3), 0);
    EXPECT_EQ(text(7, 18, 18), "#");
    EXPECT_EQ(text(5, 18, 18), ":");
    EXPECT_EQ(fake_cell_char(7, 5), '@') << "the interior was not repainted";

    scribble(42, 5);
    wdw[other]->tile[0]->vthumb = 1.0;
    ASSERT_EQ(wn_togthumb(other, 0, 3), 0);
    EXPECT_EQ(text(7, 53, 53), "#");
    // Column 42, row 5 is the second column and second row of the interior, hence pattern(2, 2).
    EXPECT_EQ(text(5, 42, 42), std::string(1, pattern(2, 2))) << "the whole window was repainted";
}

// Drawing the bars in place paints tracks but does not take them away: thumbs switched
// off on the active window give the frame back its border.
TEST_F(borders, ThumbsSwitchedOffOnTheActiveWindow) {
    std::uint16_t h = make(5, 3, 5, 12, 0, 5, 50, 60);
    wdw[h]->tile[0]->scroll_bars = 3;
    wdw[h]->tile[0]->thumbs = 3;
    wn_openw(h);
    EXPECT_EQ(text(5, 18, 18), "#");
    // Bit 1 stands for the horizontal thumb and bit 2 for the vertical one, so 1 drops only the
    // vertical.
    ASSERT_EQ(wn_togthumb(h, 0, 1), 0);
    EXPECT_EQ(text(5, 18, 18), "|");
    EXPECT_EQ(text(6, 18, 18), "|");
    EXPECT_EQ(text(9, 5, 18), "+<#:::::::::>+");
    ASSERT_EQ(wn_togthumb(h, 0, 0), 0);
    EXPECT_EQ(text(9, 5, 18), "+<---------->+");
}

TEST_F(borders, ThumbsFollowTheView) {
    struct view_case {
        const char* name;
        std::int16_t virtual_rows, virtual_columns, x, y;
        double hthumb, vthumb;
    };
    // A 10-row, 20-column window.
    const view_case cases[] = {
        {"at the start", 50, 60, 1, 1, 0.0, 0.0},
        {"at the end", 50, 60, 41, 41, 1.0, 1.0},
        {"half way", 50, 60, 21, 21, 0.5, 0.5},
        {"no wider and no taller", 10, 20, 1, 1, 0.0, 0.0},
    };
    for (const view_case& test : cases) {
        std::uint16_t h = make(5, 3, 10, 20, 0, 5, test.virtual_rows, test.virtual_columns);
        wn_openw(h);
        wn_locatevs(h, 0, test.x, test.y);
        // The fraction is the distance scrolled over the distance that can be scrolled: at column
        // 21 of 60 with 20 shown, (21 - 1) / (60 - 20) = 0.5. Where everything fits that distance
        // is zero, and the thumb must be 0.0.
        ASSERT_EQ(wn_sync_tw_to_vs(h, 0), 0) << test.name;
        EXPECT_DOUBLE_EQ(wdw[h]->tile[0]->hthumb, test.hthumb) << test.name;
        EXPECT_DOUBLE_EQ(wdw[h]->tile[0]->vthumb, test.vthumb) << test.name;
        wn_delw(h);
    }
}

TEST_F(borders, ThumbsFromTrackCells) {
    struct track_case {
        const char* name;
        std::int16_t columns, h, v;
        double hthumb, vthumb; // starting from 0.25 each
    };
    // The tile has 11 rows: the vertical track offsets run 0 to 8.
    const track_case cases[] = {
        {"the last cell", 20, 17, 8, 1.0, 1.0},
        {"beyond the last cell", 20, 40, 30, 1.0, 1.0},
        {"the first cell", 20, 0, 0, 0.0, 0.0},
        {"the middle", 20, 17, 4, 1.0, 0.5},
        {"a negative offset leaves its thumb", 20, -1, 2, 0.25, 0.25},
        {"both negative", 20, -1, -1, 0.25, 0.25},
        {"a window of 3 columns", 3, 1, -1, 0.25, 0.25},
    };
    for (const track_case& test : cases) {
        std::uint16_t h = make(5, 3, 11, test.columns, 0, 5, 50, 60);
        wn_openw(h);
        wdw[h]->tile[0]->hthumb = wdw[h]->tile[0]->vthumb = 0.25;
        // The last track offset is the tile's size less 3, and larger offsets are held to it: 17
        // for 20 columns, 8 for 11 rows, so row offset 4 gives 4 / 8 = 0.5. With 3 columns the
        // last offset is 0, which gives nothing to divide by, and the thumb stays as it was.
        ASSERT_EQ(wn_setthumbs(h, 0, test.h, test.v), 0) << test.name;
        EXPECT_DOUBLE_EQ(wdw[h]->tile[0]->hthumb, test.hthumb) << test.name;
        EXPECT_DOUBLE_EQ(wdw[h]->tile[0]->vthumb, test.vthumb) << test.name;
        wn_delw(h);
    }
}

TEST_F(borders, TheViewFollowsTheThumbs) {
    std::uint16_t h = make(2, 2, 20, 30, 0, 5, 100, 90);
    wdw[h]->tile[0]->scroll_bars = wdw[h]->tile[0]->thumbs = 3;
    wn_openw(h);
    wdw[h]->tile[0]->vthumb = 0.5;
    // Offset 27 is the last cell of a 30-column track (30 - 3), and -1 keeps the vertical 0.5 set
    // above.
    ASSERT_EQ(wn_setthumbs(h, 0, 27, -1), 0);
    EXPECT_DOUBLE_EQ(wdw[h]->tile[0]->hthumb, 1.0);
    EXPECT_EQ(wn_sync_vs_to_tw(h, 0), 0);
    // The view starts at 1 + 0.5 x (100 - 20) = 41 down and 1 + 1.0 x (90 - 30) = 61 across.
    EXPECT_EQ(wdw[h]->tile[0]->virtual_y, 41);
    EXPECT_EQ(wdw[h]->tile[0]->virtual_x, 61);
    EXPECT_EQ(text(3, 3, 32), pattern_run(61, 41, 30));
    // The drawn thumbs: row 2 + 2 + trunc(0.5 x 17), column 2 + 2 + trunc(1.0 x 27).
    EXPECT_EQ(text(12, 33, 33), "#");
    EXPECT_EQ(text(23, 31, 31), "#");
    EXPECT_EQ(wn_sync_vs_to_tw(NO_WINDOW, 0), -1);
}

} // namespace
