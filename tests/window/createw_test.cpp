/*
 * Checks how windows and tiles are created, copied and deleted, by reading the library's own
 * tables, its window list and its block count. A new or copied window is hidden and unlinked until
 * open_on_top puts it in the list, and a copied tile is closed until it is opened. A window takes
 * one block and each of its tiles two, so alloc_count shows what a call kept or gave back. Calls
 * expected to print an error have answer_prompts before them.
 */
#include "support/windows_screen.h"

#include <cstring>
#include <string>

namespace {

class create_window : public windows_screen {
protected:
    // A failed call raises alloc_count with no block behind it, so those counts are taken off
    // before the base class tears down.
    void TearDown() override {
        alloc_count = static_cast<std::int16_t>(alloc_count - failed_allocations);
        windows_screen::TearDown();
    }

    // wn_malloc counts a call that fails; the test says how many it made fail.
    int failed_allocations = 0;
};

// Inputs are given rows first, the expected sizes columns first. The fields are plain int so that
// a case can say -1, which the cast at the call turns into 65535.
struct correction_case {
    const char* name;
    int virtual_rows, virtual_columns, x, y, virtual_x, virtual_y, rows, columns, border;
    int want_x, want_y, want_columns, want_rows, want_virtual_x, want_virtual_y;
};

TEST_F(create_window, corrects_its_arguments_in_order_as_unsigned_numbers) {
    // With a frame the interior has at most 78 columns and 23 rows. Sizes are cut first, then the
    // position moves back until the window fits: 60 columns at column 50 go to column 19, since 19
    // + 60 - 1 = 78. The view is limited the same way: 20 columns of a 30-column virtual screen
    // start at column 11 at the latest, so 40 becomes 11, and 5 rows of 10 start at row 6 at the
    // latest.
    const correction_case cases[] = {
        {"zero sizes give one cell", 50, 100, 0, 0, 0, 0, 0, 0, 5, 1, 1, 1, 1, 1, 1},
        {"rows beyond the screen", 50, 100, 5, 5, 1, 1, 200, 10, 5, 5, 1, 10, 23, 1, 1},
        {"60 columns at column 50", 50, 100, 50, 3, 1, 1, 5, 60, 5, 19, 3, 60, 5, 1, 1},
        {"negative sizes count as large", 50, 100, 4, 4, 1, 1, -1, -5, 5, 1, 1, 78, 23, 1, 1},
        {"negative position counts as large", 50, 100, -3, -2, 1, 1, 3, 10, 5, 69, 21, 10, 3, 1, 1},
        {"exactly the screen", 50, 100, 1, 1, 1, 1, 23, 78, 5, 1, 1, 78, 23, 1, 1},
        {"one short of the screen stays", 50, 100, 2, 2, 1, 1, 22, 77, 5, 2, 2, 77, 22, 1, 1},
        {"narrow virtual screen narrows the window", 50, 30, 1, 1, 1, 1, 5, 50, 5, 1, 1, 30, 5, 1, 1},
        {"frameless uses two more columns", 50, 30, 1, 1, 1, 1, 5, 50, 0, 1, 1, 28, 5, 1, 1},
        {"short virtual screen shortens the tile", 4, 30, 1, 1, 1, 1, 10, 20, 5, 1, 1, 20, 4, 1, 1},
        {"view brought inside the virtual screen", 10, 30, 1, 1, 40, 9, 5, 20, 5, 1, 1, 20, 5, 11, 6},
    };
    for (const correction_case& c : cases) {
        std::int16_t h = wn_createw(
            static_cast<std::uint16_t>(c.virtual_rows), static_cast<std::uint16_t>(c.virtual_columns),
            static_cast<std::uint16_t>(c.x), static_cast<std::uint16_t>(c.y), static_cast<std::uint16_t>(c.virtual_x),
            static_cast<std::uint16_t>(c.virtual_y), static_cast<std::uint16_t>(c.rows),
            static_cast<std::uint16_t>(c.columns), 0, static_cast<std::uint16_t>(c.border), nullptr, nullptr);
        ASSERT_GE(h, 0) << c.name;
        const window_rec* w = wdw[h];
        EXPECT_EQ(w->physical_x, c.want_x) << c.name;
        EXPECT_EQ(w->physical_y, c.want_y) << c.name;
        EXPECT_EQ(w->columns, c.want_columns) << c.name;
        EXPECT_EQ(w->rows, c.want_rows) << c.name;
        EXPECT_EQ(w->tile[0]->rows, c.want_rows) << c.name;
        EXPECT_EQ(w->tile[0]->virtual_x, c.want_virtual_x) << c.name;
        EXPECT_EQ(w->tile[0]->virtual_y, c.want_virtual_y) << c.name;
        wn_delw(static_cast<std::uint16_t>(h));
    }
}

TEST_F(create_window, starts_hidden_outside_the_list_with_one_blank_open_tile) {
    static const char window_name[] = "Window";
    static const char tile_name[] = "Tile";
    default_wdw_align = 2;
    default_tile_align = 0;
    std::int16_t h = wn_createw(4, 30, 3, 2, 2, 1, 3, 12, 7, 5, window_name, tile_name);
    // Restored before the first ASSERT, which could leave the test early. The values in force
    // during the call differ, 2 for the window and 0 for the tile, so a mix-up of the two defaults
    // would show.
    default_wdw_align = 0;
    default_tile_align = 1;
    ASSERT_EQ(h, 0);
    const window_rec* w = wdw[0];
    EXPECT_EQ(w->susp_handle, 7);
    EXPECT_EQ(w->hidden, 1);
    EXPECT_EQ(w->border, 5);
    EXPECT_EQ(w->prev_wdw, NO_WINDOW);
    EXPECT_EQ(w->next_wdw, NO_WINDOW);
    EXPECT_EQ(w->first_tile, 0);
    EXPECT_EQ(w->last_tile, 0);
    EXPECT_EQ(w->active_tile, 0);
    EXPECT_EQ(w->frame_attr, inactive_frame_attr);
    EXPECT_EQ(w->boxchars, box_sets[0]);
    // Both sides are pointers, so this compares addresses: the window keeps the caller's string
    // without copying it, and the string has to outlive the window.
    EXPECT_EQ(w->name, window_name);
    EXPECT_EQ(w->name_align, 2);
    for (int t = 1; t < MAX_TILES; ++t) {
        EXPECT_EQ(w->tile[t], nullptr) << "tile " << t;
    }
    const tile_rec* t = w->tile[0];
    EXPECT_EQ(t->name, tile_name);
    EXPECT_EQ(t->next_tile, NO_TILE);
    EXPECT_EQ(t->prev_tile, NO_TILE);
    EXPECT_EQ(t->scroll_bars, default_scroll);
    EXPECT_EQ(t->thumbs, default_scroll);
    EXPECT_EQ(t->tile_attr, active_tile_attr);
    EXPECT_EQ(t->closed, 0);
    EXPECT_EQ(t->virtual_rows, 4);
    EXPECT_EQ(t->virtual_columns, 30);
    EXPECT_EQ(t->cursor_x, 1);
    EXPECT_EQ(t->cursor_y, 1);
    EXPECT_EQ(t->virtual_x, 2);
    EXPECT_EQ(t->virtual_y, 1);
    EXPECT_EQ(t->offset_y, 0);
    EXPECT_EQ(t->name_align, 0);
    // A cell is two bytes, the character and then its attribute, so the 120 cells take 240 bytes.
    // A fresh cell is character 0 with attribute 0x0f.
    for (int i = 0; i < 4 * 30; ++i) {
        ASSERT_EQ(t->vs[2 * i], 0) << "cell " << i;
        ASSERT_EQ(t->vs[2 * i + 1], 0x0f) << "cell " << i;
    }
    EXPECT_EQ(first_wdw, NO_WINDOW);
    EXPECT_EQ(alloc_count, start_count + 3);
}

TEST_F(create_window, the_257th_window_is_refused) {
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(create(1, 1, 2, 1), i);
    }
    answer_prompts(2);
    std::int16_t before = alloc_count;
    EXPECT_EQ(wn_createw(3, 4, 1, 1, 1, 1, 1, 2, 0, 5, nullptr, nullptr), -10);
    EXPECT_EQ(wn_copyw(0), -10);
    EXPECT_EQ(alloc_count, before);
    const std::string& out = fake_console_output();
    EXPECT_NE(out.find("Exceeded maximum number of allowable windows in wn_createw"), std::string::npos) << out;
    EXPECT_NE(out.find("Exceeded maximum number of allowable windows in wn_copyw"), std::string::npos) << out;
}

