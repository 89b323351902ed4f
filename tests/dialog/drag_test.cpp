#include "dbmouse_fixture.h"

#include <utility>

namespace {

// What move_fn and size_fn see of the dialog's window when they are called.
struct window_seen {
    int x, y, columns, rows;
    std::uint8_t corner; // the screen character on the top-left corner
    const std::uint8_t* boxchars;
};
std::vector<window_seen> seen;

void record(dialog_box* db) {
    const window_rec* w = wdw[db->handle];
    seen.push_back(
        {w->physical_x, w->physical_y, w->columns, w->rows, fake_cell_char(w->physical_x, w->physical_y), w->boxchars});
}

class drags : public dbmouse_fixture {
protected:
    void SetUp() override {
        dbmouse_fixture::SetUp();
        seen.clear();
        db.move_fn = record;
        db.size_fn = record;
    }
};

// The terminal reports the press, three motions with the button held and the release as
// SGR sequences; the frame follows each of them in the shaded set and is plain again at
// its last place.
TEST_F(drags, TopLeftCornerMovesTheWindowThroughEveryMotionReport) {
    const std::uint16_t h = open_dialog(10, 3, 6, 20, 6, 20);
    fake_push_bytes("\x1b[<0;10;3M");
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    ASSERT_EQ(ms_click(1, mouse_sensitivity, &x, &y), PRESS);
    const std::uint32_t now = fake_now_ms();
    fake_push_bytes("\x1b[<32;12;4M", now + 100);
    fake_push_bytes("\x1b[<32;15;6M", now + 200);
    fake_push_bytes("\x1b[<32;20;8M", now + 300);
    fake_push_bytes("\x1b[<0;20;8m", now + 400);

    interp_result r = interp(PRESS, 10, 3);

    std::vector<std::pair<int, int>> places;
    for (const window_seen& s : seen) {
        EXPECT_EQ(s.boxchars, box_sets[4]) << "at " << s.x << ", " << s.y;
        EXPECT_EQ(s.corner, 0xB1) << "at " << s.x << ", " << s.y;
        if (places.empty() || places.back() != std::pair{s.x, s.y}) {
            places.emplace_back(s.x, s.y);
        }
    }
    if (!places.empty() && places.front() == std::pair{10, 3}) {
        places.erase(places.begin());
    }
    const std::vector<std::pair<int, int>> path = {{12, 4}, {15, 6}, {20, 8}};
    EXPECT_EQ(places, path);
    EXPECT_EQ(wdw[h]->physical_x, 20);
    EXPECT_EQ(wdw[h]->physical_y, 8);
    EXPECT_EQ(wdw[h]->boxchars, ascii_box);
    EXPECT_EQ(text(8, 20, 41), "+--------------------+");
    EXPECT_EQ(text(3, 10, 31), std::string(22, '.')) << "the old place is uncovered";
    EXPECT_EQ(r.x, 20);
    EXPECT_EQ(r.y, 8);
    EXPECT_EQ(r.timeout, mouse_sensitivity) << "the button is up again";
    EXPECT_TRUE(r.words.empty());
}

TEST_F(drags, TopLeftCornerOfAFixedDialogMovesNothing) {
    const std::uint16_t h = open_dialog(10, 3, 6, 20, 6, 20);
    db.move_ok = 0;
    press_at({10, 3});
    moves_then_release({{14, 5}, {18, 7}});
    interp_result r = interp(PRESS, 10, 3);
    EXPECT_TRUE(seen.empty()) << "move_fn is not called";
    EXPECT_EQ(wdw[h]->physical_x, 10);
    EXPECT_EQ(wdw[h]->physical_y, 3);
    EXPECT_EQ(wdw[h]->boxchars, ascii_box);
    EXPECT_EQ(text(3, 10, 31), "+--------------------+");
    EXPECT_EQ(r.timeout, -1) << "the button is still down";
    EXPECT_TRUE(r.words.empty());
    finish_drag();
}

// A key ends the drag where the pointer last was; the click reader gives no position with
// it, so there is none to move to.
TEST_F(drags, KeyDuringAMoveStopsItWhereThePointerWas) {
    const std::uint16_t h = open_dialog(10, 3, 6, 20, 6, 20);
    press_at({10, 3});
    const std::uint32_t now = fake_now_ms();
    fake_mouse_move(14, 5, now + 100);
    fake_push_key(0x1E61, now + 250);
    fake_mouse_release(0, 14, 5, now + 600);
    interp_result r = interp(PRESS, 10, 3);
    EXPECT_EQ(wdw[h]->physical_x, 14);
    EXPECT_EQ(wdw[h]->physical_y, 5);
    EXPECT_EQ(wdw[h]->boxchars, ascii_box);
    EXPECT_EQ(r.x, 14);
    EXPECT_EQ(r.y, 5);
    EXPECT_EQ(kb_getkey(), 0x1E61) << "the key is left for the run loop";
    finish_drag();
}

// Two cells right and one down from the bottom-right corner: the window is two columns
// wider, the last tile a row taller, and the tile gets the bars its new size needs, drawn
// on the plain frame.
TEST_F(drags, BottomRightCornerSizesTheWindowAndFitsItsScrollBars) {
    struct corner_case {
        const char* name;
        std::int16_t vcolumns;
        std::uint8_t bars_before;
        std::uint8_t bars_after;
        std::string bottom_row;   // columns 10 to 33 of row 13
        std::string right_column; // rows 4 to 12 of column 33
    };
    const corner_case cases[] = {
        {"a tall virtual screen gets a vertical bar", 22, 0, 2, "+----------------------+", "^#::::::v"},
        {"a virtual screen no longer wider loses its horizontal bar", 22, 3, 2, "+----------------------+",
         "^#::::::v"},
        {"a virtual screen still wider keeps both", 40, 0, 3, "+<#:::::::::::::::::::>+", "^#::::::v"},
    };
    for (const corner_case& test : cases) {
        seen.clear();
        const std::uint16_t h = open_dialog(10, 3, 8, 20, 30, test.vcolumns);
        tile_rec* tile = wdw[h]->tile[0];
        wn_togscroll(h, 0, test.bars_before);
        wn_togthumb(h, 0, test.bars_before);
        interp_result r = drag({31, 12}, {{32, 12}, {33, 13}});
        EXPECT_EQ(wdw[h]->columns, 22) << test.name;
        EXPECT_EQ(wdw[h]->rows, 9) << test.name;
        EXPECT_EQ(tile->rows, 9) << test.name;
        EXPECT_EQ(tile->scroll_bars, test.bars_after) << test.name;
        EXPECT_EQ(tile->thumbs, test.bars_after) << test.name;
        EXPECT_EQ(wdw[h]->boxchars, ascii_box) << test.name;
        EXPECT_EQ(text(13, 10, 33), test.bottom_row) << test.name;
        std::string right;
        for (int row = 4; row <= 12; ++row) {
            right += readable(fake_cell_char(33, row));
        }
        EXPECT_EQ(right, test.right_column) << test.name;
        ASSERT_FALSE(seen.empty()) << test.name;
        EXPECT_EQ(seen.back().columns, 22) << test.name << ": size_fn sees the new size";
        EXPECT_EQ(seen.back().rows, 9) << test.name;
        EXPECT_EQ(seen.back().boxchars, ascii_box) << test.name << ": size_fn comes after the drag";
        EXPECT_EQ(r.timeout, mouse_sensitivity) << test.name;
        wn_delw(h);
    }
}

// A size drag ends with the standing timeout however it ends: let go, refused while the
// button is still down, or broken off by a key.
TEST_F(drags, SizeDragsLeaveTheStandingTimeout) {
    struct ending_case {
        const char* name;
        cell from; // the bottom-right corner, the bottom edge or the right edge
        std::uint8_t size_ok;
        bool key; // a key comes in during the drag
    };
    const ending_case cases[] = {
        {"corner, let go", {31, 12}, 1, false},
        {"corner, refused", {31, 12}, 0, false},
        {"bottom edge, refused", {20, 12}, 0, false},
        {"right edge, refused", {31, 8}, 0, false},
        {"corner, broken off by a key", {31, 12}, 1, true},
    };
    for (const ending_case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::uint16_t h = open_dialog(10, 3, 8, 20, 8, 20);
        db.size_ok = test.size_ok;
        press_at(test.from);
        const std::uint32_t now = fake_now_ms();
        if (test.key) {
            fake_push_key(0x1E61, now + 50);
        }
        moves_then_release({{test.from.column + 1, test.from.row + 1}});
        EXPECT_EQ(interp(PRESS, test.from.column, test.from.row).timeout, mouse_sensitivity);
        EXPECT_FALSE(seen.empty()) << "size_fn is called";
        if (test.key) {
            EXPECT_EQ(kb_getkey(), 0x1E61);
        }
        if (test.key || test.size_ok == 0) {
            finish_drag();
        }
        seen.clear();
        wn_delw(h);
    }
}

// A two-tile window at (10, 3) of 30 columns and 12 rows without scroll bars: tile 0 rows
// 4 to 9 and its divider on row 10, tile 1 rows 11 to 15 and the bottom row 16.
class edges : public drags {
protected:
    std::uint16_t make_two_tiles() {
        const std::uint16_t h = open_dialog(10, 3, 12, 30, 60, 80);
        EXPECT_EQ(wn_copyt(h, 0, h), 1);
        EXPECT_EQ(wn_openabst(h, 1, 5), 0);
        wdw[h]->tile[1]->scroll_bars = 0;
        wdw[h]->tile[1]->thumbs = 0;
        return h;
    }
};

TEST_F(edges, EdgeDragsFollowThePointerOnTheirOwnAxis) {
    struct edge_case {
        const char* name;
        cell from;
        std::vector<cell> path;
        std::uint8_t size_ok;
        int columns, rows, rows0, rows1;
        std::uint8_t sized_tile;
        std::uint8_t bars; // of the sized tile afterwards
    };
    const edge_case cases[] = {
        {"bottom edge down two", {20, 16}, {{20, 17}, {24, 18}}, 1, 30, 14, 6, 7, 1, 3},
        {"bottom edge of a dialog that is not sized", {20, 16}, {{20, 18}}, 0, 30, 12, 6, 5, 1, 0},
        {"bottom edge up past the tile keeps it a row", {20, 16}, {{20, 5}}, 1, 30, 8, 6, 1, 1, 3},
        {"right edge beside the last tile, right three", {41, 12}, {{44, 12}}, 1, 33, 12, 6, 5, 1, 3},
        {"right edge beside the first tile, left and up", {41, 6}, {{38, 2}}, 1, 27, 12, 6, 5, 0, 3},
        {"divider between the tiles, down one", {20, 10}, {{20, 11}}, 1, 30, 12, 7, 4, 0, 3},
        {"divider between the tiles, up two", {20, 10}, {{25, 9}, {25, 8}}, 1, 30, 12, 4, 7, 0, 3},
    };
    for (const edge_case& test : cases) {
        seen.clear();
        const std::uint16_t h = make_two_tiles();
        db.size_ok = test.size_ok;
        drag(test.from, test.path);
        if (test.size_ok == 0) {
            finish_drag();
        }
        EXPECT_EQ(wdw[h]->columns, test.columns) << test.name;
        EXPECT_EQ(wdw[h]->rows, test.rows) << test.name;
        EXPECT_EQ(wdw[h]->tile[0]->rows, test.rows0) << test.name;
        EXPECT_EQ(wdw[h]->tile[1]->rows, test.rows1) << test.name;
        EXPECT_EQ(chain_fault(h, {0, 1}), "") << test.name;
        EXPECT_EQ(wdw[h]->tile[test.sized_tile]->scroll_bars, test.bars) << test.name;
        EXPECT_EQ(wdw[h]->boxchars, ascii_box) << test.name;
        ASSERT_FALSE(seen.empty()) << test.name << ": size_fn is called";
        EXPECT_EQ(seen.back().columns, test.columns) << test.name;
        EXPECT_EQ(seen.back().rows, test.rows) << test.name;
        wn_delw(h);
    }
}

// Thumbs drawn on a track jump to a click on it, and the view follows; the thumb is then
// under the pointer, where hit testing finds it. The track of a lower tile begins below
// that tile's own top row.
TEST_F(edges, ClickOnATrackJumpsItsThumb) {
    struct jump_case {
        const char* name;
        cell at;
        std::uint8_t tile;
        std::uint8_t thumbs;
        const char* tile_name;
        std::int16_t thumb_code; // found at the cell afterwards; 0: no jump
        std::int16_t virtual_x, virtual_y;
    };
    const jump_case cases[] = {
        {"divider row of the first tile", {25, 10}, 0, 3, nullptr, ON_HTHUMB, 25, 1},
        {"right frame column beside the first tile", {41, 7}, 0, 3, nullptr, ON_VTHUMB, 1, 37},
        {"right frame column beside the second tile", {41, 13}, 1, 3, nullptr, ON_VTHUMB, 1, 28},
        {"bottom row of the second tile", {30, 16}, 1, 3, nullptr, ON_HTHUMB, 34, 1},
        {"a named tile draws no horizontal track", {20, 16}, 1, 3, "Name", 0, 1, 1},
        {"vertical track without its thumb", {41, 7}, 0, 1, nullptr, 0, 1, 1},
    };
    for (const jump_case& test : cases) {
        const std::uint16_t h = make_two_tiles();
        db.size_ok = 0;
        tile_rec* tile = wdw[h]->tile[test.tile];
        tile->scroll_bars = 3;
        tile->thumbs = test.thumbs;
        tile->name = test.tile_name;
        wn_refresh(h, 0, 0, 0, 0, 0, 0);
        interp(CLICK, test.at.column, test.at.row);
        EXPECT_EQ(tile->virtual_x, test.virtual_x) << test.name;
        EXPECT_EQ(tile->virtual_y, test.virtual_y) << test.name;
        if (test.thumb_code != 0) {
            std::uint16_t found = NO_WINDOW;
            std::uint8_t t = NO_TILE;
            std::uint16_t x = static_cast<std::uint16_t>(test.at.column);
            std::uint16_t y = static_cast<std::uint16_t>(test.at.row);
            EXPECT_EQ(wn_whereon(&found, &t, &x, &y), test.thumb_code) << test.name;
            EXPECT_EQ(t, test.tile) << test.name;
            EXPECT_EQ(fake_cell_char(test.at.column, test.at.row), 0xB2) << test.name << ": the thumb is drawn there";
        } else {
            EXPECT_EQ(tile->hthumb, 0.0) << test.name;
            EXPECT_EQ(tile->vthumb, 0.0) << test.name;
        }
        wn_delw(h);
    }
}

// A dragged thumb stays under the pointer along its track, whatever the pointer does
// across it, and stops at the track's ends; the view follows.
TEST_F(edges, DraggedThumbFollowsThePointerAlongItsTrack) {
    struct thumb_case {
        const char* name;
        std::uint8_t tile;
        cell from;
        std::vector<cell> path;
        cell thumb; // where it is drawn and found afterwards
        std::int16_t code;
        std::int16_t virtual_x, virtual_y;
    };
    const thumb_case cases[] = {
        {"vertical, down to the end", 0, {41, 5}, {{41, 6}, {43, 7}, {43, 8}}, {41, 8}, ON_VTHUMB, 1, 55},
        {"vertical, past the top of the screen", 0, {41, 5}, {{41, 8}, {41, 1}}, {41, 5}, ON_VTHUMB, 1, 1},
        {"vertical in the second tile", 1, {41, 12}, {{40, 13}}, {41, 13}, ON_VTHUMB, 1, 28},
        {"horizontal, across rows", 0, {12, 10}, {{20, 10}, {30, 12}}, {30, 10}, ON_HTHUMB, 34, 1},
        {"horizontal, past the right end", 0, {12, 10}, {{45, 10}}, {39, 10}, ON_HTHUMB, 51, 1},
    };
    for (const thumb_case& test : cases) {
        const std::uint16_t h = make_two_tiles();
        tile_rec* tile = wdw[h]->tile[test.tile];
        tile->scroll_bars = 3;
        tile->thumbs = 3;
        wn_refresh(h, 0, 0, 0, 0, 0, 0);
        interp_result r = drag(test.from, test.path);
        std::uint16_t found = NO_WINDOW;
        std::uint8_t t = NO_TILE;
        std::uint16_t x = static_cast<std::uint16_t>(test.thumb.column);
        std::uint16_t y = static_cast<std::uint16_t>(test.thumb.row);
        EXPECT_EQ(wn_whereon(&found, &t, &x, &y), test.code) << test.name;
        EXPECT_EQ(t, test.tile) << test.name;
        EXPECT_EQ(fake_cell_char(test.thumb.column, test.thumb.row), 0xB2) << test.name;
        EXPECT_EQ(tile->virtual_x, test.virtual_x) << test.name;
        EXPECT_EQ(tile->virtual_y, test.virtual_y) << test.name;
        EXPECT_EQ(wdw[h]->columns, 30) << test.name << ": nothing is sized";
        EXPECT_EQ(wdw[h]->rows, 12) << test.name;
        EXPECT_EQ(r.timeout, mouse_sensitivity) << test.name;
        wn_delw(h);
    }
}

} // namespace
