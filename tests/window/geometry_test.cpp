#include "stacking_fixture.h"

namespace {

using geometry = stacking_fixture;

TEST_F(geometry, MovingStopsAtTheScreenEdges) {
    struct move_case {
        const char* name;
        std::int16_t dx, dy;
        std::int16_t x, y, result;
    };
    const move_case cases[] = {
        {"within the screen", 5, 2, 55, 7, 0},
        {"past the right edge", 20, 0, 59, 5, -101},
        {"past the left edge", -60, 0, 1, 5, -101},
        {"far past the left edge", -200, 0, 1, 5, -101},
        {"past the top", 0, -10, 50, 1, -101},
        {"past the bottom", 0, 30, 50, 21, -101},
        {"to the bottom-right corner", 100, 100, 59, 21, -101},
        {"as far as a 16-bit change goes", 32767, -32768, 59, 1, -101},
    };
    for (const move_case& test : cases) {
        std::uint16_t h = make(50, 5, 3, 20, 'w');
        wn_openw(h);
        EXPECT_EQ(wn_movew(h, test.dx, test.dy), test.result) << test.name;
        EXPECT_EQ(wdw[h]->physical_x, test.x) << test.name;
        EXPECT_EQ(wdw[h]->physical_y, test.y) << test.name;
        wn_delw(h);
    }
}

TEST_F(geometry, NoMoveIsNoWorkWhateverTheHandle) {
    EXPECT_EQ(wn_movew(NO_WINDOW, 0, 0), 0);
    EXPECT_EQ(wn_movew(7, 0, 0), 0);
    EXPECT_EQ(wn_movew(7, 1, 0), -1);
    std::uint16_t h = make(10, 5, 3, 20, 'w');
    wn_openw(h);
    scribble(12, 6);
    EXPECT_EQ(wn_locatew(h, 10, 5), 0);
    EXPECT_EQ(fake_cell_char(12, 6), '@') << "nothing was repainted";
    EXPECT_EQ(wn_locatew(h, 30, 12), 0);
    EXPECT_EQ(wdw[h]->physical_x, 30);
    EXPECT_EQ(wdw[h]->physical_y, 12);
    EXPECT_EQ(wn_locatew(h, -5, 40), -101);
    EXPECT_EQ(wdw[h]->physical_x, 1);
    EXPECT_EQ(wdw[h]->physical_y, 21);
    EXPECT_EQ(wn_locatew(NO_WINDOW, 1, 1), -1);
}

// What a moved window uncovers is repainted from the windows and background beneath,
// by the quick path of the active window under DMA and by the full repaint otherwise.
TEST_F(geometry, MovingRepaintsWhatTheWindowUncovered) {
    for (std::uint8_t method : {DMA, BIOS}) {
        update_method = method;
        std::uint16_t below = make(2, 2, 4, 10, 'a');
        std::uint16_t moving = make(8, 3, 3, 6, 'm');
        std::uint16_t still = make(30, 2, 2, 4, 's');
        wn_openw(below);
        wn_openw(still);
        wn_openw(moving);
        EXPECT_EQ(text(4, 1, 16), ".|aaaaa|mmmmmm|.") << int(method);
        ASSERT_EQ(wn_movew(moving, 4, 1), 0);
        EXPECT_EQ(text(3, 1, 16), ".|aaaaaaaaaa|...") << int(method);
        EXPECT_EQ(text(4, 1, 16), ".|aaaaaaaaa+----") << int(method);
        EXPECT_EQ(text(5, 1, 20), ".|aaaaaaaaa|mmmmmm|.") << int(method);
        EXPECT_EQ(text(7, 1, 20), ".+---------|mmmmmm|.") << int(method);
        EXPECT_EQ(text(8, 1, 20), "...........+------+.") << int(method);
        EXPECT_EQ(text(3, 30, 35), "|ssss|") << int(method);
        // And back over the window beneath.
        ASSERT_EQ(wn_locatew(moving, 1, 1), 0);
        EXPECT_EQ(text(3, 1, 16), "|mmmmmm|aaaa|...") << int(method);
        EXPECT_EQ(text(7, 1, 16), ".+----------+...") << int(method);
        EXPECT_EQ(text(8, 12, 20), ".........") << int(method);
        for (std::uint16_t h : {below, moving, still}) {
            wn_delw(h);
        }
    }
}

TEST_F(geometry, SizingTheWidthAndTheLastTile) {
    std::uint16_t h = make(10, 5, 4, 3, 'w', 5, 40, 80);
    wn_openw(h);
    EXPECT_EQ(wn_sizet(h, 0, -5, 0), -101);
    EXPECT_EQ(wdw[h]->columns, 1);
    EXPECT_EQ(wn_sizet(h, 0, 9, 3), 0);
    EXPECT_EQ(wdw[h]->columns, 10);
    EXPECT_EQ(wdw[h]->rows, 7);
    EXPECT_EQ(wdw[h]->tile[0]->rows, 7);
    // The screen's bottom stops the last tile: rows 5 + 7 + 1 = 13 may grow to 25.
    EXPECT_EQ(wn_sizet(h, 0, 0, 20), -101);
    EXPECT_EQ(wdw[h]->rows, 19);
    EXPECT_EQ(wdw[h]->tile[0]->rows, 19);
    EXPECT_EQ(wn_sizet(h, 0, 70, 0), -101);
    EXPECT_EQ(wdw[h]->columns, 69);
    EXPECT_EQ(wn_sizet(h, 0, 0, 0), 0);
    EXPECT_EQ(wn_sizet(h, 3, 1, 1), -2);
    EXPECT_EQ(wn_sizet(NO_WINDOW, 0, 1, 1), -1);
}

TEST_F(geometry, SizingIsLimitedByTheVirtualScreen) {
    std::uint16_t h = make(10, 5, 4, 8, 'w', 5, 6, 12);
    wn_openw(h);
    EXPECT_EQ(wn_sizet(h, 0, 10, 10), -101);
    EXPECT_EQ(wdw[h]->columns, 12);
    EXPECT_EQ(wdw[h]->rows, 6);
}

TEST_F(geometry, SizingATileWithATileBelowMovesTheDivider) {
    std::uint16_t h = make(10, 2, 15, 20, 0, 5, 40, 40);
    wn_openw(h);
    std::uint8_t lower = static_cast<std::uint8_t>(wn_copyt(h, 0, h));
    ASSERT_EQ(wn_openabst(h, lower, 7), 0); // tile 0: 7 rows, divider, tile 1: 7 rows
    ASSERT_EQ(wdw[h]->tile[0]->rows, 7);
    EXPECT_EQ(wn_sizet(h, 0, 0, 3), 0);
    EXPECT_EQ(wdw[h]->rows, 15);
    EXPECT_EQ(wdw[h]->tile[0]->rows, 10);
    EXPECT_EQ(wdw[h]->tile[lower]->rows, 4);
    EXPECT_EQ(wdw[h]->tile[lower]->offset_y, 11);
    EXPECT_EQ(text(13, 10, 12), "<=="); // the divider's new row
    // The tile below keeps one row; the rest goes back to the resized tile.
    EXPECT_EQ(wn_sizet(h, 0, 0, 6), -101);
    EXPECT_EQ(wdw[h]->tile[0]->rows, 13);
    EXPECT_EQ(wdw[h]->tile[lower]->rows, 1);
    EXPECT_EQ(wdw[h]->tile[lower]->offset_y, 14);
    EXPECT_EQ(wdw[h]->rows, 15);
    // A closed tile is not resized.
    wn_closet(h, lower);
    EXPECT_EQ(wn_sizet(h, lower, 0, 1), -100);
}

TEST_F(geometry, ShrinkingRepaintsWhatTheWindowGaveUp) {
    std::uint16_t below = make(2, 2, 6, 20, 'a');
    std::uint16_t h = make(5, 3, 4, 10, 'w');
    wn_openw(below);
    wn_openw(h);
    ASSERT_EQ(wn_sizet(h, 0, -4, -2), 0);
    EXPECT_EQ(text(4, 1, 23), ".|aa|wwwwww|aaaaaaaaaa|");
    EXPECT_EQ(text(6, 1, 23), ".|aa+------+aaaaaaaaaa|");
    EXPECT_EQ(text(7, 1, 23), ".|aaaaaaaaaaaaaaaaaaaa|");
}

TEST_F(geometry, ScrollingStopsAtTheVirtualScreensEdges) {
    struct scroll_case {
        const char* name;
        std::int16_t start_x, start_y, dx, dy;
        std::int16_t x, y, result;
    };
    // A 5 x 10 tile over a 20 x 30 virtual screen: the view may start at column 21, row 16.
    const scroll_case cases[] = {
        {"down two rows", 1, 1, 0, 2, 1, 3, 0},
        {"up past the top", 1, 3, 0, -8, 1, 1, -101},
        {"down past the end", 1, 1, 0, 40, 1, 16, -101},
        {"right past the end", 1, 1, 100, 0, 21, 1, -101},
        {"left past the start", 4, 4, -5, -1, 1, 3, -101},
    };
    for (const scroll_case& test : cases) {
        std::uint16_t h = make(10, 5, 5, 10, 0, 5, 20, 30);
        wn_openw(h);
        ASSERT_EQ(wn_locatevs(h, 0, test.start_x, test.start_y), 0) << test.name;
        EXPECT_EQ(wn_scrollvs(h, 0, test.dx, test.dy), test.result) << test.name;
        EXPECT_EQ(wdw[h]->tile[0]->virtual_x, test.x) << test.name;
        EXPECT_EQ(wdw[h]->tile[0]->virtual_y, test.y) << test.name;
        EXPECT_EQ(text(6, 11, 20), pattern_run(test.x, test.y, 10)) << test.name;
        EXPECT_EQ(text(10, 11, 20), pattern_run(test.x, test.y + 4, 10)) << test.name;
        wn_delw(h);
    }
    EXPECT_EQ(wn_scrollvs(NO_WINDOW, 0, 1, 1), -1);
    EXPECT_EQ(wn_locatevs(NO_WINDOW, 0, 1, 1), -1);
}

TEST_F(geometry, ScrollingAPartlyCoveredTileLeavesTheCoverAlone) {
    std::uint16_t h = make(10, 5, 5, 10, 0, 5, 20, 30);
    std::uint16_t cover = make(15, 7, 1, 3, 'c');
    wn_openw(cover);
    wn_openw(h);
    wn_openw(cover);
    ASSERT_EQ(wn_scrollvs(h, 0, 2, 1), 0);
    EXPECT_EQ(text(7, 11, 20), pattern_run(3, 3, 4) + "+---+" + pattern_run(12, 3, 1));
    EXPECT_EQ(text(8, 11, 20), pattern_run(3, 4, 4) + "|ccc|" + pattern_run(12, 4, 1));
    EXPECT_EQ(text(10, 11, 20), pattern_run(3, 6, 10));
}

TEST_F(geometry, FittingFramelessTiles) {
    // A frameless top tile shows two rows more than its own: 10 rows need 12 virtual rows.
    std::uint16_t h = make(10, 5, 10, 20, 'f', 0, 11, 22);
    EXPECT_EQ(wdw[h]->tile[0]->rows, 9);
    EXPECT_EQ(wdw[h]->rows, 9);
    EXPECT_EQ(wdw[h]->columns, 20);
    // And two columns more than the interior.
    std::uint16_t narrow = make(10, 5, 5, 20, 'f', 0, 30, 15);
    EXPECT_EQ(wdw[narrow]->columns, 13);
    EXPECT_EQ(wn_fittiles(narrow, 0), 0) << "a fitted window needs nothing more";
    wdw[narrow]->tile[0]->virtual_x = 9;
    EXPECT_EQ(wn_fittiles(narrow, 0), 1);
    EXPECT_EQ(wdw[narrow]->tile[0]->virtual_x, 1);
    // A framed window shows its rows and columns as they are.
    std::uint16_t framed = make(10, 5, 10, 20, 'f', 5, 11, 22);
    EXPECT_EQ(wdw[framed]->rows, 10);
    EXPECT_EQ(wdw[framed]->columns, 20);
    // The screen check.
    wdw[framed]->physical_x = 75;
    EXPECT_EQ(wn_fitscreen(framed), 1);
    EXPECT_EQ(wdw[framed]->physical_x, 59);
    EXPECT_EQ(wn_fitscreen(framed), 0);
}

TEST_F(geometry, ACutTileGivesItsRowsToTheTileBelow) {
    std::uint16_t h = make(10, 2, 15, 20, 'f', 5, 40, 40);
    std::uint8_t lower = static_cast<std::uint8_t>(wn_copyt(h, 0, h));
    ASSERT_EQ(wn_openabst(h, lower, 7), 0);
    ASSERT_EQ(wn_locatevs(h, lower, 1, 34), 0); // its last rows at the bottom of the tile
    wdw[h]->tile[0]->virtual_rows = 5;          // as if its virtual screen were shorter
    EXPECT_EQ(wn_fittiles(h, 0), 1);
    EXPECT_EQ(wdw[h]->tile[0]->rows, 5);
    EXPECT_EQ(wdw[h]->tile[lower]->rows, 9);
    EXPECT_EQ(wdw[h]->tile[lower]->offset_y, 6);
    EXPECT_EQ(wdw[h]->rows, 15);
    EXPECT_EQ(wdw[h]->tile[lower]->virtual_y, 32) << "the grown tile's view stays inside";
    wdw[h]->tile[0]->virtual_rows = 40;
}

// Every tile spans the window's width, so widening it through a lower tile, or by
// zooming, stops at the narrowest virtual screen of the chain, upper tiles included.
TEST_F(geometry, WideningStopsAtTheNarrowestTile) {
    std::uint16_t h = make(10, 2, 15, 20, 0, 5, 40, 30);
    std::uint16_t wide = make(40, 2, 5, 20, 0, 5, 40, 60);
    std::uint8_t lower = static_cast<std::uint8_t>(wn_copyt(wide, 0, h));
    wn_delw(wide);
    ASSERT_EQ(wn_openabst(h, lower, 7), 0);
    wn_openw(h);
    EXPECT_EQ(wn_sizet(h, lower, 20, 0), -101);
    EXPECT_EQ(wdw[h]->columns, 30);
    EXPECT_EQ(text(3, 10, 41), "|" + pattern_run(1, 1, 30) + "|");
    ASSERT_EQ(wn_sizet(h, lower, -10, 0), 0);
    ASSERT_EQ(wn_zoomw(), 0);
    EXPECT_EQ(wdw[h]->columns, 30);
    EXPECT_EQ(text(2, 1, 32), "|" + pattern_run(1, 1, 30) + "|");
    ASSERT_EQ(wn_zoomw(), 0);
    EXPECT_EQ(wdw[h]->columns, 20);
}

// Zooming widens every tile: a view scrolled to the right of an upper tile moves back
// so as not to reach past its virtual screen.
TEST_F(geometry, ZoomingKeepsTheUpperViewsInside) {
    std::uint16_t h = make(10, 2, 15, 44, 0, 5, 40, 90);
    std::uint8_t lower = static_cast<std::uint8_t>(wn_copyt(h, 0, h));
    ASSERT_EQ(wn_openabst(h, lower, 7), 0);
    ASSERT_EQ(wn_locatevs(h, 0, 40, 1), 0);
    wn_openw(h);
    ASSERT_EQ(wn_zoomw(), 0);
    EXPECT_EQ(wdw[h]->tile[0]->virtual_x, 13);
    EXPECT_EQ(text(2, 2, 79), pattern_run(13, 1, 78));
    ASSERT_EQ(wn_zoomw(), 0);
}

TEST_F(geometry, ZoomingAndUnzoomingRestoreEveryField) {
    std::uint16_t below = make(2, 2, 3, 10, 'a');
    std::uint16_t h = make(10, 4, 8, 30, 0, 5, 50, 100);
    wn_openw(below);
    wn_openw(h);
    std::uint8_t lower = static_cast<std::uint8_t>(wn_copyt(h, 0, h));
    ASSERT_EQ(wn_opent(h, lower), 0);
    wn_locatevs(h, lower, 3, 4);
    window_rec window_before = *wdw[h];
    tile_rec top_before = *wdw[h]->tile[0];
    tile_rec last_before = *wdw[h]->tile[lower];

    ASSERT_EQ(wn_zoomw(), 0);
    EXPECT_EQ(zoomed, 1);
    EXPECT_EQ(wdw[h]->physical_x, 1);
    EXPECT_EQ(wdw[h]->physical_y, 1);
    EXPECT_EQ(wdw[h]->columns, 78);
    EXPECT_EQ(wdw[h]->rows, 23);
    EXPECT_EQ(wdw[h]->tile[lower]->rows, 23 - wdw[h]->tile[lower]->offset_y);
    EXPECT_EQ(wdw[h]->tile[0]->rows, top_before.rows);
    EXPECT_EQ(text(1, 1, 3), "+--");
    EXPECT_EQ(text(25, 78, 80), "--+");
    EXPECT_EQ(text(2, 2, 11), pattern_run(1, 1, 10)) << "the window covers the one below";
    // A view scrolled while zoomed is put back with the rest. Its thumbs follow it
    // through a redraw with the settings the tile has, which keeps the zoom.
    wn_scrollvs(h, lower, 5, 5);
    wn_sync_tw_to_vs(h, lower);
    wn_togscroll(h, lower, wdw[h]->tile[lower]->scroll_bars);
    EXPECT_EQ(zoomed, 1);
    EXPECT_EQ(wdw[h]->columns, 78);

    ASSERT_EQ(wn_zoomw(), 0);
    EXPECT_EQ(zoomed, 0);
    EXPECT_EQ(window_diff(*wdw[h], window_before), "");
    EXPECT_EQ(tile_diff(*wdw[h]->tile[0], top_before), "");
    EXPECT_EQ(tile_diff(*wdw[h]->tile[lower], last_before), "");
    EXPECT_EQ(text(3, 1, 14), ".|aaaaaaaaaa|.");
    EXPECT_EQ(text(1, 1, 3), "...");
}

TEST_F(geometry, ZoomNeedsAnActiveWindow) {
    EXPECT_EQ(wn_zoomw(), -6);
    std::uint16_t h = make(10, 4, 8, 30, 'z');
    wn_openw(h);
    wdw[h]->active_tile = 4;
    EXPECT_EQ(wn_zoomw(), -7);
    wdw[h]->active_tile = 0;
    EXPECT_EQ(zoomed, 0);
}

// Each of these changes what the unzoom's restore would take back, so each undoes the
// zoom first and then acts on the window's own geometry.
TEST_F(geometry, OperationsThatUndoTheZoom) {
    struct undo_case {
        const char* name;
        void (*act)(std::uint16_t h, std::uint16_t other);
        std::int16_t x, y, columns, rows; // the window afterwards
    };
    const undo_case cases[] = {
        {"moving it", [](std::uint16_t h, std::uint16_t) { wn_movew(h, 2, 1); }, 12, 5, 30, 8},
        {"locating it", [](std::uint16_t h, std::uint16_t) { wn_locatew(h, 20, 6); }, 20, 6, 30, 8},
        {"sizing it", [](std::uint16_t h, std::uint16_t) { wn_sizet(h, 0, 1, 1); }, 10, 4, 31, 9},
        {"new scroll bars", [](std::uint16_t h, std::uint16_t) { wn_togscroll(h, 0, 2); }, 10, 4, 30, 8},
        {"new thumbs", [](std::uint16_t h, std::uint16_t) { wn_togthumb(h, 0, 1); }, 10, 4, 30, 8},
        {"hiding it", [](std::uint16_t h, std::uint16_t) { wn_hidew(h); }, 10, 4, 30, 8},
        {"opening another", [](std::uint16_t, std::uint16_t other) { wn_openw(other); }, 10, 4, 30, 8},
        {"suspending it", [](std::uint16_t h, std::uint16_t) { wn_suspw(h); }, 10, 4, 30, 8},
    };
    for (const undo_case& test : cases) {
        std::uint16_t other = make(2, 2, 3, 10, 'a');
        std::uint16_t h = make(10, 4, 8, 30, 'z', 5, 40, 60);
        wn_openw(other);
        wn_openw(h);
        ASSERT_EQ(wn_zoomw(), 0) << test.name;
        test.act(h, other);
        EXPECT_EQ(zoomed, 0) << test.name;
        EXPECT_EQ(wdw[h]->physical_x, test.x) << test.name;
        EXPECT_EQ(wdw[h]->physical_y, test.y) << test.name;
        EXPECT_EQ(wdw[h]->columns, test.columns) << test.name;
        EXPECT_EQ(wdw[h]->rows, test.rows) << test.name;
        if (wdw[h]->susp_handle != 0) {
            wn_suspw(h);
        }
        wn_delw(other);
        wn_delw(h);
        EXPECT_EQ(alloc_count, start_count) << test.name;
    }
}

// The unzoom restores the zoomed window's links: a neighbour suspended meanwhile, whose
// snapshot takes its place in the list, undoes the zoom first.
TEST_F(geometry, SuspendingANeighbourOfTheZoomedWindow) {
    std::uint16_t a = make(2, 2, 3, 10, 'a');
    std::uint16_t b = make(6, 3, 3, 10, 'b');
    std::uint16_t c = make(10, 4, 3, 10, 'c');
    for (std::uint16_t h : {a, b, c}) {
        wn_openw(h);
    }
    ASSERT_EQ(wn_zoomw(), 0);
    ASSERT_EQ(wn_suspw(b), 0);
    EXPECT_EQ(zoomed, 0);
    std::uint16_t snapshot = wdw[b]->susp_handle;
    EXPECT_EQ(list_fault({a, snapshot, c}), "");
    wn_zoomw();
    wn_zoomw();
    EXPECT_EQ(list_fault({a, snapshot, c}), "");
    ASSERT_EQ(wn_suspw(b), 0);
    EXPECT_EQ(list_fault({a, b, c}), "");
}

// The activation can fall to a hidden window, which can be zoomed; opening it raises it
// in the list, so the zoom, whose restore would bring back its old links, is undone.
TEST_F(geometry, OpeningTheZoomedHiddenWindow) {
    std::uint16_t a = make(2, 2, 3, 10, 'a');
    std::uint16_t b = make(6, 3, 3, 10, 'b');
    std::uint16_t c = make(10, 4, 3, 10, 'c');
    for (std::uint16_t h : {a, b, c}) {
        wn_openw(h);
    }
    wn_hidew(b);
    wn_hidew(c);
    ASSERT_EQ(active_wdw, b);
    ASSERT_EQ(wn_zoomw(), 0);
    ASSERT_EQ(wn_openw(b), 0);
    EXPECT_EQ(zoomed, 0);
    EXPECT_EQ(list_fault({a, c, b}), "");
    EXPECT_EQ(wdw[b]->physical_x, 6);
    wn_zoomw();
    wn_zoomw();
    EXPECT_EQ(list_fault({a, c, b}), "");
}

TEST_F(geometry, ZoomOutlivesWhatItDoesNotConcern) {
    std::uint16_t other = make(2, 2, 3, 10, 'a');
    std::uint16_t h = make(10, 4, 8, 30, 0, 5, 40, 60);
    wn_openw(other);
    wn_openw(h);
    wn_zoomw();
    // Scrolling and following with the thumbs keeps the zoom.
    EXPECT_EQ(wn_scrollvs(h, 0, 0, 3), 0);
    wn_sync_tw_to_vs(h, 0);
    EXPECT_EQ(zoomed, 1);
    EXPECT_EQ(text(2, 2, 11), pattern_run(1, 4, 10));
    // Moving a window that is not the zoomed one.
    wn_movew(other, 1, 0);
    EXPECT_EQ(zoomed, 1);
    // Deleting the zoomed window undoes the zoom first.
    wn_delw(h);
    EXPECT_EQ(zoomed, 0);
    EXPECT_EQ(text(3, 1, 15), "..|aaaaaaaaaa|.");
}

} // namespace
