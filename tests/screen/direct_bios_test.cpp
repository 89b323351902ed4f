/*
 * Runs the same block writes and reads through direct video memory and through the BIOS and
 * expects the same cells from both. Further tests cover what is particular to each way: the BIOS
 * path moves the hardware cursor and has to put it back, and the direct path waits for retrace
 * when snow_check is set. Those waits are measured by counting reads of port 0x3DA.
 */
#include "video_fixture.h"

namespace {

class cell_paths : public video_fixture, public ::testing::WithParamInterface<std::uint8_t> {
protected:
    void SetUp() override {
        video_fixture::SetUp();
        start({.screen_char = '.', .screen_attr = 0x07}, GetParam());
    }
};

// Three cells from column 79 of row 3 take columns 79 and 80 and then column 1 of row 4. The cells
// on either side are checked to be untouched.
TEST_P(cell_paths, RunWrapsToTheNextRowAndStoresZeroAsZero) {
    std::vector<std::uint8_t> cells = {'a', 0x1E, 0, 0x2F, 'c', 0x30};
    EXPECT_EQ(v_putcells(cells.data(), draw_target, 79, 3, byte_count(cells)), 0);
    EXPECT_EQ(fake_cell_char(79, 3), 'a');
    EXPECT_EQ(fake_cell_attr(79, 3), 0x1E);
    EXPECT_EQ(fake_cell_char(80, 3), 0);
    EXPECT_EQ(fake_cell_attr(80, 3), 0x2F);
    EXPECT_EQ(fake_cell_char(1, 4), 'c');
    EXPECT_EQ(fake_cell_attr(1, 4), 0x30);
    EXPECT_EQ(fake_cell_char(78, 3), '.');
    EXPECT_EQ(fake_cell_char(2, 4), '.');
}

TEST_P(cell_paths, ReadsBackAcrossTheRowEnd) {
    std::vector<std::uint8_t> cells = {'a', 0x1E, 0, 0x2F, 'c', 0x30};
    v_putcells(cells.data(), draw_target, 80, 9, byte_count(cells));
    std::vector<std::uint8_t> read(6, 0xEE);
    EXPECT_EQ(v_getcells(draw_target, 80, 9, read.data(), byte_count(read)), 0);
    EXPECT_EQ(read, cells);
}

// From (79, 25) there is room for w and x, and the rest is dropped. From row 0 the first two cells
// lie above the screen, so y and z land on (1, 1) and (2, 1). A read past the end leaves the 0xEE
// filler in place.
TEST_P(cell_paths, CellsOffTheScreenAreNeitherWrittenNorRead) {
    auto cells = cells_of("wxyz", 0x4F);
    v_putcells(cells.data(), draw_target, 79, 25, byte_count(cells));
    EXPECT_EQ(fake_cell_char(79, 25), 'w');
    EXPECT_EQ(fake_cell_char(80, 25), 'x');
    v_putcells(cells.data(), draw_target, 79, 0, byte_count(cells));
    EXPECT_EQ(fake_cell_char(1, 1), 'y');
    EXPECT_EQ(fake_cell_char(2, 1), 'z');
    std::vector<std::uint8_t> read(8, 0xEE);
    v_getcells(draw_target, 80, 25, read.data(), byte_count(read));
    EXPECT_EQ(read[0], 'x');
    EXPECT_EQ(read[2], 0xEE);
}

// GoogleTest accepts letters, digits and underscores in these names, and they must differ within
// the suite.
std::string method_name(const ::testing::TestParamInfo<std::uint8_t>& method) {
    return method.param == DMA ? "Dma" : "Bios";
}

INSTANTIATE_TEST_SUITE_P(DmaAndBios, cell_paths, ::testing::Values(DMA, BIOS), method_name);

class bios_path : public video_fixture {
protected:
    void SetUp() override {
        video_fixture::SetUp();
        start({.cursor_row0 = 4, .cursor_column0 = 7, .cursor_start = 6, .cursor_end = 7}, BIOS);
    }
    std::uint8_t shape_start() {
        std::uint8_t row0, column0, start, end;
        fake_cursor(&row0, &column0, &start, &end);
        return start;
    }
};

// After a run the shape must be back at 6, but a cursor switched off must not reappear through
// that.
TEST_F(bios_path, RestoresTheCursorShapeAfterARunUnlessItIsOff) {
    auto cells = cells_of("hello", 0x07);
    v_putcells(cells.data(), draw_target, 1, 1, byte_count(cells));
    EXPECT_EQ(shape_start(), 6);
    v_cursoroff();
    v_putcells(cells.data(), draw_target, 1, 1, byte_count(cells));
    EXPECT_EQ(shape_start() & 0x20, 0x20);
    v_cursoron();
    EXPECT_EQ(shape_start(), 6);
}

TEST_F(bios_path, PlacesTheCursorOnTheActiveTileAfterARun) {
    tile_rec tile{.cursor_x = 3, .cursor_y = 2, .virtual_x = 1, .virtual_y = 1};
    tile.rows = 5;
    window_rec window{.physical_x = 10, .physical_y = 4, .border = 5, .columns = 20, .rows = 5};
    window.tile[0] = &tile;
    wdw[0] = &window;
    active_wdw = 0;
    auto cells = cells_of("abc", 0x07);
    v_putcells(cells.data(), draw_target, 40, 20, byte_count(cells));
    std::uint8_t row0, column0, start, end;
    fake_cursor(&row0, &column0, &start, &end);
    // Window x 10, plus 1 for the frame, plus 2 for tile column 3, minus 1 because the hardware
    // counts from 0, gives 12. The row is 5 in the same way.
    EXPECT_EQ(column0, 10 + 1 + 2 - 1);
    EXPECT_EQ(row0, 4 + 1 + 1 - 1);
}

TEST_F(bios_path, StartupScreenIsReadThroughTheBios) {
    fake_reset({.screen_char = 'q', .screen_attr = 0x5A});
    reset_library_globals();
    // The method has to be chosen before wn_init, which reads the startup screen. Byte 3999 is the
    // attribute of the last cell.
    update_method = BIOS;
    ASSERT_EQ(wn_init(), 0);
    EXPECT_EQ(startup_screen[0], 'q');
    EXPECT_EQ(startup_screen[3999], 0x5A);
}

class retrace : public video_fixture {
protected:
    void SetUp() override {
        video_fixture::SetUp();
        start();
        snow_check = 1;
        source.assign(4000, 'r');
        pc_inportb(0x3DA); // in retrace, so that every wait costs the same reads
    }
    unsigned waits_for_put(std::int16_t nbytes) {
        unsigned before = fake_port_reads(0x3DA);
        v_putcells(source.data(), draw_target, 1, 1, nbytes);
        return fake_port_reads(0x3DA) - before;
    }
    unsigned waits_for_get(std::int16_t nbytes) {
        std::vector<std::uint8_t> read(static_cast<std::size_t>(nbytes));
        unsigned before = fake_port_reads(0x3DA);
        v_getcells(draw_target, 1, 1, read.data(), nbytes);
        return fake_port_reads(0x3DA) - before;
    }
    std::vector<std::uint8_t> source;
};

// The counts show a chunk of 150 bytes: 300 take two waits, 301 already three. Cell (1, 3) starts
// at byte 320, so it proves that the third chunk is written. With snow_chunk at 0 the run goes out
// after a single wait.
TEST_F(retrace, PutWaitsBeforeEveryChunk) {
    unsigned one_wait = waits_for_put(150);
    ASSERT_GT(one_wait, 0u);
    EXPECT_EQ(waits_for_put(400), 3 * one_wait);
    EXPECT_EQ(waits_for_put(300), 2 * one_wait);
    EXPECT_EQ(waits_for_put(301), 3 * one_wait);
    EXPECT_EQ(fake_cell_char(1, 3), 'r');
    snow_chunk = 0;
    EXPECT_EQ(waits_for_put(400), one_wait);
}

// Reading costs two waits whatever the length, so 150 bytes take as many as 400.
TEST_F(retrace, GetWaitsOnceBeforeAndOnceBeforeTheRest) {
    unsigned one_wait = waits_for_put(150);
    EXPECT_EQ(waits_for_get(400), 2 * one_wait);
    EXPECT_EQ(waits_for_get(150), 2 * one_wait);
}

// Either condition alone is enough to skip the waits: a freeze with snow_check still set, or
// snow_check cleared with no freeze.
TEST_F(retrace, FrozenOrSnowFreeOutputNeverWaits) {
    freeze_count = 1;
    EXPECT_EQ(waits_for_put(400), 0u);
    EXPECT_EQ(waits_for_get(400), 0u);
    freeze_count = 0;
    snow_check = 0;
    EXPECT_EQ(waits_for_put(400), 0u);
}

} // namespace
