/*
 * Builds small scenes of overlapping windows on a fake 80 by 25 screen and compares the
 * characters, attributes and visibility answers with worked-out pictures. Scenes are opened from
 * back to front, then changed either through library calls or by writing into the records behind
 * the compositor's back; the second way shows which cells a repaint really copied. The window
 * under test is usually judged against active_wdw and active_save, the area kept from under the
 * active window. The closing part applies random changes and checks the screen after each one
 * against a full repaint made in the freeze buffer.
 */
#include "support/windows_screen.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// Rectangles here include the ring of one cell around a window's content: create(2, 2, 20, 1)
// spans columns 2..23 and rows 2..4, with its text at columns 3..22 of row 3. Helper arguments
// differ in order: screen_text takes row, first column, last column, while screen_block and
// fake_cell_attr take the column first.
class compose : public windows_without_bars {
protected:
    // Fills a tile's whole virtual screen without telling the compositor, so a test can
    // see which repaint picks the change up.
    static void fill_silently(std::uint16_t h, std::uint8_t t, char ch) {
        tile_rec* tile = wdw[h]->tile[t];
        // A cell is two bytes, character then attribute, so cell i starts at byte 2 * i. The loop
        // covers the virtual size and not just the view, so the letter shows wherever the view is
        // scrolled.
        for (int i = 0; i < tile->virtual_rows * tile->virtual_columns; ++i) {
            tile->vs[2 * i] = static_cast<std::uint8_t>(ch);
            tile->vs[2 * i + 1] = 0x07;
        }
    }

    // A frameless window showing nothing but one letter.
    static std::uint16_t letters(int x, int y, int columns, int rows, char ch) {
        // With frame style 0 the ring cells show content too, so a window of 6 by 2 puts letters
        // in 8 by 4 cells.
        std::uint16_t h = create(x, y, columns, rows, 0);
        fill_silently(h, 0, ch);
        return h;
    }

    // Three frameless windows: a over b over c in the list, c opened last.
    void open_three() {
        a = letters(1, 1, 6, 2, 'a'); // columns 1..8, rows 1..4
        b = letters(5, 2, 6, 2, 'b'); // columns 5..12, rows 2..5
        c = letters(3, 3, 4, 1, 'c'); // columns 3..8, rows 3..5
        open_on_top(a);
        open_on_top(b);
        open_on_top(c);
    }

    // A framed window with a 20-cell row, partly under a window above it (b) and partly
    // under the active window (d), and a window c far from both:
    //   columns 3..7 free, 8..12 under b, 13..16 free, 17..21 under d, 22 free.
    void open_partly_covered() {
        // Opening order matters: d must come last to be the active window, and c comes between so
        // that b is neither active nor next to the top. The content of a lies on screen row 3,
        // which both b (rows 1..5) and d (rows 2..5) cross.
        a = create(2, 2, 20, 1);
        b = create(8, 1, 3, 3);
        c = create(50, 10, 5, 2);
        d = create(17, 2, 3, 2);
        open_on_top(a);
        open_on_top(b);
        open_on_top(c);
        open_on_top(d);
    }

    // Moves the record first and then tells wn_refresh how far it went. The new place is read from
    // the record, and the distance is what lets the vacated columns be repaired: after dx = 29 a
    // window now at column 30 has left column 1.
    static void move_by(std::uint16_t h, int dx) {
        wdw[h]->physical_x = static_cast<std::int16_t>(wdw[h]->physical_x + dx);
        wn_refresh(h, 0, static_cast<std::int16_t>(dx), 0, 0, 0, 0);
    }

    std::uint16_t a = NO_WINDOW, b = NO_WINDOW, c = NO_WINDOW, d = NO_WINDOW;
};

// Reads the stacking from cells shared by several windows. Column 5 of row 3 belongs to a, b and c
// and shows c, which was opened last; column 5 of row 2 belongs to a and b and shows b.
TEST_F(compose, windows_overlap_in_list_order_with_the_active_one_on_top) {
    for (std::uint8_t method : {std::uint8_t{DMA}, std::uint8_t{BIOS}}) {
        update_method = method;
        open_three();
        EXPECT_EQ(screen_block(1, 1, 12, 5),
                  "aaaaaaaa....\n"
                  "aaaabbbbbbbb\n"
                  "aaccccccbbbb\n"
                  "aaccccccbbbb\n"
                  "..ccccccbbbb\n")
            << "method " << int{method};
        // Setting the variable directly leaves the list order alone. So a rises above both others,
        // while c still covers b where those two meet outside a.
        active_wdw = a;
        wn_redraw();
        EXPECT_EQ(screen_block(1, 1, 12, 5),
                  "aaaaaaaa....\n"
                  "aaaaaaaabbbb\n"
                  "aaaaaaaabbbb\n"
                  "aaaaaaaabbbb\n"
                  "..ccccccbbbb\n")
            << "method " << int{method} << ": the active window is drawn after every other";
        // The windows go before the next pass, so that the other method starts with an empty
        // screen.
        for (std::uint16_t h : {a, b, c}) {
            wn_delw(h);
        }
    }
}