TEST_F(create_window, a_virtual_screen_over_32767_cells_is_refused) {
    answer_prompts();
    // 200 x 200 is 40000 cells, over the limit, and the refusal leaves no handle or block taken.
    // The 1 x 32767 screen below is exactly at the limit and takes 65534 bytes.
    EXPECT_EQ(wn_createw(200, 200, 1, 1, 1, 1, 5, 10, 0, 5, nullptr, nullptr), -3);
    EXPECT_EQ(wn_nexthandle(), 0);
    EXPECT_EQ(alloc_count, start_count);
    EXPECT_NE(fake_console_output().find("Passed bad parameters to wn_createw"), std::string::npos);
    std::int16_t h = wn_createw(1, 32767, 1, 1, 1, 1, 1, 10, 0, 5, nullptr, nullptr);
    EXPECT_EQ(h, 0) << "32767 cells still fit";
}

TEST_F(create_window, every_failed_allocation_leaves_nothing_behind) {
    // One round for each of the three blocks of a one-tile window, so the failure hits at every
    // stage of the building.
    for (unsigned n = 1; n <= 3; ++n) {
        fake_clear_console_output();
        answer_prompts();
        wn_malloc_fail_nth(n);
        std::int16_t before = alloc_count;
        EXPECT_EQ(wn_createw(5, 20, 1, 1, 1, 1, 3, 10, 0, 5, nullptr, nullptr), -8) << "allocation " << n;
        ++failed_allocations;
        // No longer pending means the nth allocation was really reached; otherwise the round would
        // have tested nothing.
        EXPECT_FALSE(wn_malloc_fail_pending()) << "allocation " << n;
        EXPECT_EQ(alloc_count, before + 1) << "allocation " << n << ": only the failed call is counted";
        EXPECT_EQ(wn_nexthandle(), 0) << "allocation " << n;
        EXPECT_NE(fake_console_output().find("Out of memory in wn_createw"), std::string::npos) << "allocation " << n;
    }
}

