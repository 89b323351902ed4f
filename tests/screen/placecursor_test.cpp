/*
 * The tests check where wn_placecursor puts the hardware cursor for the active window's active
 * tile. The library runs with the ANSI method, so each placement appears in the console output as
 * an escape sequence with row and column. The fixture links its own window and tile records into
 * the library's tables, and the tests alter them between calls.
 */
#include "video_fixture.h"

namespace {

class cursor_tracking : public video_fixture {
protected:
    void SetUp() override {
        video_fixture::SetUp();
        start({}, ANSI);
        // The records are linked after start because wn_init empties the window table.
        window.tile[0] = &top;
        window.tile[1] = &bottom;
        wdw[0] = &window;
        active_wdw = 0;
    }
    window_rec window{.physical_x = 10, .physical_y = 4, .columns = 20, .rows = 10};
    tile_rec top{.rows = 10};
    tile_rec bottom{.rows = 5};
};

TEST_F(cursor_tracking, FollowsTheActiveTileCursorOrParksOffScreen) {
    struct tracking_case {
        const char* name;
        std::int16_t border;
        std::uint8_t active_tile;
        std::int16_t virtual_x, cursor_x, cursor_y;
        std::uint16_t closed;
        const char* expected;
    };
    // Framed, the first cell is one right of and one below the window's corner at (10, 4).
    // Frameless, the first tile starts on the corner itself and gains two columns and two rows:
    // cell (22, 11) is column 10 + 22 - 1 = 31, row 4 + 11 - 1 = 14. The second tile's first row
    // is 4 + 5 + 1 = 10, and it has 5 + 1 = 6 rows. Cells outside the view go to row 26, column
    // 81, just off the screen.
    const tracking_case cases[] = {
        {"framed, first cell", 5, 0, 1, 1, 1, 0, "\x1b[5;11H"},
        {"framed, last cell of the view", 5, 0, 1, 20, 10, 0, "\x1b[14;30H"},
        {"framed, right of the view", 5, 0, 1, 21, 10, 0, "\x1b[26;81H"},
        {"framed, scrolled right", 5, 0, 5, 5, 1, 0, "\x1b[5;11H"},
        {"framed, scrolled past the cursor", 5, 0, 5, 4, 1, 0, "\x1b[26;81H"},
        {"borderless first tile uses the ring", 0, 0, 1, 22, 11, 0, "\x1b[14;31H"},
        {"borderless first tile, past the ring", 0, 0, 1, 23, 1, 0, "\x1b[26;81H"},
        {"borderless second tile, below its divider", 0, 1, 1, 1, 1, 0, "\x1b[10;10H"},
        {"borderless second tile, the row below it", 0, 1, 1, 1, 6, 0, "\x1b[15;10H"},
        {"borderless second tile, past its rows", 0, 1, 1, 1, 7, 0, "\x1b[26;81H"},
        {"closed tile", 5, 0, 1, 1, 1, 1, "\x1b[26;81H"},
    };
    for (const auto& c : cases) {
        window.border = c.border;
        window.active_tile = c.active_tile;
        bottom.offset_y = 5;
        // With the lower tile active, 4 rows, a divider and 5 rows fill the window's 10.
        top.rows = c.active_tile == 0 ? 10 : 4;
        tile_rec& t = c.active_tile == 0 ? top : bottom;
        t.virtual_x = c.virtual_x;
        t.cursor_x = c.cursor_x;
        t.cursor_y = c.cursor_y;
        t.closed = c.closed;
        fake_clear_console_output();
        wn_placecursor();
        EXPECT_EQ(fake_console_output(), c.expected) << c.name;
    }
}

TEST_F(cursor_tracking, DoesNothingWithoutAnActiveWindow) {
    active_wdw = NO_WINDOW;
    wn_placecursor();
    // Entry 7 of the table holds no window, which must be treated like NO_WINDOW.
    active_wdw = 7;
    wn_placecursor();
    EXPECT_EQ(fake_console_output(), "");
}

TEST_F(cursor_tracking, AnsiRunEndsWithTheCursorOnTheTile) {
    window.border = 5;
    top.cursor_x = 2;
    auto cells = cells_of("ab", 0x11);
    v_putcells(cells.data(), draw_target, 1, 1, byte_count(cells));
    // Writing text moves the terminal's cursor, so the run is followed by a second sequence that
    // brings it back to column 10 + 2, row 4 + 1.
    EXPECT_EQ(fake_console_output(), "\x1b[1;1Hab\x1b[5;12H");
}

} // namespace