// Cell (2, 2) is the corner of a and lies outside b, so it stays visible after b opens. Its colour
// can therefore change only if opening b also repaints the frame of the window that lost the
// activation.
TEST_F(compose, the_active_frame_has_its_own_colours) {
    a = create(2, 2, 10, 3);
    b = create(6, 4, 10, 3);
    open_on_top(a);
    EXPECT_EQ(fake_cell_attr(2, 2), active_frame_attr);
    open_on_top(b);
    EXPECT_EQ(fake_cell_attr(2, 2), inactive_frame_attr) << "the window below";
    EXPECT_EQ(fake_cell_attr(6, 4), active_frame_attr) << "the window on top";
}

// Here c is active and far away, so the window covering a is an ordinary one. wn_covered answers 1
// for that case, and 2 when the active window does the covering.
TEST_F(compose, a_window_under_another_changes_unseen_until_uncovered) {
    a = create(2, 3, 6, 1);
    b = create(1, 1, 20, 8);
    c = create(40, 10, 5, 2);
    open_on_top(a);
    open_on_top(b);
    open_on_top(c);
    EXPECT_EQ(wn_covered(a), 1);
    std::string before = screen_block(1, 1, 22, 10);
    // The write still returns 0 although nothing reaches the screen: the text is kept in the
    // virtual screen of a.
    EXPECT_EQ(vs_puts(a, 0, 1, 1, 6, 7, 0, "hidden"), 0);
    EXPECT_EQ(screen_block(1, 1, 22, 10), before);
    // This takes b from columns 1..22 to 30..51, clear of a at columns 2..9, so a has to be
    // composed again from its virtual screen.
    move_by(b, 29);
    EXPECT_EQ(screen_text(4, 2, 9), "║hidden║");
}

// Under DMA, moving the active window puts back the saved area instead of composing the windows
// below again. Text written under it must therefore reach the saved area at once, or the move
// would uncover old cells. BIOS runs the same steps and must end with the same picture.
TEST_F(compose, a_window_under_the_active_one_is_kept_current_in_the_saved_area) {
    for (std::uint8_t method : {std::uint8_t{DMA}, std::uint8_t{BIOS}}) {
        update_method = method;
        a = create(2, 3, 6, 1);
        b = create(1, 1, 20, 8);
        open_on_top(a);
        open_on_top(b);
        EXPECT_EQ(wn_covered(a), 2) << "method " << int{method};
        std::string before = screen_block(1, 1, 22, 10);
        vs_puts(a, 0, 1, 1, 6, 7, 0, "hidden");
        EXPECT_EQ(screen_block(1, 1, 22, 10), before) << "method " << int{method};
        move_by(b, 29);
        EXPECT_EQ(screen_text(4, 2, 9), "║hidden║") << "method " << int{method};
        wn_delw(b);
        wn_delw(a);
    }
}

// Changes that reach the screen through a refresh rather than cell by cell: moving the
// active window away must show them too, not what lay under it before.
TEST_F(compose, a_window_under_the_active_one_shows_its_refreshed_changes_when_uncovered) {
    // Each case names a change to the covered window, the screen row where it should appear and
    // the eight cells wanted there, columns 2..9. Row 3 is the top of the frame and row 4 the line
    // of text.
    struct change_case {
        const char* name;
        void (*change)(std::uint16_t h);
        int row;
        const char* want;
    };
    const change_case cases[] = {
        {"a fill", [](std::uint16_t h) { vs_fillchar(h, 0, 1, 1, 6, 1, 'f', 7, 0); }, 4, "║ffffff║"},
        {"a scroll", [](std::uint16_t h) { vs_delrow(h, 0, 1, 1, 6, 2, 1, 7, 0); }, 4, "║sssss ║"},
        {"a new name",
         [](std::uint16_t h) {
             wdw[h]->name = "new";
             wn_refresh(h, 0, 0, 0, 0, 0, 0);
         },
         3, "╔ new ═╗"},
    };
    for (const change_case& k : cases) {
        a = create(2, 3, 6, 1, 5, "old", 2, 6);
        b = create(1, 1, 20, 8);
        tile_rec* tile = wdw[a]->tile[0];
        // The virtual screen has two rows of six cells and the view shows the first. Cells 0..5
        // are blank, 6..10 hold s and 11 is blank, so deleting the first row brings "sssss " into
        // view. The blank at the end shows that the whole row moved.
        for (int i = 0; i < 12; ++i) {
            tile->vs[2 * i] = static_cast<std::uint8_t>(i < 6 || i == 11 ? ' ' : 's');
        }
        open_on_top(a);
        open_on_top(b);
        // The value 2 is the precondition for the case: the window must lie under the active one,
        // so that the saved area is what its change has to reach.
        ASSERT_EQ(wn_covered(a), 2) << k.name;
        k.change(a);
        move_by(b, 29);
        EXPECT_EQ(screen_text(k.row, 2, 9), k.want) << k.name;
        wn_delw(b);
        wn_delw(a);
    }
}