// Three tiles, one of them closed, each with contents of its own.
std::uint16_t window_with_three_tiles() {
    std::uint16_t h = static_cast<std::uint16_t>(wn_createw(6, 20, 2, 2, 1, 1, 4, 12, 0, 5, "w", "t0"));
    vs_puts(h, 0, 1, 1, 5, 7, 0, "zero");
    // Copies come out closed, so tile 0 is the only open one. They are made after "zero" is
    // written and start with that text, until the next two writes make each tile differ.
    EXPECT_EQ(wn_copyt(h, 0, h), 1);
    EXPECT_EQ(wn_copyt(h, 0, h), 2);
    vs_puts(h, 1, 1, 2, 3, 2, 1, "one");
    vs_puts(h, 2, 3, 6, 3, 4, 5, "two");
    return h;
}

TEST_F(create_window, a_failed_copy_leaves_nothing_behind) {
    std::uint16_t h = window_with_three_tiles();
    // Seven rounds because copying this window takes 1 + 3 * 2 blocks; copying one tile, below,
    // takes 2. The free handle 1 and the free tile 3 after each round show that no half-built copy
    // stays in the tables.
    for (unsigned n = 1; n <= 7; ++n) {
        answer_prompts();
        wn_malloc_fail_nth(n);
        std::int16_t before = alloc_count;
        EXPECT_EQ(wn_copyw(h), -8) << "allocation " << n;
        ++failed_allocations;
        EXPECT_EQ(alloc_count, before + 1) << "allocation " << n;
        EXPECT_EQ(wn_nexthandle(), 1) << "allocation " << n;
    }
    for (unsigned n = 1; n <= 2; ++n) {
        answer_prompts();
        wn_malloc_fail_nth(n);
        std::int16_t before = alloc_count;
        EXPECT_EQ(wn_copyt(h, 1, h), -8) << "allocation " << n;
        ++failed_allocations;
        EXPECT_EQ(alloc_count, before + 1) << "allocation " << n;
        EXPECT_EQ(wn_nexttile(h), 3) << "allocation " << n;
    }
    EXPECT_NE(fake_console_output().find("Out of memory in wn_copyt"), std::string::npos);
}

