#include "dbmouse_fixture.h"

namespace {

constexpr std::uint8_t NOT_THE_DIALOG = 0xFF;

// A framed dialog window at (10, 3) of 30 columns and 12 rows: tile 0 has rows 4 to 9 and
// its divider on row 10, tile 1 (named at the right of the bottom row) rows 11 to 15. Both
// tiles have both scroll bars with thumbs. Another window lies at (50, 3).
class regions : public dbmouse_fixture {
protected:
    std::uint16_t h = 0;
    std::uint16_t other = 0;

    void SetUp() override {
        dbmouse_fixture::SetUp();
        other = make(50, 3, 5, 10, 'o');
        wn_openw(other);
        h = make(10, 3, 12, 30, 0, 5, 60, 80, "Dialog");
        ASSERT_EQ(wn_copyt(h, 0, h), 1);
        ASSERT_EQ(wn_openabst(h, 1, 5), 0);
        for (std::uint8_t t : {0, 1}) {
            wdw[h]->tile[t]->scroll_bars = 3;
            wdw[h]->tile[t]->thumbs = 3;
        }
        wdw[h]->tile[1]->name = "Tile";
        wdw[h]->tile[1]->name_align = 2;
        wn_openw(h);
        wn_locatevs(h, 0, 5, 7);
        db.handle = h;
        db.id_select = 4;
    }
};

struct region_case {
    const char* name;
    cell at;
    std::int16_t click;
    std::vector<std::uint16_t> words;
    std::uint8_t tile;          // the dialog's active tile afterwards
    std::uint16_t x = 0, y = 0; // the cell written back; 0: the screen cell
};

// Single actions that drag nothing: what each part of the window queues, the tile it
// activates and the cell it writes back. Nothing moves, sizes or scrolls.
TEST_F(regions, EachPartQueuesItsCodesAndActivatesItsTile) {
    const std::uint16_t at_current[] = {POSITION, 4};
    const std::vector<std::uint16_t> reposition(std::begin(at_current), std::end(at_current));
    const region_case cases[] = {
        {"outside every window, click", {5, 20}, CLICK, {MOUSE_CONFIRM}, NOT_THE_DIALOG},
        {"outside, double click", {5, 20}, DOUBLE_CLICK, {MOUSE_CONFIRM}, NOT_THE_DIALOG},
        {"outside, press", {5, 20}, PRESS, {MOUSE_CONFIRM}, NOT_THE_DIALOG},
        {"outside, held", {5, 20}, HOLDING, {MOUSE_CONFIRM}, NOT_THE_DIALOG},
        {"outside, release", {5, 20}, RELEASE, {}, NOT_THE_DIALOG},
        {"another window, click", {55, 5}, CLICK, {MOUSE_CONFIRM}, NOT_THE_DIALOG, 5, 2},
        {"another window, release", {55, 5}, RELEASE, {}, NOT_THE_DIALOG, 5, 2},
        {"up arrow, click", {41, 4}, CLICK, {SCROLL_UP}, 0},
        {"up arrow, press", {41, 4}, PRESS, {SCROLL_UP}, 0},
        {"up arrow, held", {41, 4}, HOLDING, {SCROLL_UP}, 0},
        {"up arrow, release", {41, 4}, RELEASE, {}, 0},
        {"down arrow, double click", {41, 9}, DOUBLE_CLICK, {SCROLL_DN}, 0},
        {"left arrow, click", {11, 10}, CLICK, {SCROLL_LT}, 0},
        {"right arrow, held", {40, 10}, HOLDING, {SCROLL_RT}, 0},
        {"second tile's up arrow", {41, 11}, CLICK, {SCROLL_UP}, 1},
        {"second tile's right arrow, release", {40, 16}, RELEASE, {}, 1},
        {"top-right corner", {41, 3}, CLICK, {}, 0},
        {"bottom-left corner", {10, 16}, PRESS, {}, 1},
        {"window name", {13, 3}, CLICK, {}, 0},
        {"top frame row", {30, 3}, PRESS, {}, 0},
        {"tile name", {37, 16}, CLICK, {}, 1},
        {"left frame column", {10, 6}, PRESS, {}, 0},
        {"left end of a divider", {10, 10}, CLICK, {}, 0},
        {"right end of a divider", {41, 10}, PRESS, {}, 0},
        {"interior without a question, click", {20, 7}, CLICK, reposition, 0, 14, 10},
        {"interior without a question, release", {20, 7}, RELEASE, reposition, 0, 14, 10},
        {"second tile's interior", {11, 11}, HOLDING, reposition, 1, 1, 1},
    };
    const window_rec before = *wdw[h];
    const tile_rec before0 = *wdw[h]->tile[0];
    const tile_rec before1 = *wdw[h]->tile[1];
    for (const region_case& test : cases) {
        wn_actt(h, test.tile == 1 ? 0 : 1);
        interp_result r = interp(test.click, test.at.column, test.at.row);
        EXPECT_EQ(words_text(r.words), words_text(test.words)) << test.name;
        EXPECT_EQ(r.x, test.x != 0 ? test.x : test.at.column) << test.name;
        EXPECT_EQ(r.y, test.y != 0 ? test.y : test.at.row) << test.name;
        if (test.tile != NOT_THE_DIALOG) {
            EXPECT_EQ(wdw[h]->active_tile, test.tile) << test.name;
        }
        window_rec now = *wdw[h];
        now.active_tile = before.active_tile;
        EXPECT_EQ(window_diff(now, before), "") << test.name;
        tile_rec now0 = *wdw[h]->tile[0];
        tile_rec now1 = *wdw[h]->tile[1];
        now0.tile_attr = before0.tile_attr;
        now1.tile_attr = before1.tile_attr;
        EXPECT_EQ(tile_diff(now0, before0), "") << test.name;
        EXPECT_EQ(tile_diff(now1, before1), "") << test.name;
    }
}

// The run loop's timeout is the drag's (-1) while the button is down, and the standing
// one otherwise, wherever the action lands.
TEST_F(regions, TimeoutWordFollowsTheButton) {
    struct timeout_case {
        std::int16_t click;
        std::int16_t timeout;
    };
    const timeout_case cases[] = {
        {DOUBLE_CLICK, 15}, {CLICK, 15}, {PRESS, -1}, {RELEASE, 15}, {HOLDING, -1},
    };
    mouse_sensitivity = 15;
    for (const cell at : {cell{20, 7}, cell{5, 20}, cell{41, 4}}) {
        for (const timeout_case& test : cases) {
            EXPECT_EQ(interp(test.click, at.column, at.row).timeout, test.timeout)
                << "class " << test.click << " at " << at.column << ", " << at.row;
        }
    }
}

// Holding an arrow scrolls once for every report the run loop hands on while the button is
// down; the release scrolls no more.
TEST_F(regions, HoldingAnArrowScrollsOnEveryHeldReport) {
    press_at({41, 9});
    fake_mouse_release(0, 41, 9, fake_now_ms() + 200);
    std::vector<std::uint16_t> words;
    std::size_t reports = 0;
    std::int16_t timeout = mouse_sensitivity;
    for (std::int16_t click = PRESS; click != RELEASE; ++reports) {
        ASSERT_TRUE(click == PRESS || click == HOLDING) << "class " << click;
        std::uint16_t x = prev_x;
        std::uint16_t y = prev_y;
        db_interpmouse(&db, click, &x, &y, &timeout);
        std::vector<std::uint16_t> now = queued();
        words.insert(words.end(), now.begin(), now.end());
        flush();
        click = ms_click(1, timeout, &x, &y);
    }
    EXPECT_GE(reports, 3u) << "a press and held reports until the release 200 ms on";
    EXPECT_EQ(words, std::vector<std::uint16_t>(reports, SCROLL_DN));
    EXPECT_TRUE(interp(RELEASE, 41, 9).words.empty());
}

// Without a frame the tiles reach over the frame ring, so every cell of the window is
// inside a tile: the corners drag nothing, the arrows' cells scroll nothing.
TEST_F(dbmouse_fixture, FramelessWindowOnlyHasAnInterior) {
    const std::uint16_t h = open_dialog(10, 3, 8, 20, 30, 40, 0);
    wdw[h]->tile[0]->scroll_bars = 3;
    wdw[h]->tile[0]->thumbs = 3;
    db.id_select = 2;
    const std::vector<std::uint16_t> reposition = {POSITION, 2};
    struct frameless_case {
        const char* name;
        cell at;
        std::uint16_t x, y;
    };
    const frameless_case cases[] = {
        {"top-left cell", {10, 3}, 1, 1},
        {"bottom-right cell", {31, 12}, 22, 10},
        {"where the up arrow would be", {31, 4}, 22, 2},
        {"where the horizontal thumb would be", {12, 12}, 3, 10},
    };
    for (const frameless_case& test : cases) {
        press_at(test.at);
        moves_then_release({{test.at.column + 5, test.at.row + 2}});
        interp_result r = interp(PRESS, test.at.column, test.at.row);
        EXPECT_EQ(words_text(r.words), words_text(reposition)) << test.name;
        EXPECT_EQ(r.x, test.x) << test.name;
        EXPECT_EQ(r.y, test.y) << test.name;
        EXPECT_EQ(wdw[h]->physical_x, 10) << test.name;
        EXPECT_EQ(wdw[h]->physical_y, 3) << test.name;
        EXPECT_EQ(wdw[h]->columns, 20) << test.name;
        EXPECT_EQ(wdw[h]->rows, 8) << test.name;
        EXPECT_EQ(wdw[h]->tile[0]->virtual_y, 1) << test.name;
        finish_drag();
    }
}

} // namespace