// A hidden active window covers nothing, so what is written where it lies goes straight
// to the screen; moving it must not put back an area saved there earlier.
TEST_F(compose, moving_a_hidden_active_window_leaves_the_screen_as_it_is) {
    a = create(2, 3, 6, 1);
    b = create(1, 1, 20, 8);
    open_on_top(a);
    open_on_top(b);
    wn_hidew(a);
    wn_hidew(b);
    // The next steps depend on this: the active handle now names a hidden window while b is still
    // to be changed.
    ASSERT_EQ(active_wdw, a) << "the activation falls to the hidden window below";
    wn_hidew(b);
    wn_movew(b, 1, 0); // a full repaint with the active window hidden
    // After the move b has its frame at column 2, so its column 1 is screen column 3, and its row
    // 3 is screen row 4. That is inside the rectangle of a, columns 2..9 and rows 3..5, where an
    // old saved area would wipe the text if it were put back.
    vs_puts(b, 0, 1, 3, 6, 7, 0, "hidden");
    ASSERT_EQ(screen_text(4, 3, 8), "hidden");
    wn_movew(a, 29, 0);
    EXPECT_EQ(screen_text(4, 3, 8), "hidden");
}

// Twenty letters fall on columns 3..22: A..E are free, F..J lie under b, K..N are free, O..S lie
// under d and T is free.
TEST_F(compose, a_partly_covered_tile_shows_only_its_free_cells) {
    open_partly_covered();
    vs_puts(a, 0, 1, 1, 20, 7, 0, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(screen_text(3, 3, 22), "ABCDE║   ║KLMN║   ║T");
    ASSERT_NE(active_save, nullptr);
    std::string saved;
    for (int column = 0; column < 5; ++column) {
        // The saved area starts at the top left of d, column 17 and row 2. Screen row 3 is
        // therefore its row 1, and five columns from there give the cells at 17..21.
        saved += static_cast<char>(active_save->cells[2 * (1 * active_save->columns + column)]);
    }
    EXPECT_EQ(saved, "OPQRS") << "the cells under the active window";
    // Uncovering by the active window comes first and brings out O..S alone; F..J stay hidden
    // until b moves too.
    move_by(d, 23);
    EXPECT_EQ(screen_text(3, 3, 22), "ABCDE║   ║KLMNOPQRST");
    move_by(b, 30);
    EXPECT_EQ(screen_text(3, 3, 22), "ABCDEFGHIJKLMNOPQRST");
}

// wn_covered and wn_clear are not opposites. The partly covered a answers 0 to both: it is not
// wholly hidden, and not wholly free either.
TEST_F(compose, visibility_of_windows_tiles_and_cells) {
    open_partly_covered();
    EXPECT_EQ(wn_covered(a), 0);
    EXPECT_EQ(wn_clear(a), 0);
    EXPECT_EQ(wn_tilecovered(a, 0), 0);
    EXPECT_EQ(wn_tileclear(a, 0), 0);
    EXPECT_EQ(wn_clear(b), 1);
    EXPECT_EQ(wn_covered(d), 0);
    EXPECT_EQ(wn_clear(d), 1);
    struct cell_case {
        const char* name;
        std::uint16_t h;
        std::int16_t column, row, want;
    };
    // Columns and rows count from 1 inside the tile, so column n of a is screen column n + 2.
    // Column 6 is screen column 8, the left side of b, and gives 0; column 15 is screen column 17,
    // the left side of d, and gives 2, because such a cell has to go to the saved area.
    const cell_case cases[] = {
        {"free cell", a, 1, 1, 1},
        {"under the window above", a, 6, 1, 0},
        {"under the active window", a, 15, 1, 2},
        {"last free cell", a, 20, 1, 1},
        {"right of the view", a, 21, 1, 0},
        {"below the view", a, 1, 2, 0},
        {"active window", d, 1, 1, 1},
    };
    for (const cell_case& k : cases) {
        EXPECT_EQ(wn_cellstate(k.h, 0, k.column, k.row), k.want) << k.name;
    }
    // Shifted by one, the 20-cell view shows virtual columns 2..21, so column 21 comes in and
    // column 1 drops out.
    wdw[a]->tile[0]->virtual_x = 2;
    EXPECT_EQ(vs_inview(a, 0, 21, 1), 1) << "a scrolled view";
    EXPECT_EQ(vs_inview(a, 0, 1, 1), 0) << "a scrolled view";
}

TEST_F(compose, while_zoomed_only_the_active_window_shows) {
    open_partly_covered();
    // The flag is set by hand, without wn_zoomw, so just the visibility answers change. In the
    // same scene b is wholly clear when not zoomed; here it counts as covered although d does not
    // touch it.
    zoomed = 1;
    EXPECT_EQ(wn_covered(b), 1);
    EXPECT_EQ(wn_tilecovered(b, 0), 1);
    EXPECT_EQ(wn_clear(b), 0);
    EXPECT_EQ(wn_tileclear(b, 0), 0);
    EXPECT_EQ(wn_cellstate(a, 0, 1, 1), 0);
    EXPECT_EQ(wn_cellstate(d, 0, 1, 1), 1);
    EXPECT_EQ(wn_covered(d), 0);
    zoomed = 0;
}

// The silent fill separates two sources for the uncovered cells: z would mean that a was composed
// again, a blank that the saved area was put back. Column 10 of row 5 is vacated when b goes from
// columns 5..16 to 25..36.
TEST_F(compose, moving_the_active_window_under_dma_repaints_only_itself) {
    a = create(1, 1, 40, 10);
    b = create(5, 3, 10, 3);
    open_on_top(a);
    open_on_top(b);
    fill_silently(a, 0, 'z');
    move_by(b, 20);
    EXPECT_EQ(screen_text(5, 10, 10), " ") << "what lay under it comes from the saved area";
    EXPECT_EQ(screen_text(4, 25, 36), "║          ║");
}

// The counterpart of the DMA case: here the vacated cells are composed from the windows, so the
// silent z appears in them. Column 2 of row 5 also belongs to a but lies outside the old and new
// places of b, and stays blank.
TEST_F(compose, other_moves_repaint_everything_in_the_changed_area) {
    struct move_case {
        const char* name;
        std::uint8_t method;
        bool move_active;
    };
    const move_case cases[] = {
        {"active window under the BIOS method", BIOS, true},
        {"window below the active one", DMA, false},
    };
    for (const move_case& k : cases) {
        update_method = k.method;
        a = create(1, 1, 40, 10);
        b = create(5, 3, 10, 3);
        c = create(60, 15, 5, 2);
        open_on_top(a);
        // Whichever of b and c is opened last becomes active, so one flag decides whether the
        // moved window b is the active one.
        open_on_top(k.move_active ? c : b);
        open_on_top(k.move_active ? b : c);
        fill_silently(a, 0, 'z');
        move_by(b, 20);
        EXPECT_EQ(screen_text(5, 10, 10), "z") << k.name;
        EXPECT_EQ(screen_text(5, 2, 2), " ") << k.name << ": outside the changed area nothing is copied";
        EXPECT_EQ(screen_text(4, 25, 36), "║          ║") << k.name;
        for (std::uint16_t h : {c, b, a}) {
            wn_delw(h);
        }
    }
}

// The new name is put in the record without a refresh. The title therefore shows whether the frame
// was drawn: it must still read "old" after the fill and "new" after the window's own refresh.
TEST_F(compose, a_tile_change_repaints_only_the_tile) {
    // The record keeps a pointer to the name, not the characters, so the arrays are static and
    // outlive the test body.
    static const char old_name[] = "old";
    static const char new_name[] = "new";
    a = create(2, 2, 10, 2, 5, old_name);
    open_on_top(a);
    wdw[a]->name = new_name;
    vs_fillchar(a, 0, 1, 1, 3, 1, 'x', 7, 0);
    EXPECT_EQ(screen_text(3, 3, 5), "xxx");
    EXPECT_EQ(screen_text(2, 4, 6), "old") << "the frame was not repainted";
    wn_refresh(a, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(screen_text(2, 4, 6), "new");
}

// Both windows get silent fills but one is refreshed. The blank left at column 31 proves that a
// refresh with no movement stays within its own window, under either method.
TEST_F(compose, a_whole_window_change_repaints_only_that_window) {
    for (std::uint8_t method : {std::uint8_t{DMA}, std::uint8_t{BIOS}}) {
        update_method = method;
        a = create(2, 2, 10, 2, 5, "a");
        b = create(30, 2, 10, 2, 5, "b");
        open_on_top(a);
        open_on_top(b);
        fill_silently(a, 0, 'x');
        fill_silently(b, 0, 'y');
        wn_refresh(a, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(screen_text(3, 3, 3), "x") << "method " << int{method};
        EXPECT_EQ(screen_text(3, 31, 31), " ") << "method " << int{method} << ": the other window is not repainted";
        wn_delw(b);
        wn_delw(a);
    }
}

// The refresh of a has to leave the cells of b and d standing, which gives x at 3..7, 13..16 and
// 22. The f put silently into c must not show, since c lies apart from a.
TEST_F(compose, a_partly_covered_window_is_repainted_under_the_ones_above) {
    open_partly_covered();
    fill_silently(a, 0, 'x');
    fill_silently(c, 0, 'f');
    wn_refresh(a, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(screen_text(3, 3, 22), "xxxxx║   ║xxxx║   ║x");
    EXPECT_EQ(screen_text(11, 51, 51), " ") << "outside the window's area nothing is copied";
}

// Both values of the last argument are tried, and the block compared is the full rectangle of b,
// columns 1..22 and rows 1..10, so a stray cell of a would be seen anywhere in it.
TEST_F(compose, a_covered_window_is_not_repainted) {
    a = create(2, 3, 6, 1);
    b = create(1, 1, 20, 8);
    open_on_top(a);
    open_on_top(b);
    std::string before = screen_block(1, 1, 22, 10);
    fill_silently(a, 0, 'x');
    wn_refresh(a, 0, 0, 0, 0, 0, 0);
    wn_refresh(a, 0, 0, 0, 0, 0, 1);
    EXPECT_EQ(screen_block(1, 1, 22, 10), before);
}

TEST_F(compose, a_hidden_window_is_painted_out) {
    a = create(2, 2, 10, 2);
    open_on_top(a);
    // Only the flag changes here; the refresh has to notice it and put the background, shown as
    // dots, where the window was.
    wdw[a]->hidden = 1;
    wn_refresh(a, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(screen_block(1, 1, 14, 5),
              "..............\n..............\n..............\n..............\n..............\n");
}

// While frozen, drawing goes to freeze_buffer and freeze_count holds the depth. The X cells are
// put in the buffer on rows 1..3, so each row can test a different thaw.
TEST_F(compose, only_the_outermost_thaw_shows_and_only_its_area) {
    wn_freeze();
    wn_freeze();
    const std::uint8_t x[2] = {'X', 0x07};
    for (std::int16_t row = 1; row <= 3; ++row) {
        for (std::int16_t column = 1; column <= 10; ++column) {
            v_putcells(x, draw_target, column, row, 2);
        }
    }
    // The inner thaw lowers the count from 2 to 1 and shows nothing. Its area is not remembered
    // either: row 1 is still dots after the outer thaw.
    wn_defrost(1, 1, 10, 1);
    EXPECT_EQ(freeze_count, 1);
    EXPECT_EQ(draw_target, freeze_buffer);
    EXPECT_EQ(screen_text(1, 1, 10), "..........");
    // The count reaches 0, drawing returns to video_ram, and five cells of row 2 are copied. The
    // other X cells stay in the buffer.
    wn_defrost(1, 2, 5, 2);
    EXPECT_EQ(freeze_count, 0);
    EXPECT_EQ(draw_target, video_ram);
    EXPECT_EQ(screen_block(1, 1, 10, 3), "..........\nXXXXX.....\n..........\n");
    // The count must not drop below 0, yet the area is still copied from the buffer, which keeps
    // its contents after a thaw. So columns 1 and 2 of row 3 appear.
    wn_defrost(1, 3, 2, 3);
    EXPECT_EQ(freeze_count, 0) << "a thaw without a freeze";
    EXPECT_EQ(screen_text(3, 1, 3), "XX.");
    wn_defrost(-5, -5, 200, 200);
    EXPECT_EQ(screen_text(1, 1, 3), "XXX") << "an area past the screen is cut to it";
}

// With no active window nothing is drawn out of turn, so the list order alone decides the picture,
// and no area is left in active_save.
TEST_F(compose, a_full_repaint_without_an_active_window_saves_nothing) {
    open_three();
    active_wdw = NO_WINDOW;
    wn_redraw();
    EXPECT_EQ(active_save, nullptr);
    EXPECT_EQ(screen_block(1, 1, 12, 5),
              "aaaaaaaa....\n"
              "aaaabbbbbbbb\n"
              "aaccccccbbbb\n"
              "aaccccccbbbb\n"
              "..ccccccbbbb\n");
}

TEST_F(compose, a_closed_tile_paints_nothing) {
    a = create(2, 2, 10, 2);
    // The result is the handle of the new tile: tile 0 is taken, so the copy becomes tile 1. It
    // starts closed, which is the state wanted here.
    ASSERT_EQ(wn_copyt(a, 0, a), 1);
    fill_silently(a, 1, 'x');
    // Clearing the flag rules out a hidden window as the reason for the refusal, leaving the
    // closed tile.
    wdw[a]->hidden = 0;
    std::string before = screen_block(1, 1, 14, 5);
    EXPECT_EQ(wn_updatet(a, 1), -100);
    EXPECT_EQ(screen_block(1, 1, 14, 5), before);
}

TEST_F(compose, the_second_tile_of_a_frameless_window_starts_below_its_divider_row) {
    a = create(3, 2, 4, 3, 0);
    window_rec* w = wdw[a];
    ASSERT_EQ(wn_copyt(a, 0, a), 1);
    tile_rec* top = w->tile[0];
    tile_rec* low = w->tile[1];
    // Tiles are laid out by hand: one row for each tile and one for the divider make up the
    // window's three rows. The links, last_tile and active_tile must agree with this before the
    // window is opened, because drawing goes by them.
    top->rows = 1;
    low->rows = 1;
    low->offset_y = 2;
    top->next_tile = 1;
    low->prev_tile = 0;
    low->closed = 0;
    w->last_tile = 1;
    w->active_tile = 1;
    open_on_top(a);
    vs_puts(a, 1, 1, 1, 6, 7, 0, "second");
    // The window is at row 2, so the tile's first row is 2 + 1 + offset_y 2 = 5. Having no frame,
    // its text starts at the window's own column 3 and is six cells wide, not four.
    EXPECT_EQ(screen_text(5, 3, 8), "second");
    vs_locatecur(a, 1, 2, 1);
    std::uint8_t row0 = 0, column0 = 0, start = 0, end = 0;
    fake_cursor(&row0, &column0, &start, &end);
    // The fake cursor counts from 0 and the window calls from 1, hence the added 1. Tile column 2
    // is screen column 4.
    EXPECT_EQ(row0 + 1, 5);
    EXPECT_EQ(column0 + 1, 4);
}

// The position of a is taken within the tile's virtual screen. The content of b starts at column
// 11 and row 6, so virtual cell (2, 2) lands on screen column 12 and row 7.
TEST_F(compose, a_window_drawn_into_a_tile_shows_through_it) {
    a = create(2, 2, 4, 1, 5, "in");
    b = create(10, 5, 20, 6, 5, nullptr, 8, 22);
    open_on_top(b);
    wdw[a]->tile[0]->scroll_bars = 0;
    vs_puts(a, 0, 1, 1, 4, 7, 0, "abcd");
    EXPECT_EQ(wn_drawinto(a, b, 0), 0);
    EXPECT_EQ(screen_block(12, 7, 17, 9), "╔ in ╗\n║abcd║\n╚════╝\n");
    EXPECT_EQ(wdw[a]->hidden, 1);
    // The size, the method and the target must describe the real screen after the call; otherwise
    // later drawing would use the wrong bounds or go to the wrong place.
    EXPECT_EQ(physical_rows, 25);
    EXPECT_EQ(physical_columns, 80);
    EXPECT_EQ(update_method, DMA);
    EXPECT_EQ(draw_target, video_ram);
}

TEST_F(compose, a_saved_area_is_put_back_and_freed) {
    open_three();
    std::string before = screen_block(1, 1, 12, 5);
    // The arguments are column, row, number of rows, number of columns: the area is columns 2..7
    // of rows 2..4.
    saved_rect* p = scr_saverect(2, 2, 3, 6);
    ASSERT_NE(p, nullptr);
    // The sum counts blocks: three for each of the three windows and two for each of the two saved
    // areas, 13 above the start.
    EXPECT_EQ(alloc_count, start_count + 3 * 3 + 2 + 2) << "three windows, the area under the active one, this one";
    // Wiping the screen first proves that the letters read afterwards come from the saved cells.
    wn_restorebackground();
    EXPECT_EQ(screen_text(3, 1, 12), "............");
    EXPECT_EQ(scr_restorerect(p), 0);
    EXPECT_EQ(screen_block(2, 2, 7, 4), "aaabbb\naccccc\naccccc\n");
    EXPECT_EQ(scr_restorerect(nullptr), -100);
    scr_freerect(nullptr);
}

// Random scenes and random changes, each followed by the slow truth: a full repaint off
// screen. The screen must already show what it composes, and the area saved under the
// active window must already hold what it saves there. Frames are full boxes or none (a
// partial outline leaves ring cells that the visibility tests count as covered), zooming
// is tried only where the virtual screen can fill the screen, and a hidden window comes
// back through wn_openw.
class random_changes : public windows_screen {
protected:
    // Both ends are included, so pick(0, 3) == 0 happens about one time in four. The standard does
    // not fix the sequence a distribution gives, so a failing seed replays for certain only with
    // the same build.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }
    std::int16_t pick16(int lo, int hi) { return static_cast<std::int16_t>(pick(lo, hi)); }

    void create_scene() {
        windows.clear();
        int count = pick(2, 6);
        for (int i = 0; i < count; ++i) {
            // Odd windows are small and can end up wholly covered. Windows 0 and 4 get a virtual
            // screen of 30 rows by 90 columns, large enough to zoom, so a scene has at least one.
            // Places go up to column 70 and row 20, so windows also run past the edge of the
            // screen.
            bool small = i % 2 != 0, screen_sized = i % 4 == 0;
            int columns = small ? pick(3, 8) : pick(20, 60), rows = small ? pick(1, 3) : pick(5, 15);
            auto h = static_cast<std::uint16_t>(
                wn_createw(static_cast<std::uint16_t>(screen_sized ? 30 : rows + pick(0, 5)),
                           static_cast<std::uint16_t>(screen_sized ? 90 : columns + pick(0, 5)),
                           static_cast<std::uint16_t>(pick(1, 70)), static_cast<std::uint16_t>(pick(1, 20)), 1, 1,
                           static_cast<std::uint16_t>(rows), static_cast<std::uint16_t>(columns), 0,
                           pick(0, 3) == 0 ? 0 : 5, "name", "tile"));
            windows.push_back(h);
            wn_openw(h);
        }
    }

    // One random change to window h; returns what it did, for the failure message.
    std::string change(std::uint16_t h) {
        window_rec* w = wdw[h];
        tile_rec* t = w->tile[0];
        char text[8];
        std::snprintf(text, sizeof text, "%c%c%c%c%c", 'A' + pick(0, 25), 'a' + pick(0, 25), '0' + pick(0, 9),
                      'a' + pick(0, 25), 'A' + pick(0, 25));
        // The starting cell lies inside the virtual screen of tile 0, and the widths and corners
        // picked from it below stay inside too. With 5 columns and x = 4, a text gets at most 2
        // cells.
        std::int16_t x = pick16(1, t->virtual_columns), y = pick16(1, t->virtual_rows);
        switch (pick(0, 15)) {
        case 0:
            vs_puts(h, 0, x, y, pick16(1, std::min(8, t->virtual_columns - x + 1)), pick(0, 15), pick(0, 15), text);
            return "vs_puts";
        case 1: vs_putc(h, 0, x, y, pick(0, 15), pick(0, 15), static_cast<std::uint8_t>(text[0])); return "vs_putc";
        case 2:
            vs_fillchar(h, 0, x, y, pick16(x, t->virtual_columns), pick16(y, t->virtual_rows), '#', pick(0, 15), 2);
            return "vs_fillchar";
        case 3: vs_printf(h, 0, 7, 1, "%s\n%s", text, text); return "vs_printf";
        case 4: vs_delrow(h, 0, 1, 1, t->virtual_columns, t->virtual_rows, 1, 2, 0); return "vs_delrow";
        case 5: wn_movew(h, pick16(-10, 10), pick16(-5, 5)); return "wn_movew";
        case 6: wn_movew(active_wdw, pick16(-10, 10), pick16(-5, 5)); return "wn_movew of the active window";
        case 7: wn_openw(h); return "wn_openw";
        case 8: wn_namew(h, pick(0, 1) ? "other" : "name"); return "wn_namew";
        case 9: wn_scrollvs(h, 0, pick16(-2, 2), pick16(-2, 2)); return "wn_scrollvs";
        case 10: w->hidden == 0 ? wn_hidew(h) : wn_openw(h); return "hide or open";
        case 11:
            if (w->tile[1] == nullptr) {
                // The copy takes the first free handle, 1; the record is read below.
                (void)wn_copyt(h, 0, h);
            }
            // One row for each tile and one for the divider need three rows, so the split is tried
            // only from there. If the tile is still closed, the write below goes into a closed
            // tile, which must not show.
            if (w->tile[1]->closed != 0 && w->tile[w->active_tile]->rows >= 3) {
                wn_openabst(h, 1, 1);
                return "wn_openabst";
            }
            vs_puts(h, 1, 1, 1, 4, 3, 4, text);
            return "vs_puts into tile 1";
        case 12: wn_sizet(h, w->active_tile, pick16(-3, 3), pick16(-2, 2)); return "wn_sizet";
        case 13:
            vs_putsmarkup(h, 0, x, y, pick16(1, std::min(8, t->virtual_columns - x + 1)), pick(0, 15), pick(0, 15),
                          pick(0, 15), pick(0, 15), "~a|Ab\\~c");
            return "vs_putsmarkup";
        case 14:
            vs_fillattr(h, 0, x, y, pick16(x, t->virtual_columns), pick16(y, t->virtual_rows), pick(0, 15), 3);
            return "vs_fillattr";
        default: {
            const window_rec* active = wn_window(active_wdw);
            // Unzooming is tried at once; zooming needs a visible active window with at least 80
            // virtual columns and, in its last tile, 25 virtual rows. Otherwise the step changes
            // nothing and the screen is checked all the same.
            if (zoomed != 0 || (active != nullptr && active->hidden == 0 && active->tile[0]->virtual_columns >= 80 &&
                                active->tile[active->last_tile]->virtual_rows >= 25)) {
                wn_zoomw();
                return "wn_zoomw";
            }
            return "nothing";
        }
        }
    }

    // Returns a copy, because the full repaint renews the saved area. No saved area gives an empty
    // vector.
    static std::vector<std::uint8_t> cells_of_area(const saved_rect* s) {
        return s == nullptr ? std::vector<std::uint8_t>{}
                            : std::vector<std::uint8_t>(s->cells, s->cells + 2 * s->rows * s->columns);
    }

    // Empty when the screen and the saved area are what a full repaint makes of them;
    // otherwise the first cell that differs.
    static std::string against_full_repaint() {
        // Screen and saved area must be copied before the redraw, which renews active_save even
        // while frozen.
        std::vector<std::uint8_t> screen(video_ram, video_ram + 2 * 80 * 25);
        std::vector<std::uint8_t> saved = cells_of_area(active_save);
        std::int16_t saved_x = active_save ? active_save->x : 0, saved_y = active_save ? active_save->y : 0;
        wn_freeze();
        wn_redraw();
        std::vector<std::uint8_t> composed(freeze_buffer, freeze_buffer + 2 * 80 * 25);
        // The area ends before it starts, so the thaw lifts the freeze without copying a cell. The
        // real screen stays as the changes left it, and later steps go on testing that same
        // picture.
        wn_defrost(1, 1, 0, 0);
        auto first_difference = [](const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int width,
                                   int x, int y, const char* what) {
            // The second range must be at least as long as the first: screens are both 4000 bytes,
            // and saved areas are compared only when their sizes match.
            auto at = std::mismatch(a.begin(), a.end(), b.begin()).first;
            if (at == a.end()) {
                return std::string();
            }
            // Halving the byte index gives the cell. Byte 165 is cell 82, which at a width of 80
            // is column 3 of row 2.
            auto cell = (at - a.begin()) / 2;
            return std::string(what) + " cell (" + std::to_string(x + cell % width) + ", " +
                   std::to_string(y + cell / width) + ")";
        };
        std::string wrong = first_difference(screen, composed, 80, 1, 1, "screen");
        // While zoomed every other window counts as covered, and unzooming repaints all.
        if (wrong.empty() && zoomed == 0 && active_save != nullptr && saved_x == active_save->x &&
            saved_y == active_save->y && saved.size() == cells_of_area(active_save).size()) {
            wrong = first_difference(saved, cells_of_area(active_save), active_save->columns, saved_x, saved_y,
                                     "saved area");
        }
        return wrong;
    }

    std::mt19937 random;
    std::vector<std::uint16_t> windows;
};

TEST_F(random_changes, leave_the_screen_and_the_saved_area_as_a_full_repaint_would) {
    // Random calls may well be refused, and a report would print on the screen under test and wait
    // for a line.
    report_errors = 0;
    for (unsigned seed = 1; seed <= 250; ++seed) {
        random.seed(seed);
        // Every third seed runs under BIOS, 83 of the 250; the rest use DMA.
        update_method = seed % 3 == 0 ? BIOS : DMA;
        create_scene();
        std::string done;
        for (int step = 0; step < 40; ++step) {
            std::uint16_t h = windows[static_cast<std::size_t>(pick(0, static_cast<int>(windows.size()) - 1))];
            // The list of changes grows from the start of the scene, since a wrong cell can depend
            // on more than the last step.
            done += " " + change(h) + "(" + std::to_string(h) + ")";
            std::string wrong = against_full_repaint();
            ASSERT_EQ(wrong, "") << "seed " << seed << " after" << done;
        }
        for (std::uint16_t h : windows) {
            wn_delw(h);
        }
    }
}

} // namespace