bool same_cells(const tile_rec* a, const tile_rec* b) {
    return a->virtual_rows == b->virtual_rows && a->virtual_columns == b->virtual_columns &&
           std::memcmp(a->vs, b->vs, 2u * a->virtual_rows * a->virtual_columns) == 0;
}

TEST_F(create_window, a_copy_of_a_shown_window_is_hidden_with_the_same_tiles) {
    std::uint16_t h = window_with_three_tiles();
    open_on_top(h);
    std::int16_t copy = wn_copyw(h);
    ASSERT_EQ(copy, 1);
    const window_rec* a = wdw[h];
    const window_rec* b = wdw[copy];
    EXPECT_EQ(b->hidden, 1);
    EXPECT_EQ(b->next_wdw, NO_WINDOW);
    EXPECT_EQ(b->prev_wdw, NO_WINDOW);
    EXPECT_EQ(first_wdw, h);
    EXPECT_EQ(last_wdw, h);
    EXPECT_EQ(b->frame_attr, a->frame_attr);
    EXPECT_EQ(b->name, a->name);
    EXPECT_EQ(b->physical_x, a->physical_x);
    EXPECT_EQ(b->columns, a->columns);
    for (int t = 0; t < MAX_TILES; ++t) {
        if (a->tile[t] == nullptr) {
            EXPECT_EQ(b->tile[t], nullptr) << "tile " << t;
            continue;
        }
        ASSERT_NE(b->tile[t], nullptr) << "tile " << t;
        // Cells are duplicated while names are shared pointers, so writing in one window leaves
        // the other's text alone.
        EXPECT_NE(b->tile[t]->vs, a->tile[t]->vs) << "tile " << t << " shares its buffer";
        EXPECT_TRUE(same_cells(a->tile[t], b->tile[t])) << "tile " << t;
        EXPECT_EQ(b->tile[t]->closed, a->tile[t]->closed) << "tile " << t;
        EXPECT_EQ(b->tile[t]->name, a->tile[t]->name) << "tile " << t;
    }
    EXPECT_EQ(alloc_count, start_count + 2 * 7 + 2) << "two windows of three tiles and the saved area";
}

TEST_F(create_window, a_tile_copy_is_closed_and_unlinked_with_the_same_view) {
    std::uint16_t a = window_with_three_tiles();
    std::uint16_t b = create(30, 2, 10, 3);
    tile_rec* source = wdw[a]->tile[0];
    // Set unlike a new tile, whose cursor starts at 1, so a copy that was merely initialised would
    // fail. 0.5 has an exact binary form and can be compared for equality.
    source->virtual_x = 3;
    source->cursor_y = 4;
    source->vthumb = 0.5;
    std::int16_t t = wn_copyt(a, 0, b);
    ASSERT_EQ(t, 1);
    const tile_rec* copy = wdw[b]->tile[1];
    EXPECT_EQ(copy->closed, 1);
    EXPECT_EQ(copy->next_tile, NO_TILE);
    EXPECT_EQ(copy->prev_tile, NO_TILE);
    EXPECT_EQ(copy->virtual_x, 3);
    EXPECT_EQ(copy->cursor_y, 4);
    EXPECT_EQ(copy->vthumb, 0.5);
    EXPECT_EQ(copy->name, source->name);
    EXPECT_EQ(copy->tile_attr, source->tile_attr);
    EXPECT_TRUE(same_cells(source, copy));
    EXPECT_NE(copy->vs, source->vs);
}

TEST_F(create_window, a_window_with_ten_tiles_takes_no_copy) {
    std::uint16_t h = create(2, 2, 10, 3);
    for (int i = 1; i < MAX_TILES; ++i) {
        ASSERT_EQ(wn_copyt(h, 0, h), i);
    }
    EXPECT_EQ(wn_nexttile(h), NO_TILE);
    answer_prompts();
    std::int16_t before = alloc_count;
    EXPECT_EQ(wn_copyt(h, 0, h), -11);
    EXPECT_EQ(alloc_count, before);
    EXPECT_NE(fake_console_output().find("Exceeded maximum number of allowable tiles in wn_copyt"), std::string::npos);
}

struct bad_handle_case {
    const char* name;
    std::uint16_t window;
    std::uint8_t tile;
    std::int16_t want;
    const char* message;
};

