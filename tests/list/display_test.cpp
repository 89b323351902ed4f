#include "list_fixture.h"

namespace {

using layout = list_fixture;

const std::vector<const char*> seven = {"a", "b", "c", "d", "e", "f", "g"};

// Items run down the columns; the grid, the tile and the window follow the options.
TEST_F(layout, GridsOfColumnsAndRows) {
    struct layout_case {
        const char* name;
        list_setup setup;
        std::vector<std::string> rows; // the virtual screen, row by row
        std::int16_t tile_rows;
        std::int16_t window_columns;
    };
    const layout_case cases[] = {
        {"seven in three columns, auto_vert",
         {.options = seven, .maxcols = 3, .auto_vert = 1},
         {" a  d  g ", " b  e    ", " c  f    "},
         3,
         9},
        {"seven in at most three columns, a tile five rows high",
         {.options = seven, .maxcols = 3, .auto_vert = 0, .rows = 5},
         {" a  f ", " b  g ", " c    ", " d    ", " e    "},
         5,
         6},
        {"two options, four columns allowed", {.options = {"a", "b"}, .maxcols = 4}, {" a  b "}, 1, 6},
        {"a heading runs across the marker column and widens the text column",
         {.options = {"ab", "A long heading", "cd"}, .available = {1, 2, 1}, .on = "[x]", .off = "[ ]"},
         {"[ ]ab         ", "A long heading", "[ ]cd         "},
         3,
         14},
        {"no maxcols counts as one column", {.options = {"a", "b"}, .maxcols = 0}, {" a ", " b "}, 2, 3},
        {"a window wider than the list keeps its width without auto_horiz",
         {.options = {"a", "b"}, .auto_horiz = 0, .columns = 8},
         {" a      ", " b      "},
         2,
         8},
    };
    for (const layout_case& c : cases) {
        SCOPED_TRACE(c.name);
        shown(c.setup);
        ASSERT_EQ(tile().virtual_rows, static_cast<std::int16_t>(c.rows.size()));
        for (std::size_t y = 0; y < c.rows.size(); ++y) {
            EXPECT_EQ(vs_row(static_cast<int>(y + 1)), c.rows[y]) << "row " << y + 1;
        }
        EXPECT_EQ(tile().rows, c.tile_rows);
        EXPECT_EQ(window().columns, c.window_columns);
        wn_delw(list.handle);
    }
}

TEST_F(layout, OneBlankMarkerColumnWhenOnAndOffAreBlanks) {
    shown({.options = {"Red", "Green"}, .on = " ", .off = " "});
    EXPECT_EQ(list.onoff_width, 1);
    EXPECT_EQ(list.option_width, 6);
    EXPECT_EQ(list.numopts, 2);
}

// Each item's marker and text in the colours of its state; the hot letter only stands
// out on an available item that is not current.
TEST_F(layout, ItemColours) {
    shown({.options = {"Fruit", "~Apple", "~Banana", "~Cherry"}, .available = {2, 1, 1, 0}});
    list.selected = 1;
    selections[2] = 1;
    lst_display(&list, 0);
    EXPECT_EQ(vs_row(1), "Fruit   ");
    EXPECT_EQ(vs_row(3), "*Banana ");
    const std::pair<int, const char*> rows[] = {
        {1, "33333333"}, // heading
        {2, "66666666"}, // current
        {3, "3C333333"}, // available, hot letter
        {4, "44444444"}, // unavailable
    };
    for (const auto& [row, expected] : rows) {
        EXPECT_EQ(vs_attrs(row, 1, 8), expected) << "row " << row;
    }
    list.selected = 3;
    lst_displayitem(&list, 3);
    EXPECT_EQ(vs_attrs(4, 1, 8), "55555555") << "unavailable and current";
    EXPECT_EQ(fake_row_text(8).substr(10, 8), std::string("*Banana\0", 8)) << "the screen shows the tile";
}

// A scroll bar with its thumb on each side where the virtual screen is larger than the view.
TEST_F(layout, ScrollBarsWhereTheListDoesNotFit) {
    const std::vector<const char*> ten = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    const char* wide = "a rather long option text";
    struct bars_case {
        const char* name;
        list_setup setup;
        std::uint8_t bars;
    };
    const bars_case cases[] = {
        {"fits", {.options = {"a", "b"}}, 0},
        {"taller than its tile", {.options = ten, .auto_vert = 0, .rows = 4}, 2},
        {"wider than its window", {.options = {wide}, .auto_horiz = 0, .columns = 12}, 1},
        {"both", {.options = {wide, "b", "c", "d", "e"}, .auto_vert = 0, .auto_horiz = 0, .rows = 2, .columns = 12}, 3},
    };
    for (const bars_case& c : cases) {
        SCOPED_TRACE(c.name);
        shown(c.setup);
        EXPECT_EQ(tile().scroll_bars, c.bars);
        EXPECT_EQ(tile().thumbs, c.bars);
        wn_delw(list.handle);
    }
}

// Displaying again after the options changed recounts them and rebuilds the screen.
TEST_F(layout, DisplayAgainRebuildsForNewOptions) {
    shown({.options = {"a", "b"}});
    options[2] = "c";
    available[2] = OPTION_AVAILABLE;
    ASSERT_EQ(lst_display(&list, 0), 0);
    EXPECT_EQ(list.numopts, 3);
    EXPECT_EQ(tile().virtual_rows, 3);
    EXPECT_EQ(vs_row(3), " c ");
}

// A list without options shows one blank row; moving and Enter do nothing, Esc leaves.
TEST_F(layout, AnEmptyList) {
    shown({.options = {}});
    EXPECT_EQ(list.numopts, 0);
    EXPECT_EQ(tile().virtual_rows, 1);
    EXPECT_EQ(vs_row(1), std::string(static_cast<std::size_t>(tile().virtual_columns), ' '));
    press({KEY_DOWN, KEY_END, KEY_ENTER, key_of('a'), KEY_SPACE, KEY_ESC});
    EXPECT_EQ(lst_run(&list, 0), EXIT_ABORT);
    EXPECT_EQ(list.selected, 0);
    EXPECT_EQ(db_pop(), ABORT);
}

TEST_F(layout, NullOptionsDoNothing) {
    make({.options = {"a"}});
    list.options = nullptr;
    EXPECT_EQ(lst_display(&list, 0), 0);
    EXPECT_EQ(list.handle, NO_WINDOW);
    EXPECT_EQ(lst_numopts(&list), 0);
}

// The first store wins until it is restored; the restore gives back marks and highlight.
TEST_F(layout, StoredSelectionsComeBackOnce) {
    shown({.options = {"a", "b", "c"}, .list_type = SELECT_MANY});
    selections[1] = 1;
    list.selected = 1;
    lst_storeanswers(&list, &list.insurance);
    selections[2] = 1;
    list.selected = 2;
    lst_storeanswers(&list, &list.insurance);
    selections[0] = 1;
    lst_restoreanswers(&list, &list.insurance);
    EXPECT_EQ(list.insurance, nullptr);
    EXPECT_EQ(list.selected, 1);
    EXPECT_EQ((std::vector<std::uint8_t>{selections[0], selections[1], selections[2]}),
              (std::vector<std::uint8_t>{0, 1, 0}));
    selections[0] = 1;
    lst_restoreanswers(&list, &list.insurance);
    EXPECT_EQ(selections[0], 1) << "nothing stored, nothing restored";
    lst_storeanswers(&list, &list.insurance);
    lst_freestorage(&list.insurance);
    EXPECT_EQ(list.insurance, nullptr);
}

// Fewer options at the restore than at the store: only as many marks as there are now.
TEST_F(layout, RestoreAfterTheOptionsShrank) {
    shown({.options = {"a", "b", "c"}, .list_type = SELECT_MANY});
    selections = {1, 1, 1};
    lst_storeanswers(&list, &list.insurance);
    selections = {};
    options[2] = nullptr;
    lst_display(&list, 0);
    lst_restoreanswers(&list, &list.insurance);
    EXPECT_EQ(selections[1], 1);
    EXPECT_EQ(selections[2], 0) << "the third byte is no longer the list's";
}

// When the new virtual screen cannot be allocated, the old one stays and is reported.
TEST_F(layout, NoMemoryForTheVirtualScreen) {
    shown({.options = {"a", "b"}});
    const std::uint8_t* before = tile().vs;
    options[2] = "c";
    fake_push_console("k\r");
    wn_malloc_fail_nth(1);
    EXPECT_NE(lst_display(&list, 0), 0);
    EXPECT_EQ(fake_console_output(),
              "Out of memoryOut of memory in lst_display\r\nPress Ctrl-C to exit, Enter to continue?");
    fake_clear_console_output();
    --alloc_count; // the failed allocation is counted
    EXPECT_EQ(tile().vs, before);
    EXPECT_EQ(tile().virtual_rows, 2);
}

} // namespace
