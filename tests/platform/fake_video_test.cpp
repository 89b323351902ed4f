/*
 * Checks the simulated display and the hardware state around it: BIOS video calls, video memory,
 * I/O ports and the BIOS data area. Tests choose a start-up state with fake_reset, change it
 * through one interface and often read it back through another, so the views must agree. BIOS
 * cursor positions count from 0, while the fake_cell and fake_row helpers count from 1. Video
 * memory holds a character byte followed by an attribute byte for a cell.
 */
#include "platform/fake.h"

#include <gtest/gtest.h>

namespace {

TEST(FakeVideo, StartUpScreenAndCursorFromSetUp) {
    fake_reset({.mode = 3,
                .cursor_row0 = 4,
                .cursor_column0 = 9,
                .cursor_start = 11,
                .cursor_end = 12,
                .screen_char = 0xB1,
                .screen_attr = 0x1E});
    EXPECT_EQ(pc_bios_getmode(), 3);
    EXPECT_EQ(fake_row_text(25), std::string(80, '\xB1'));
    EXPECT_EQ(fake_cell_attr(80, 25), 0x1E);
    std::uint8_t row = 0, column = 0, start = 0, end = 0;
    fake_cursor(&row, &column, &start, &end);
    EXPECT_EQ(row, 4);
    EXPECT_EQ(column, 9);
    EXPECT_EQ(start, 11);
    EXPECT_EQ(end, 12);
    // Positions outside the screen give 0 or an empty string, which later tests use to find out
    // how many rows exist.
    EXPECT_EQ(fake_cell_char(81, 1), 0) << "off the screen";
    EXPECT_EQ(fake_row_text(26), "");
}

TEST(FakeVideo, ModesGiveTheirGeometryAndMemory) {
    fake_reset({.mode = 1});
    EXPECT_EQ(fake_row_text(1).size(), 40u);
    // Offset 0x4A of the BIOS data area holds the number of columns.
    EXPECT_EQ(pc_bda_peek(0x4A), 40);
    fake_reset({.mode = 7, .screen_char = 'm'});
    EXPECT_EQ(fake_row_text(1).size(), 80u);
    EXPECT_EQ(pc_video_memory(0xB000)[0], 'm');
    // One 80 x 25 page takes 80 * 25 * 2 = 4000 bytes, so monochrome memory has room for a single
    // page.
    EXPECT_EQ(pc_video_memory_size(0xB000), 4096u);
    EXPECT_EQ(pc_video_memory_size(0xB800), 32768u);
    EXPECT_EQ(pc_video_memory(0xA000), nullptr);
    // A graphics mode is accepted and leaves an 80 x 25 text screen.
    pc_bios_setmode(0x13);
    EXPECT_EQ(pc_bios_getmode(), 0x13);
    EXPECT_EQ(fake_row_text(25), std::string(80, ' '));
}

TEST(FakeVideo, SetModeClearsUnlessBitSeven) {
    fake_reset({.screen_char = 'x'});
    // 0x83 is mode 3 with bit 7 set, which asks for the memory to be kept.
    pc_bios_setmode(0x83);
    EXPECT_EQ(fake_cell_char(1, 1), 'x');
    pc_bios_setmode(3);
    EXPECT_EQ(fake_cell_char(1, 1), ' ');
    EXPECT_EQ(fake_cell_attr(1, 1), 0x07);
}

TEST(FakeVideo, PagesFollowEachOtherInVideoMemory) {
    fake_reset({.mode = 3, .page = 2, .screen_char = 'p'});
    EXPECT_EQ(pc_bios_getpage(), 2);
    const std::uint8_t* memory = pc_video_memory(0xB800);
    // Pages lie 4000 bytes apart without padding, so page 2 starts at 8000. A 40-column page takes
    // 2000 bytes, which puts page 3 at 6000 below.
    EXPECT_EQ(memory[2 * 4000], 'p');
    EXPECT_NE(memory[0], 'p');
    fake_reset({.mode = 1, .page = 3, .screen_char = 'q'});
    EXPECT_EQ(pc_video_memory(0xB800)[3 * 2000], 'q');
}

TEST(FakeVideo, WriteAndReadCellAtTheCursor) {
    fake_reset();
    pc_bios_setcursorpos(0, 0, 78);
    // From column 78 two cells fit on the row and the third lands at the start of the next.
    pc_bios_writecell(0, 'Z', 0x4F, 3); // runs over into the next row, cursor stays
    EXPECT_EQ(fake_row_text(1).substr(78), "ZZ");
    EXPECT_EQ(fake_cell_char(1, 2), 'Z');
    EXPECT_EQ(fake_cell_attr(1, 2), 0x4F);
    EXPECT_EQ(fake_cell_char(2, 2), ' ');
    // The attribute is in the high byte and 'Z' (0x5A) in the low byte. Reading it here also shows
    // that the cursor stayed at the first cell written.
    EXPECT_EQ(pc_bios_readcell(0), 0x4F5A);
    pc_bios_setcursorpos(0, 24, 79);
    // Just one of the 50 repeats fits. Byte 4000 is the first of page 1 and would be hit if the
    // count were not cut.
    pc_bios_writecell(0, 'E', 0x07, 50); // stops at the end of the page
    EXPECT_EQ(fake_cell_char(80, 25), 'E');
    EXPECT_EQ(pc_video_memory(0xB800)[4000], ' ') << "page 1 untouched";
    // Cursor positions are kept per page.
    pc_bios_setcursorpos(1, 3, 4);
    std::uint8_t row = 0, column = 0, start = 0, end = 0;
    pc_bios_getcursor(0, &row, &column, &start, &end);
    EXPECT_EQ(row, 24);
    pc_bios_getcursor(1, &row, &column, &start, &end);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(column, 4);
}

TEST(FakeVideo, FontLoadsChangeRowsInEightyColumnColourModes) {
    fake_reset();
    pc_bios_loadfont(0x12);
    EXPECT_EQ(fake_row_text(43).size(), 80u);
    // The data area stores the number of rows minus one, so 43 rows read as 42.
    EXPECT_EQ(pc_bda_peek(0x84), 42);
    pc_bios_loadfont(0x11);
    EXPECT_EQ(fake_row_text(26), "");
    fake_reset({.mode = 7});
    // 43 rows would need 43 * 80 * 2 = 6880 bytes, so the font load leaves the row count alone.
    pc_bios_loadfont(0x12);
    EXPECT_EQ(fake_row_text(26), "") << "4 KiB of monochrome memory hold 25 rows";
}

TEST(FakeVideo, CursorShape) {
    fake_reset();
    // Bit 5 of the start line turns the cursor off, so the value has to be kept whole and not
    // masked to a line number.
    pc_bios_setcursortype(0x20, 0);
    std::uint8_t row = 0, column = 0, start = 0, end = 0;
    fake_cursor(&row, &column, &start, &end);
    EXPECT_EQ(start, 0x20);
    EXPECT_EQ(pc_bda_peek(0x61), 0x20);
}

TEST(FakePorts, RetraceStatusTogglesAndReadsAreCounted) {
    fake_reset();
    const std::uint8_t first = pc_inportb(0x3DA);
    const std::uint8_t second = pc_inportb(0x3DA);
    // Bit 3 is the vertical retrace. It differs between two reads in a row, so polling loops end
    // without the clock moving.
    EXPECT_NE(first & 8, second & 8);
    // Both halves of a retrace wait end.
    while (pc_inportb(0x3DA) & 8) {
    }
    while (!(pc_inportb(0x3DA) & 8)) {
    }
    // Two reads above and at least one in either loop make four.
    EXPECT_GE(fake_port_reads(0x3DA), 4u);
    EXPECT_EQ(fake_port_reads(0x3B5), 0u);
}

TEST(FakePorts, CrtcRegistersKeepWhatWasWritten) {
    fake_reset();
    // The first port selects a register and the second carries its data, so the index must be
    // written first.
    pc_outportb(0x3B4, 0x14);
    pc_outportb(0x3B5, 7);
    EXPECT_EQ(fake_crtc_register(0x14), 7);
    EXPECT_EQ(pc_inportb(0x3B5), 7);
    fake_reset();
    EXPECT_EQ(fake_crtc_register(0x14), 0);
}

TEST(FakeBda, TickCountFollowsTheClockAtEighteenPointTwo) {
    fake_reset();
    EXPECT_EQ(pc_bios_ticks(), 0u);
    fake_advance_ms(1000);
    EXPECT_EQ(pc_bios_ticks(), 18u);
    fake_advance_ms(9000);
    // At 18.2 ticks a second, 10 seconds give 182. Rounding down at each step instead would give
    // 18 + 163 = 181, so the count must come from the total time.
    EXPECT_EQ(pc_bios_ticks(), 182u);
    EXPECT_EQ(pc_bda_peek(0x6C), 182);
    EXPECT_EQ(pc_bda_peek(0x6D), 0);
}

TEST(FakeBda, EgaByteAndFlagsKeepWhatWasPoked) {
    fake_reset();
    pc_bda_poke(0x87, pc_bda_peek(0x87) | 1);
    EXPECT_EQ(pc_bda_peek(0x87) & 1, 1);
    fake_set_kb_flags(0x0250);
    EXPECT_EQ(pc_kb_flags(), 0x0250);
    // Offset 0x17 holds the low byte of the flag word, so 0x0250 shows as 0x50.
    EXPECT_EQ(pc_bda_peek(0x17), 0x50);
}

} // namespace
