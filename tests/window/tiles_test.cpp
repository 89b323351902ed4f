#include "stacking_fixture.h"

#include <limits>

namespace {

using tiles = stacking_fixture;

// A window of 15 rows whose tile 0 and two closed copies of it (tiles 1 and 2) show the
// pattern.
class tile_fixture : public stacking_fixture {
protected:
    std::uint16_t h = 0;

    void SetUp() override {
        stacking_fixture::SetUp();
        h = make(10, 2, 15, 20, 0, 5, 40, 40);
        wn_openw(h);
        ASSERT_EQ(wn_copyt(h, 0, h), 1);
        ASSERT_EQ(wn_copyt(h, 0, h), 2);
    }
};

TEST_F(tile_fixture, OpeningSplitsTheActiveTileInHalf) {
    wdw[h]->tile[0]->rows = 10; // as if the window were 10 rows high
    wdw[h]->rows = 10;
    ASSERT_EQ(wn_opent(h, 1), 0);
    EXPECT_EQ(wdw[h]->tile[1]->rows, 5);
    EXPECT_EQ(wdw[h]->tile[0]->rows, 4);
    EXPECT_EQ(wdw[h]->tile[1]->offset_y, 5);
    EXPECT_EQ(wdw[h]->active_tile, 0);
    EXPECT_EQ(wdw[h]->last_tile, 1);
    EXPECT_EQ(chain_fault(h, {0, 1}), "");
    EXPECT_EQ(wdw[h]->tile[1]->tile_attr, inactive_tile_attr);
}

TEST_F(tile_fixture, OpeningBelowTheActiveTileInTheMiddle) {
    ASSERT_EQ(wn_openabst(h, 1, 7), 0); // 0: 7 rows, 1: 7 rows
    ASSERT_EQ(wn_openabst(h, 2, 3), 0); // 0: 3 rows, 2: 3 rows, 1: 7 rows
    EXPECT_EQ(chain_fault(h, {0, 2, 1}), "");
    EXPECT_EQ(wdw[h]->tile[2]->offset_y, 4);
    EXPECT_EQ(wdw[h]->last_tile, 1);
    // The screen: three views of the pattern between two dividers.
    EXPECT_EQ(text(3, 11, 30), pattern_run(1, 1, 20));
    EXPECT_EQ(text(6, 10, 31), "<====================>");
    EXPECT_EQ(text(7, 11, 30), pattern_run(1, 1, 20));
    EXPECT_EQ(text(10, 10, 31), "<====================>");
    EXPECT_EQ(text(17, 11, 30), pattern_run(1, 7, 20));
    EXPECT_EQ(text(18, 10, 31), "+--------------------+");
}

TEST_F(tile_fixture, OpeningRefusals) {
    struct refusal_case {
        const char* name;
        std::int16_t active_rows, rows, result;
    };
    const refusal_case cases[] = {
        {"an active tile of 2 rows", 2, 1, -12},
        {"no rows", 15, 0, -3},
        {"negative rows", 15, -4, -3},
        {"all the active tile's rows", 15, 14, -3},
        {"more rows than there are", 15, 40, -3},
    };
    for (const refusal_case& test : cases) {
        wdw[h]->tile[0]->rows = test.active_rows;
        wdw[h]->rows = test.active_rows;
        EXPECT_EQ(wn_openabst(h, 1, test.rows), test.result) << test.name;
        EXPECT_EQ(chain_fault(h, {0}), "") << test.name;
        EXPECT_EQ(wdw[h]->tile[0]->rows, test.active_rows) << test.name;
    }
    wdw[h]->tile[0]->rows = wdw[h]->rows = 15;
    EXPECT_EQ(wn_openrelt(h, 1, std::numeric_limits<double>::quiet_NaN()), -3);
    EXPECT_EQ(wn_openrelt(h, 1, 1e9), -3);
    EXPECT_EQ(wn_openabst(h, 9, 3), -2);
    EXPECT_EQ(wn_openabst(NO_WINDOW, 1, 3), -1);
    EXPECT_EQ(wn_opent(NO_WINDOW, 1), -1);
    wdw[h]->active_tile = 7;
    EXPECT_EQ(wn_openabst(h, 1, 3), -7);
    EXPECT_EQ(wn_opent(h, 1), -7);
    wdw[h]->active_tile = 0;
    EXPECT_EQ(chain_fault(h, {0}), "");
}

TEST_F(tile_fixture, ClosingGivesTheRowsToANeighbour) {
    struct close_case {
        const char* name;
        std::uint8_t active, closed;
        std::vector<std::uint8_t> chain;
        std::uint8_t active_after;
        std::int16_t rows_after; // of the first tile left
    };
    // Before: tile 0 of 7 rows above tile 1 of 7 rows.
    const close_case cases[] = {
        {"the top tile, the other active", 1, 0, {1}, 1, 15},
        {"the top tile, itself active", 0, 0, {1}, 1, 15},
        {"the bottom tile, itself active", 1, 1, {0}, 0, 15},
        {"the bottom tile, the other active", 0, 1, {0}, 0, 15},
    };
    for (const close_case& test : cases) {
        ASSERT_EQ(wn_openabst(h, 1, 7), 0) << test.name;
        ASSERT_EQ(wn_actt(h, test.active), 0) << test.name;
        ASSERT_EQ(wn_closet(h, test.closed), 0) << test.name;
        EXPECT_EQ(chain_fault(h, test.chain), "") << test.name;
        EXPECT_EQ(wdw[h]->active_tile, test.active_after) << test.name;
        EXPECT_EQ(wdw[h]->tile[test.active_after]->tile_attr, active_tile_attr) << test.name;
        EXPECT_EQ(wdw[h]->tile[test.closed]->tile_attr, inactive_tile_attr) << test.name;
        EXPECT_EQ(wdw[h]->tile[test.chain[0]]->rows, test.rows_after) << test.name;
        EXPECT_EQ(text(10, 10, 31), "|" + pattern_run(1, 8, 20) + "|") << test.name;
        // Back to tile 0 alone.
        if (test.closed == 0) {
            wn_swapt(h, 0, 1);
        }
        EXPECT_EQ(chain_fault(h, {0}), "") << test.name;
    }
}

TEST_F(tile_fixture, TheLastOpenTileStaysOpen) {
    EXPECT_EQ(wn_closet(h, 0), -9);
    EXPECT_EQ(wn_delt(h, 0), -9);
    EXPECT_EQ(chain_fault(h, {0}), "");
    EXPECT_EQ(wn_closet(h, 9), -2);
    EXPECT_EQ(wn_closet(NO_WINDOW, 0), -1);
    ASSERT_EQ(wn_opent(h, 1), 0);
    EXPECT_EQ(wn_closet(h, 2), 0) << "a closed tile stays as it is";
    EXPECT_EQ(chain_fault(h, {0, 1}), "");
}

TEST_F(tile_fixture, ActivatingATile) {
    // The active tile of the active window: nothing to do.
    scribble(11, 3);
    EXPECT_EQ(wn_actt(h, 0), 0);
    EXPECT_EQ(fake_cell_char(11, 3), '@');
    // A closed tile is opened below the active one first.
    ASSERT_EQ(wn_actt(h, 2), 0);
    EXPECT_EQ(chain_fault(h, {0, 2}), "");
    EXPECT_EQ(wdw[h]->tile[2]->rows, 7);
    EXPECT_EQ(wdw[h]->active_tile, 2);
    EXPECT_EQ(wdw[h]->tile[2]->tile_attr, active_tile_attr);
    EXPECT_EQ(wdw[h]->tile[0]->tile_attr, inactive_tile_attr);
    // One that cannot be opened is not activated.
    wdw[h]->tile[2]->rows = 2;
    wdw[h]->tile[0]->rows = 12;
    wdw[h]->tile[2]->offset_y = 13;
    EXPECT_EQ(wn_actt(h, 1), -12);
    EXPECT_EQ(wdw[h]->active_tile, 2);
    EXPECT_EQ(wn_actt(h, 10), -2);
    EXPECT_EQ(wn_actt(NO_WINDOW, 0), -1);
}

// The unzoom puts the active tile back: switching tiles undoes the zoom first, so that
// exactly the active tile carries the active colour afterwards.
TEST_F(tile_fixture, SwitchingTilesOfTheZoomedWindow) {
    ASSERT_EQ(wn_openabst(h, 1, 7), 0);
    ASSERT_EQ(wn_zoomw(), 0);
    ASSERT_EQ(wn_actt(h, 1), 0);
    EXPECT_EQ(zoomed, 0);
    EXPECT_EQ(wdw[h]->active_tile, 1);
    EXPECT_EQ(wdw[h]->tile[1]->tile_attr, active_tile_attr);
    EXPECT_EQ(wdw[h]->tile[0]->tile_attr, inactive_tile_attr);
    EXPECT_EQ(wdw[h]->physical_x, 10);
    EXPECT_EQ(wdw[h]->rows, 15);
    EXPECT_EQ(chain_fault(h, {0, 1}), "");
    // The active tile itself keeps the zoom.
    ASSERT_EQ(wn_zoomw(), 0);
    ASSERT_EQ(wn_actt(h, 1), 0);
    EXPECT_EQ(zoomed, 1);
}

// The zoom is undone before the split is measured: half of the tile as it is unzoomed.
TEST_F(tile_fixture, SplittingTheZoomedWindow) {
    wn_sizet(h, 0, 0, -5); // 10 rows, 23 when zoomed
    ASSERT_EQ(wn_zoomw(), 0);
    ASSERT_EQ(wn_opent(h, 1), 0);
    EXPECT_EQ(zoomed, 0);
    EXPECT_EQ(wdw[h]->tile[1]->rows, 5);
    EXPECT_EQ(wdw[h]->tile[0]->rows, 4);
    EXPECT_EQ(chain_fault(h, {0, 1}), "");
}

TEST_F(tile_fixture, SwappingTilesExchangesTheirPlaces) {
    ASSERT_EQ(wn_openabst(h, 1, 7), 0);
    wn_actt(h, 1);
    // A closed tile of the same size takes an open tile's place.
    ASSERT_EQ(wn_locatevs(h, 2, 1, 20), 0);
    ASSERT_EQ(wn_swapt(h, 1, 2), 0);
    EXPECT_EQ(chain_fault(h, {0, 2}), "");
    EXPECT_EQ(wdw[h]->last_tile, 2);
    EXPECT_EQ(wdw[h]->active_tile, 2);
    EXPECT_EQ(text(11, 11, 30), pattern_run(1, 20, 20));
    // Two open tiles of different sizes swap places with the places' sizes.
    wn_sizet(h, 0, 0, -3); // 0: 4 rows, 2: 10 rows
    ASSERT_EQ(wn_swapt(h, 0, 2), 0);
    EXPECT_EQ(chain_fault(h, {2, 0}), "");
    EXPECT_EQ(wdw[h]->tile[2]->rows, 4);
    EXPECT_EQ(wdw[h]->tile[0]->rows, 10);
    EXPECT_EQ(wdw[h]->first_tile, 2);
    EXPECT_EQ(text(3, 11, 30), pattern_run(1, 20, 20));
    EXPECT_EQ(text(7, 10, 31), "<====================>");
    EXPECT_EQ(text(8, 11, 30), pattern_run(1, 1, 20));
    EXPECT_EQ(wn_swapt(h, 0, 8), -2);
    EXPECT_EQ(wn_swapt(NO_WINDOW, 0, 1), -1);
}

// A tile of the same size but a narrower virtual screen narrows the window it joins.
TEST_F(tiles, SwappingInANarrowerTile) {
    std::uint16_t h = make(10, 2, 5, 20, 0, 5, 40, 40);
    std::uint16_t narrow = make(40, 2, 5, 10, 0, 5, 40, 10);
    std::uint8_t copy = static_cast<std::uint8_t>(wn_copyt(narrow, 0, h));
    wn_delw(narrow);
    wn_openw(h);
    ASSERT_EQ(wn_swapt(h, 0, copy), 0);
    EXPECT_EQ(chain_fault(h, {copy}), "");
    EXPECT_EQ(wdw[h]->columns, 10);
    EXPECT_EQ(text(3, 10, 22), "|" + pattern_run(1, 1, 10) + "|.");
}

TEST_F(tile_fixture, SuspendingATileShowsItsSnapshot) {
    ASSERT_EQ(wn_openabst(h, 1, 7), 0);
    ASSERT_EQ(wn_suspt(h, 1), 0);
    std::uint8_t snapshot = wdw[h]->tile[1]->susp_tile;
    ASSERT_NE(snapshot, 0);
    EXPECT_EQ(chain_fault(h, {0, snapshot}), "");
    EXPECT_EQ(wdw[h]->tile[1]->closed, 1);
    vs_puts(h, 1, 1, 1, 20, 7, 0, "written meanwhile");
    EXPECT_EQ(text(11, 11, 30), pattern_run(1, 1, 20)) << "the snapshot is shown";
    // Activating a suspended tile resumes it.
    ASSERT_EQ(wn_actt(h, 1), 0);
    EXPECT_EQ(wdw[h]->tile[1]->susp_tile, 0);
    EXPECT_EQ(wdw[h]->tile[snapshot], nullptr);
    EXPECT_EQ(chain_fault(h, {0, 1}), "");
    EXPECT_EQ(wdw[h]->active_tile, 1);
    EXPECT_EQ(text(11, 11, 30), "written meanwhile   ");
    EXPECT_EQ(wn_suspt(h, 9), -2);
    EXPECT_EQ(wn_suspt(NO_WINDOW, 0), -1);
}

// A copy keeps the suspension mark of its source, a tile handle of the source's window:
// in another window it may name the copy itself, which is then not resumed by deleting
// it, but simply no longer marked.
TEST_F(tiles, ACopyMarkedWithItsOwnHandleIsNotDeleted) {
    std::uint16_t a = make(2, 2, 6, 10, 'a', 5, 10, 10);
    std::uint16_t b = make(30, 2, 6, 10, 'b', 5, 10, 10);
    ASSERT_EQ(wn_suspt(a, 0), 0);
    std::uint8_t mark = wdw[a]->tile[0]->susp_tile;
    ASSERT_EQ(mark, 1);
    ASSERT_EQ(wn_copyt(a, 0, b), 1);
    ASSERT_EQ(wdw[b]->tile[1]->susp_tile, mark);
    ASSERT_EQ(wn_suspt(b, 1), 0);
    ASSERT_NE(wdw[b]->tile[1], nullptr);
    EXPECT_EQ(wdw[b]->tile[1]->susp_tile, 0);
    EXPECT_EQ(chain_fault(b, {0}), "");
    ASSERT_EQ(wn_suspt(a, 0), 0);
    EXPECT_EQ(chain_fault(a, {0}), "");
}

TEST_F(tile_fixture, TheSnapshotTileNeverGetsHandleZero) {
    // Tile 1 open and alone: tile 0 deleted, so the first copy would take handle 0.
    ASSERT_EQ(wn_openabst(h, 1, 7), 0);
    ASSERT_EQ(wn_delt(h, 0), 0);
    ASSERT_EQ(wn_suspt(h, 1), 0);
    std::uint8_t snapshot = wdw[h]->tile[1]->susp_tile;
    EXPECT_NE(snapshot, 0);
    EXPECT_EQ(wdw[h]->tile[0], nullptr);
    EXPECT_EQ(chain_fault(h, {snapshot}), "");
    ASSERT_EQ(wn_suspt(h, 1), 0);
    EXPECT_EQ(chain_fault(h, {1}), "");
    EXPECT_EQ(wdw[h]->tile[snapshot], nullptr);
}

} // namespace
