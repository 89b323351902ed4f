/*
 * Checks the cursor and single-cell calls by making a call and then reading the fake hardware
 * directly: cursor position and shape, video memory and BIOS data. Tests start on page 1 with a
 * known position and shape, so a lost or altered value stands out.
 */
#include "video_fixture.h"

namespace {

class cursor_control : public video_fixture {
protected:
    void SetUp() override {
        video_fixture::SetUp();
        start({.page = 1, .cursor_row0 = 9, .cursor_column0 = 30, .cursor_start = 6, .cursor_end = 7});
    }
    struct hardware_cursor {
        std::uint8_t row0, column0, start, end;
    };
    hardware_cursor cursor() {
        hardware_cursor c{};
        fake_cursor(&c.row0, &c.column0, &c.start, &c.end);
        return c;
    }
};

TEST_F(cursor_control, ReadsModePageAndCursor) {
    EXPECT_EQ(v_getmode(), 3);
    EXPECT_EQ(v_getpage(), 1);
    EXPECT_EQ(active_page, 1);
    std::int16_t column = -1;
    std::int16_t row = -1;
    std::uint8_t start = 0;
    std::uint8_t end = 0;
    v_getcursor(&column, &row, &start, &end);
    EXPECT_EQ(column, 30);
    EXPECT_EQ(row, 9);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 7);
}

// Bit 0x20 in the start line hides the cursor. v_cursorrestore undoes v_cursorhide but not
// v_cursoroff, which also clears cursor_visible; after that v_cursoron is needed.
TEST_F(cursor_control, HideRestoreOffAndOn) {
    v_cursorhide();
    EXPECT_EQ(cursor().start, 0x20);
    v_cursorrestore();
    EXPECT_EQ(cursor().start, 6);
    EXPECT_EQ(cursor().end, 7);
    v_cursoroff();
    EXPECT_EQ(cursor_visible, 0);
    EXPECT_EQ(cursor().start, 0x20);
    v_cursorrestore();
    EXPECT_EQ(cursor().start, 0x20) << "an off cursor stays off";
    v_cursoron();
    EXPECT_EQ(cursor_visible, 1);
    EXPECT_EQ(cursor().start, 6);
}

TEST_F(cursor_control, BiosCellsUseTheActivePage) {
    v_gotoxy(4, 2);
    EXPECT_EQ(cursor().column0, 4);
    EXPECT_EQ(cursor().row0, 2);
    v_biosputcell(80, 25, 'Z', 0x4E);
    EXPECT_EQ(fake_cell_char(80, 25), 'Z');
    EXPECT_EQ(fake_cell_attr(80, 25), 0x4E);
    // Cell (80, 25) is number 1999 counted from 0, so its character is byte 3998. Reading it back
    // packs the attribute 0x4E above the character 0x5A.
    EXPECT_EQ(video_ram[3998], 'Z') << "page 1 of video memory";
    EXPECT_EQ(v_biosgetcell(80, 25), 0x4E5A);
}

// CRTC register 0x14 must follow the character height: 7 is the last row of an 8-row character and
// 13 that of a 14-row one. The byte at 0x87 has to read 0x60 again after each line change.
TEST_F(cursor_control, EgaShapesSwitchEmulationOffOnlyForTheCall) {
    pc_bda_poke(0x87, 0x60);
    v_set43lines();
    EXPECT_EQ(screen_lines, 43);
    EXPECT_EQ(fake_crtc_register(0x14), 7);
    EXPECT_EQ(cursor().start, 6);
    EXPECT_EQ(cursor().end, 0);
    EXPECT_EQ(pc_bda_peek(0x87), 0x60);

    v_setcursortype(3, 5);
    EXPECT_EQ(fake_crtc_register(0x14), 7) << "43 lines: the 7-row variant";
    EXPECT_EQ(cursor().start, 3);

    v_set25lines();
    EXPECT_EQ(screen_lines, 25);
    EXPECT_EQ(fake_crtc_register(0x14), 13);
    EXPECT_EQ(cursor().start, 11);
    EXPECT_EQ(cursor().end, 13);
    EXPECT_EQ(pc_bda_peek(0x87), 0x60);
}

} // namespace