TEST_F(create_window, bad_handles_are_reported_and_change_nothing) {
    std::uint16_t h = create(2, 2, 10, 3);
    // Handles 256 and 300 lie past the 256 entries, while 5 is inside the table but empty. Cast to
    // a byte, 266 becomes 266 - 256 = 10, one past the last tile index, 9.
    const bad_handle_case cases[] = {
        {"handle 256", 256, 0, -1, "Passed bad window handle to wn_copyt"},
        {"handle above the table", 300, 0, -1, "Passed bad window handle to wn_copyt"},
        {"empty entry", 5, 0, -1, "Passed bad window handle to wn_copyt"},
        {"tile 266 is tile 10", h, static_cast<std::uint8_t>(266), -2, "Passed bad tile handle to wn_copyt"},
        {"free tile", h, 3, -2, "Passed bad tile handle to wn_copyt"},
    };
    for (const bad_handle_case& c : cases) {
        // Several cases share a message, so one left from an earlier round would hide a missing
        // report.
        fake_clear_console_output();
        answer_prompts();
        std::int16_t before = alloc_count;
        EXPECT_EQ(wn_copyt(c.window, c.tile, h), c.want) << c.name;
        EXPECT_EQ(alloc_count, before) << c.name;
        EXPECT_NE(fake_console_output().find(c.message), std::string::npos) << c.name;
    }
    answer_prompts(3);
    EXPECT_EQ(wn_copyw(NO_WINDOW), -1);
    EXPECT_EQ(wn_delw(9), -1);
    EXPECT_EQ(wn_delt(h, 4), -2);
    // wn_delt closes the tile first, so the error carries the name of wn_closet.
    EXPECT_NE(fake_console_output().find("Passed bad tile handle to wn_closet"), std::string::npos);
}

TEST_F(create_window, handles_and_tiles_are_taken_lowest_first) {
    create(1, 1, 4, 1);
    create(1, 1, 4, 1);
    create(1, 1, 4, 1);
    wn_delw(1);
    EXPECT_EQ(wn_nexthandle(), 1);
    EXPECT_EQ(create(1, 1, 4, 1), 1);
    EXPECT_EQ(wn_copyt(0, 0, 0), 1);
    EXPECT_EQ(wn_copyt(0, 0, 0), 2);
    EXPECT_EQ(wn_delt(0, 1), 0);
    EXPECT_EQ(wn_nexttile(0), 1);
    EXPECT_EQ(wn_nexttile(200), NO_TILE) << "no window, no free tile";
}

TEST_F(create_window, creating_copying_and_deleting_gives_every_block_back) {
    std::uint16_t h = window_with_three_tiles();
    EXPECT_EQ(alloc_count, start_count + 7);
    std::int16_t copy = wn_copyw(h);
    EXPECT_EQ(alloc_count, start_count + 14);
    // 14 - 2 = 12 once the tile is gone; the copy then gives back 7 and the source, with two tiles
    // left, the remaining 5.
    EXPECT_EQ(wn_delt(h, 2), 0);
    EXPECT_EQ(alloc_count, start_count + 12);
    EXPECT_EQ(wn_delw(static_cast<std::uint16_t>(copy)), 0);
    EXPECT_EQ(wn_delw(h), 0);
    EXPECT_EQ(alloc_count, start_count);
    EXPECT_EQ(wn_nexthandle(), 0);
}

TEST_F(create_window, open_tiles_leave_the_chain_before_they_are_freed) {
    std::uint16_t h = create(2, 2, 12, 8);
    ASSERT_EQ(wn_copyt(h, 0, h), 1);
    ASSERT_EQ(wn_copyt(h, 0, h), 2);
    open_on_top(h);
    // Tile 1 goes in after tile 0, then tile 2 is opened with the same last argument and lands
    // between them, so the chain runs 0, 2, 1. Deleting tile 2 therefore takes a middle link out.
    ASSERT_EQ(wn_openabst(h, 1, 2), 0);
    ASSERT_EQ(wn_openabst(h, 2, 2), 0);
    const window_rec* w = wdw[h];
    ASSERT_EQ(w->tile[0]->next_tile, 2);
    ASSERT_EQ(w->tile[2]->next_tile, 1);
    std::int16_t before = alloc_count;
    EXPECT_EQ(wn_delt(h, 2), 0);
    EXPECT_EQ(w->tile[2], nullptr);
    EXPECT_EQ(w->tile[0]->next_tile, 1) << "the chain closes over the freed tile";
    EXPECT_EQ(w->tile[1]->prev_tile, 0);
    EXPECT_EQ(alloc_count, before - 2);
    EXPECT_EQ(wn_delw(h), 0) << "a chain of two open tiles";
    EXPECT_EQ(alloc_count, start_count);
}

