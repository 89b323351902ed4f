/*
 * The tests run wn_init on a fake PC with a chosen video mode, page, cursor, mouse or failing
 * allocation, then check the globals and buffers it leaves behind. The machine must be set up
 * before wn_init, which reads its state. A loop that runs wn_init again resets the library's
 * globals first, and output through v_putcells confirms that the chosen memory is what the screen
 * shows.
 */
#include "video_fixture.h"

namespace {

using video_init = video_fixture;

TEST_F(video_init, ColourModeKeepsTheScreenAndCursorItFinds) {
    fake_reset({.cursor_start = 11, .cursor_end = 12, .screen_char = 'S', .screen_attr = 0x1E});
    window_rec stray;
    // Leftover pointers are planted in two entries of the window table to show that wn_init
    // empties them.
    wdw[3] = &stray;
    wdw[256] = &stray;
    ASSERT_EQ(wn_init(), 0);
    EXPECT_EQ(physical_columns, 80);
    EXPECT_EQ(physical_rows, 25);
    EXPECT_EQ(video_ram, pc_video_memory(0xB800));
    EXPECT_EQ(draw_target, video_ram);
    EXPECT_EQ(cursor_start, 11);
    EXPECT_EQ(cursor_end, 12);
    EXPECT_EQ(default_boxchars, box_sets[0]);
    EXPECT_EQ(wdw[3], nullptr);
    EXPECT_EQ(wdw[256], nullptr);
    // The two blocks are freeze_buffer and startup_screen, and both stay allocated.
    EXPECT_EQ(alloc_count, 2);
    ASSERT_NE(freeze_buffer, nullptr);
    ASSERT_NE(startup_screen, nullptr);
    EXPECT_EQ(startup_screen[0], 'S');
    // An 80 x 25 screen takes 80 x 25 x 2 = 4000 bytes, so 3998 and 3999 are the character and
    // attribute of the last cell.
    EXPECT_EQ(startup_screen[3998], 'S');
    EXPECT_EQ(startup_screen[3999], 0x1E);
    EXPECT_EQ(fake_console_output(), "");
}

TEST_F(video_init, GeometryAndVideoMemoryFollowTheMode) {
    struct mode_case {
        const char* name;
        std::uint8_t mode, page, lines;
        std::uint16_t columns, rows, segment;
        std::size_t offset;
    };
    // A page starts at its number times columns x rows x 2 bytes: 4000 for 80 x 25, 2000 for 40 x
    // 25, and 43 x 160 for 43 lines. A line count of 0 gives 25 rows.
    const mode_case cases[] = {
        {"mode 3 page 0", 3, 0, 0, 80, 25, 0xB800, 0},
        {"mode 3 page 2", 3, 2, 0, 80, 25, 0xB800, 2 * 4000},
        {"mode 2 with 43 lines, page 1", 2, 1, 43, 80, 43, 0xB800, 43 * 160},
        {"mode 1 page 3", 1, 3, 0, 40, 25, 0xB800, 3 * 2000},
        {"mode 0 page 0", 0, 0, 0, 40, 25, 0xB800, 0},
        {"mode 7 ignores the page", 7, 3, 0, 80, 25, 0xB000, 0},
        {"mode 7 with 43 lines keeps the 25 rows its 4 KiB hold", 7, 0, 43, 80, 25, 0xB000, 0},
        {"graphics mode becomes mode 3", 0x13, 0, 0, 80, 25, 0xB800, 0},
    };
    for (const auto& c : cases) {
        reset_library_globals();
        fake_reset({.mode = c.mode, .page = c.page});
        // This must follow the reset, which puts the library's globals back to their start-up
        // values.
        screen_lines = c.lines;
        ASSERT_EQ(wn_init(), 0) << c.name;
        EXPECT_EQ(physical_columns, c.columns) << c.name;
        EXPECT_EQ(physical_rows, c.rows) << c.name;
        EXPECT_EQ(video_ram, pc_video_memory(c.segment) + c.offset) << c.name;
        EXPECT_EQ(draw_target, video_ram) << c.name;
    }
    // This looks at the machine left by the last case, so the graphics mode has to stay at the end
    // of the table.
    EXPECT_EQ(pc_bios_getmode(), 3) << "an unsupported mode is replaced by mode 3";
    EXPECT_EQ(fake_console_output(), "");
}

TEST_F(video_init, MonochromeScreenIsReadFromItsOwnMemory) {
    fake_reset({.mode = 7, .page = 0, .screen_char = 'M', .screen_attr = 0x70});
    ASSERT_EQ(wn_init(), 0);
    EXPECT_EQ(startup_screen[0], 'M');
    EXPECT_EQ(startup_screen[1], 0x70);
    auto cells = cells_of("mono", 0x07);
    v_putcells(cells.data(), draw_target, 1, 2, byte_count(cells));
    EXPECT_EQ(fake_row_text(2).substr(0, 4), "mono");
}

// Setting mode 3 shows page 0, whatever page the unsupported mode had active, so output
// must go there to be seen.
TEST_F(video_init, AReplacedModeIsUsedOnThePageItShows) {
    fake_reset({.mode = 0x0D, .page = 1});
    ASSERT_EQ(pc_bios_getpage(), 1);
    ASSERT_EQ(wn_init(), 0);
    EXPECT_EQ(active_page, 0);
    EXPECT_EQ(video_ram, pc_video_memory(0xB800));
    auto cells = cells_of("seen", 0x07);
    v_putcells(cells.data(), draw_target, 1, 1, byte_count(cells));
    EXPECT_EQ(fake_row_text(1).substr(0, 4), "seen");
}

TEST_F(video_init, AScreenTallerThanVideoMemoryIsCut) {
    fake_reset({.mode = 3, .page = 7});
    // 250 rows of 160 bytes need 40000 bytes, more than the colour memory holds. The row count is
    // cut to the whole rows that fit, and the start falls back to the beginning of the memory
    // although page 7 was active.
    screen_lines = 250;
    ASSERT_EQ(wn_init(), 0);
    std::size_t size = pc_video_memory_size(0xB800);
    EXPECT_EQ(physical_rows, size / 160);
    EXPECT_EQ(video_ram, pc_video_memory(0xB800));
}

TEST_F(video_init, DetectsTheMouseAndSetsItsTextCursor) {
    fake_reset();
    ASSERT_EQ(wn_init(), 0);
    EXPECT_EQ(mouse_installed, 1);
    EXPECT_EQ(fake_mouse_calls(0), 1u);
    EXPECT_EQ(fake_mouse_calls(10), 1u);

    reset_library_globals();
    // Without a mouse interrupt vector there is nothing to call, so neither the detection
    // (function 0) nor the cursor set-up (function 10) may be tried.
    fake_reset({.mouse_vector = false});
    ASSERT_EQ(wn_init(), 0);
    EXPECT_EQ(mouse_installed, 0);
    EXPECT_EQ(fake_mouse_calls(0), 0u);
    EXPECT_EQ(fake_mouse_calls(10), 0u);
}

TEST_F(video_init, OutOfMemoryGivesMinusEight) {
    for (unsigned failing : {1u, 2u}) {
        reset_library_globals();
        fake_reset();
        // The out-of-memory message waits for a key, so one must be ready before wn_init runs.
        fake_push_console("k");
        wn_malloc_fail_nth(failing);
        EXPECT_EQ(wn_init(), -8) << "allocation " << failing;
        EXPECT_EQ(fake_console_output(), "Out of memory") << "allocation " << failing;
        // A failed request is counted as well, and wn_init gives up at the first failure. The
        // count is 1 when the first request fails and 2 when the second does.
        EXPECT_EQ(alloc_count, static_cast<std::int16_t>(failing));
        EXPECT_EQ(freeze_buffer != nullptr, failing == 2) << "the first buffer stays";
        EXPECT_EQ(startup_screen, nullptr);
    }
}

TEST_F(video_init, SmodeAcceptsOnlyModesZeroToFifteen) {
    struct smode_case {
        std::int16_t mode;
        std::int16_t result;
    };
    // Only the low byte counts: 0x0107 is accepted as mode 7, while -1 is seen as 0xFF and
    // refused.
    const smode_case cases[] = {{0, 0}, {15, 0}, {0x0107, 0}, {16, -3}, {-1, -3}, {0x80, -3}};
    for (const auto& c : cases) {
        fake_reset({.mode = 3});
        // A refused mode asks whether to continue, and Enter answers it.
        fake_push_console("\r");
        EXPECT_EQ(v_smode(c.mode), c.result) << "mode " << c.mode;
        if (c.result == 0) {
            EXPECT_EQ(pc_bios_getmode(), c.mode & 0xFF) << "mode " << c.mode;
            EXPECT_EQ(fake_console_output(), "") << "mode " << c.mode;
        } else {
            EXPECT_EQ(pc_bios_getmode(), 3) << "mode " << c.mode;
            EXPECT_EQ(fake_console_output(),
                      "Passed bad parameters to v_smode\r\nPress Ctrl-C to exit, Enter to continue?")
                << "mode " << c.mode;
        }
    }
}

TEST_F(video_init, SmodeLeavesTheGeometryAlone) {
    start();
    // Mode 1 has 40 columns, but v_smode does not work out the geometry again. That happens in
    // wn_init.
    v_smode(1);
    EXPECT_EQ(physical_columns, 80);
    EXPECT_EQ(video_ram, pc_video_memory(0xB800));
}

} // namespace