TEST_F(create_window, the_last_open_tile_cannot_be_deleted) {
    std::uint16_t h = create(2, 2, 10, 3);
    answer_prompts();
    EXPECT_EQ(wn_delt(h, 0), -9);
    EXPECT_NE(wdw[h]->tile[0], nullptr);
    EXPECT_NE(fake_console_output().find("Can't close last tile in a window in wn_closet"), std::string::npos);
    // The copy is closed and leaves tile 0 the only open one. wn_freetile does not close a tile
    // first, as wn_delt does: it refuses the open one and frees the closed one.
    ASSERT_EQ(wn_copyt(h, 0, h), 1);
    EXPECT_EQ(wn_freetile(h, 0), -100) << "an open tile is not freed";
    EXPECT_NE(wdw[h]->tile[0], nullptr);
    EXPECT_EQ(wn_freetile(h, 1), 0);
    EXPECT_EQ(wdw[h]->tile[1], nullptr);
}

TEST_F(create_window, deleting_the_only_window_empties_the_list) {
    std::uint16_t h = create(3, 3, 10, 3);
    std::string background = screen_block(1, 1, 20, 8);
    open_on_top(h);
    // Shows that opening really changed this area; without that, the last comparison would pass
    // even if nothing had been drawn.
    EXPECT_NE(screen_block(1, 1, 20, 8), background);
    EXPECT_EQ(wn_delw(h), 0);
    EXPECT_EQ(first_wdw, NO_WINDOW);
    EXPECT_EQ(last_wdw, NO_WINDOW);
    EXPECT_EQ(active_wdw, NO_WINDOW);
    EXPECT_EQ(screen_block(1, 1, 20, 8), background);
}

TEST_F(create_window, deleting_windows_keeps_the_list_linked_both_ways) {
    std::uint16_t a = create(1, 1, 10, 3);
    std::uint16_t b = create(5, 5, 10, 3);
    std::uint16_t c = create(9, 9, 10, 3);
    std::uint16_t never_opened = create(20, 2, 10, 3);
    open_on_top(a);
    open_on_top(b);
    open_on_top(c);
    // A window outside the list has NO_WINDOW on both sides; deleting it must not be taken for
    // removing the first or last one.
    EXPECT_EQ(wn_delw(never_opened), 0);
    EXPECT_EQ(first_wdw, a);
    EXPECT_EQ(last_wdw, c);
    // b is the middle of a, b, c, so both neighbours need new links while the ends and the active
    // window stay.
    EXPECT_EQ(wn_delw(b), 0);
    EXPECT_EQ(wdw[a]->next_wdw, c);
    EXPECT_EQ(wdw[c]->prev_wdw, a);
    EXPECT_EQ(first_wdw, a);
    EXPECT_EQ(last_wdw, c);
    EXPECT_EQ(active_wdw, c);
}

TEST_F(create_window, deleting_the_active_top_window_activates_the_other) {
    std::uint16_t a = create(2, 2, 10, 3, 5, "below");
    std::uint16_t b = create(6, 4, 10, 3, 5, "top");
    open_on_top(a);
    // Taken before b is opened. b overlaps a, so deleting it has to bring back a's covered cells
    // as well as the background.
    std::string only_a = screen_block(1, 1, 20, 10);
    open_on_top(b);
    EXPECT_EQ(wn_delw(b), 0);
    EXPECT_EQ(active_wdw, a);
    EXPECT_EQ(first_wdw, a);
    EXPECT_EQ(last_wdw, a);
    EXPECT_EQ(wdw[a]->next_wdw, NO_WINDOW);
    EXPECT_EQ(screen_block(1, 1, 20, 10), only_a) << "the deleted window leaves no trace";
}

} // namespace
