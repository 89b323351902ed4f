/*
 * Checks the vs_ output calls by writing through them to a window on the fake PC and reading the
 * result back from two places: the tile's virtual screen in memory, and the cells or cursor of the
 * fake screen. Windows from open() have a one-cell frame at (1, 1), so virtual cell (column, row)
 * shows at screen cell (column + 1, row + 1). A call that reports an error waits for console
 * input, so its answers have to be queued before it runs.
 */
#include "support/windows_screen.h"

#include <string>

namespace {

class vsout : public windows_without_bars {
protected:
    // The active window: a frame at (1, 1) around `rows` x `columns` cells showing the
    // top-left of its virtual screen.
    static std::uint16_t open(int columns, int rows, int virtual_rows = 0, int virtual_columns = 0) {
        // A virtual size of 0 is resolved here because create() would make the virtual screen two
        // rows and two columns larger than the view. The tests on its edges need both to end
        // together: open(10, 2) has exactly 20 cells.
        std::uint16_t h = create(1, 1, columns, rows, 5, nullptr, virtual_rows ? virtual_rows : rows,
                                 virtual_columns ? virtual_columns : columns);
        open_on_top(h);
        return h;
    }

    // A cell is two bytes, character then attribute, stored row after row. Column and row count
    // from 1 and are not checked: with 10 virtual columns, column 3 of row 2 is at byte 2 * (1 *
    // 10 + 2) = 24.
    static std::uint8_t* cell(std::uint16_t h, int column, int row) {
        tile_rec* t = wdw[h]->tile[0];
        return t->vs + 2 * ((row - 1) * t->virtual_columns + column - 1);
    }

    // A row of the virtual screen as text, character 0 shown as a space.
    static std::string vs_text(std::uint16_t h, int row) {
        // The raw bytes are collected first and converted together. A line-drawing character
        // becomes several bytes of UTF-8, so substr() and indexes on the result match columns only
        // in rows of plain ASCII.
        std::string bytes;
        for (int column = 1; column <= wdw[h]->tile[0]->virtual_columns; ++column) {
            bytes += static_cast<char>(cell(h, column, row)[0]);
        }
        return cp437_to_utf8(bytes);
    }

    static std::string vs_block(std::uint16_t h) {
        std::string block;
        for (int row = 1; row <= wdw[h]->tile[0]->virtual_rows; ++row) {
            block += vs_text(h, row) + "\n";
        }
        return block;
    }

    static void vs_rows(std::uint16_t h, std::initializer_list<const char*> rows) {
        std::int16_t row = 1;
        for (const char* text : rows) {
            vs_puts(h, 0, 1, row++, static_cast<std::int16_t>(std::char_traits<char>::length(text)), 7, 0, text);
        }
    }

    // The fake PC counts the cursor's row and column from 0; the pair returned is column then row,
    // counted from 1 like the library's own coordinates.
    static std::pair<int, int> hardware_cursor() {
        std::uint8_t row0 = 0, column0 = 0, start = 0, end = 0;
        fake_cursor(&row0, &column0, &start, &end);
        return {column0 + 1, row0 + 1};
    }
};

TEST_F(vsout, a_field_is_padded_or_cut_to_its_width) {
    // 600 virtual columns leave room past the 499 cells that one call writes, so the end of row 1
    // cannot be what stops the last field.
    std::uint16_t h = open(30, 2, 2, 600);
    vs_puts(h, 0, 1, 1, 5, 14, 1, "ab");
    EXPECT_EQ(vs_text(h, 1).substr(0, 6), "ab    ");
    EXPECT_EQ(cell(h, 5, 1)[0], 0) << "padding is character 0";
    // The attribute byte is background * 16 + foreground: 14 on 1 gives 1 * 16 + 14 = 0x1e.
    EXPECT_EQ(cell(h, 5, 1)[1], 0x1e) << "in the field's colours";
    EXPECT_EQ(cell(h, 6, 1)[1], 0x0f) << "past the field nothing changes";
    vs_puts(h, 0, 1, 2, 2, 7, 0, "cdef");
    EXPECT_EQ(vs_text(h, 2).substr(0, 3), "cd ");
    EXPECT_EQ(cell(h, 3, 2)[1], 0x0f);
    vs_puts(h, 0, 1, 1, 600, 4, 2, "x");
    EXPECT_EQ(cell(h, 499, 1)[1], 0x24) << "499 cells are written";
    EXPECT_EQ(cell(h, 500, 1)[1], 0x0f) << "but no more";
    EXPECT_EQ(screen_text(2, 2, 5), "x   ");
    EXPECT_EQ(fake_cell_attr(3, 2), 0x24);
}

TEST_F(vsout, a_field_past_the_end_of_the_virtual_screen_is_cut_there) {
    std::uint16_t h = open(10, 2);
    vs_puts(h, 0, 8, 2, 20, 7, 0, "abcdefghijklmnopqrst");
    EXPECT_EQ(vs_text(h, 2), "       abc");
    vs_puts(h, 0, 9, 1, 4, 7, 0, "wxyz");
    EXPECT_EQ(vs_text(h, 1), "        wx");
    EXPECT_EQ(vs_text(h, 2), "yz     abc") << "a field runs on in storage order";
    EXPECT_EQ(screen_text(2, 2, 11), "        wx") << "only the cells on its own row show";
    // Counting cells from 1, row 3 starts at cell 21 of 20, and column -5 of row 0 is cell -15,
    // with the field ending at -12. Fields wholly outside return 0 and write nothing, unlike bad
    // rectangles, which return -3.
    EXPECT_EQ(vs_puts(h, 0, 1, 3, 4, 7, 0, "past"), 0);
    EXPECT_EQ(vs_puts(h, 0, -5, 0, 4, 7, 0, "before"), 0);
    EXPECT_EQ(vs_block(h), "        wx\nyz     abc\n");
}

TEST_F(vsout, a_null_text_is_reported) {
    std::uint16_t h = open(10, 2);
    answer_prompts(3);
    EXPECT_EQ(vs_puts(h, 0, 1, 1, 4, 7, 0, nullptr), -4);
    EXPECT_EQ(vs_putsmarkup(h, 0, 1, 1, 4, 7, 0, 15, 0, nullptr), -4);
    EXPECT_EQ(vs_putcells(h, 0, 1, 1, 4, nullptr), -4);
    EXPECT_NE(fake_console_output().find("Passed NULL pointer to vs_puts"), std::string::npos);
}

struct markup_case {
    const char* text;
    int count;
    const char* want;  // the cells' characters
    const char* attrs; // N normal, H highlight, 1 attribute 0x01, A attribute 0x21
};

TEST_F(vsout, markup_highlights_sets_attributes_and_escapes) {
    // After a bar the next character selects the attribute: its code minus 32, so '!' (33) gives
    // 0x01 and 'A' (65) gives 0x21. That attribute holds to the end of the field, padding
    // included, and a tilde after it is shown as itself. A tilde highlights one character, and a
    // mark with nothing after it takes no cell.
    const markup_case cases[] = {
        {"~File", 6, "File  ", "HNNNNN"}, {"\\~x", 3, "~x ", "NNN"},    {"|!ab", 4, "ab  ", "1111"},
        {"a|Abc", 5, "abc  ", "NAAAA"},   {"|!~ab", 3, "~ab", "111"},   {"~~x", 2, "~x", "HN"},
        {"x~", 3, "x  ", "NNN"},          {"~Abcdef", 3, "Abc", "HNN"}, {"a\\", 2, "a ", "NN"},
    };
    std::uint16_t h = open(10, 1);
    for (const markup_case& c : cases) {
        vs_fillchar(h, 0, 1, 1, 10, 1, '.', 7, 0);
        vs_putsmarkup(h, 0, 1, 1, static_cast<std::int16_t>(c.count), 7, 1, 14, 4, c.text);
        EXPECT_EQ(vs_text(h, 1).substr(0, static_cast<std::size_t>(c.count)), c.want) << c.text;
        std::string attrs;
        for (int i = 1; i <= c.count; ++i) {
            std::uint8_t a = cell(h, i, 1)[1];
            // 7 on 1 is 0x17 and 14 on 4 is 0x4e, the two colour pairs passed in.
            attrs += a == 0x17 ? 'N' : a == 0x4e ? 'H' : a == 0x01 ? '1' : a == 0x21 ? 'A' : '?';
        }
        EXPECT_EQ(attrs, c.attrs) << c.text;
        EXPECT_EQ(vs_text(h, 1)[static_cast<std::size_t>(c.count)], '.') << c.text << ": the field ends at its width";
        EXPECT_EQ(screen_text(2, 2, 1 + c.count), c.want) << c.text;
        EXPECT_EQ(fake_cell_attr(2, 2), cell(h, 1, 1)[1]) << c.text << ": the screen shows the colours";
    }
}

TEST_F(vsout, markup_length_counts_the_cells_shown) {
    // The length is in cells, so marks are left out: "|!ab" is four bytes but two cells, and in
    // "~~" the second tilde is the character shown.
    const std::pair<const char*, int> cases[] = {
        {"~Yes", 3}, {"\\~x", 2}, {"|!ab", 2}, {"~~", 1}, {"plain", 5}, {"", 0}, {"~", 0}, {"|!", 0}, {"a\\", 1},
    };
    for (const auto& [text, want] : cases) {
        EXPECT_EQ(vs_markuplen(text), want) << text;
    }
}

TEST_F(vsout, printf_keeps_the_columns_a_tab_passes) {
    std::uint16_t h = open(20, 2);
    vs_fillchar(h, 0, 1, 1, 20, 2, '.', 7, 0);
    // The a takes column 1 and the tab moves the cursor from 2 to 10 without writing, so the dots
    // stay. The b lands there and leaves the cursor on 11; the carriage return neither moves it
    // nor shows anything.
    vs_printf(h, 0, 7, 0, "a\tb\r");
    EXPECT_EQ(vs_text(h, 1), "a........b..........");
    EXPECT_EQ(wdw[h]->tile[0]->cursor_x, 11);
    vs_printf(h, 0, 7, 0, "\t%d", 7);
    EXPECT_EQ(vs_text(h, 1), "a........b.........7");
    EXPECT_EQ(wdw[h]->tile[0]->cursor_x, 1) << "past the last column the cursor wraps";
    EXPECT_EQ(wdw[h]->tile[0]->cursor_y, 2);
}

TEST_F(vsout, printf_wraps_and_scrolls_at_the_end_of_the_virtual_screen) {
    std::uint16_t h = open(12, 3);
    vs_printf(h, 0, 7, 0, "%s", "0123456789ABC");
    EXPECT_EQ(vs_text(h, 2).substr(0, 1), "C");
    vs_locatecur(h, 0, 1, 1);
    // The digits are still there when this starts. What is left of them in row 1 leaves with the
    // scroll and "two" covers the C, so the block is clean after the third line feed moves
    // everything up one row.
    vs_printf(h, 0, 2, 0, "one\ntwo\nthree\nfour");
    EXPECT_EQ(vs_block(h), "two         \nthree       \nfour        \n");
    EXPECT_EQ(cell(h, 10, 3)[1], 0x00) << "the new bottom row is blanked in black";
    EXPECT_EQ(screen_block(1, 1, 14, 5),
              "╔════════════╗\n║two         ║\n║three       ║\n║four        ║\n╚════════════╝\n");
    EXPECT_EQ(wdw[h]->tile[0]->cursor_y, 3);
    EXPECT_EQ(hardware_cursor(), std::make_pair(6, 4)) << "the hardware cursor follows the tile cursor";
    vs_printf(h, 0, 7, 0, "\n");
    EXPECT_EQ(vs_block(h), "three       \nfour        \n            \n") << "a line feed on the last row scrolls";
}

TEST_F(vsout, printf_formats_at_most_999_characters) {
    // 50 virtual rows keep the text from scrolling, so the place where it ends can be read: 999 =
    // 24 * 40 + 39, the last x in row 25 at column 39 and the cursor one further.
    std::uint16_t h = open(40, 20, 50, 40);
    std::string text(2000, 'x');
    vs_printf(h, 0, 7, 0, "%s", text.c_str());
    const tile_rec* t = wdw[h]->tile[0];
    EXPECT_EQ(t->cursor_y, 25);
    EXPECT_EQ(t->cursor_x, 40);
    EXPECT_EQ(cell(h, 39, 25)[0], 'x');
    EXPECT_EQ(cell(h, 40, 25)[0], 0);
}

// The set-up took the kept buffers; once given back, the next call of each output takes
// its buffer again, and only then.
TEST_F(vsout, buffers_given_back_are_taken_again_on_first_use) {
    std::uint16_t h = open(10, 2);
    const struct {
        const char* name;
        void (*give_back)();
        void (*output)(std::uint16_t h);
    } cases[] = {
        {"vs_puts", vs_freefieldbuffers, [](std::uint16_t w) { vs_puts(w, 0, 1, 1, 3, 7, 0, "abc"); }},
        {"vs_putsmarkup", vs_freefieldbuffers,
         [](std::uint16_t w) { vs_putsmarkup(w, 0, 1, 1, 3, 7, 0, 15, 0, "abc"); }},
        {"vs_printf", vs_freetextbuffer, [](std::uint16_t w) { vs_printf(w, 0, 7, 0, "%s", "abc"); }},
    };
    for (const auto& c : cases) {
        c.give_back();
        // Read after the buffers are given back, as that lowers the count.
        std::int16_t before = alloc_count;
        c.output(h);
        EXPECT_EQ(alloc_count, before + 1) << c.name << " takes its buffer again";
        c.output(h);
        EXPECT_EQ(alloc_count, before + 1) << c.name << " keeps it";
    }
    // The markup row gave back the vs_puts buffer too: taken again, the count is where the
    // set-up left it.
    vs_puts(h, 0, 1, 1, 3, 7, 0, "abc");
}

TEST_F(vsout, a_tab_past_the_last_column_goes_to_the_next_row) {
    std::uint16_t h = open(15, 2);
    vs_locatecur(h, 0, 12, 1);
    vs_printf(h, 0, 7, 0, "\tz");
    EXPECT_EQ(vs_text(h, 2).substr(0, 1), "z");
}

TEST_F(vsout, fills_and_clears) {
    std::uint16_t h = open(6, 3);
    vs_fillchar(h, 0, 2, 1, 4, 2, '#', 4, 1);
    EXPECT_EQ(vs_block(h), " ###  \n ###  \n      \n");
    EXPECT_EQ(cell(h, 3, 2)[1], 0x14);
    EXPECT_EQ(screen_text(3, 2, 7), " ###  ");
    vs_fillattr(h, 0, 1, 1, 6, 1, 2, 0);
    EXPECT_EQ(vs_text(h, 1), " ###  ") << "only the attributes change";
    const std::uint8_t untouched = cell(h, 1, 3)[1];
    for (std::int16_t column = 1; column <= 6; ++column) {
        EXPECT_EQ(cell(h, column, 1)[1], 0x02) << "column " << column;
        EXPECT_EQ(cell(h, column, 2)[1], column >= 2 && column <= 4 ? 0x14 : untouched) << "column " << column;
    }
    vs_fillchar(h, 0, 1, 1, 6, 3, 'x', 7, 0);
    vs_locatecur(h, 0, 3, 2);
    // The clears work from the tile cursor and include its cell: from column 3, columns 1 to 3 go.
    vs_clearbol(h, 0, 7, 0);
    EXPECT_EQ(vs_block(h), "xxxxxx\n   xxx\nxxxxxx\n");
    vs_locatecur(h, 0, 5, 1);
    vs_cleareol(h, 0, 7, 0);
    EXPECT_EQ(vs_block(h), "xxxx  \n   xxx\nxxxxxx\n");
    vs_locatecur(h, 0, 6, 2);
    vs_cleareos(h, 0, 7, 0);
    EXPECT_EQ(vs_block(h), "xxxx  \n   xx \n      \n");
    vs_fillchar(h, 0, 1, 1, 6, 3, 'x', 7, 0);
    vs_locatecur(h, 0, 2, 3);
    vs_cleareos(h, 0, 7, 0);
    EXPECT_EQ(vs_block(h), "xxxxxx\nxxxxxx\nx     \n") << "on the last row only the rest of it";
    EXPECT_EQ(fake_console_output(), "") << "nothing reported";
    vs_clear(h, 0, 7, 0);
    EXPECT_EQ(vs_block(h), "      \n      \n      \n");
    EXPECT_EQ(screen_text(4, 2, 7), "      ");
}

TEST_F(vsout, a_rectangle_outside_the_virtual_screen_is_refused) {
    std::uint16_t h = open(6, 3);
    struct rect_case {
        const char* name;
        std::int16_t x1, y1, x2, y2;
    };
    const rect_case cases[] = {
        {"column 0", 0, 1, 2, 2},          {"row 0", 1, 0, 2, 2},
        {"past the right", 1, 1, 7, 2},    {"past the bottom", 1, 1, 2, 4},
        {"right before left", 3, 1, 2, 2}, {"bottom above top", 1, 3, 2, 2},
        {"negative", -1, -1, 2, 2},
    };
    for (const rect_case& c : cases) {
        answer_prompts(2);
        EXPECT_EQ(vs_fillchar(h, 0, c.x1, c.y1, c.x2, c.y2, '#', 7, 0), -3) << c.name;
        EXPECT_EQ(vs_delrow(h, 0, c.x1, c.y1, c.x2, c.y2, 1, 7, 0), -3) << c.name;
    }
    EXPECT_EQ(vs_block(h), "      \n      \n      \n");
    EXPECT_NE(fake_console_output().find("Passed bad parameters to vs_fillchar"), std::string::npos);
    EXPECT_NE(fake_console_output().find("Passed bad parameters to vs_delrow"), std::string::npos);
}

struct shift_case {
    const char* name;
    std::int16_t (*edit)(std::uint16_t, std::uint8_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t,
                         std::int16_t, std::int16_t, std::int16_t);
    std::int16_t count;
    const char* want;
};

TEST_F(vsout, rows_and_columns_scroll_inside_a_rectangle) {
    // The rectangle is columns 2 and 3 of rows 2 to 4, holding fg, jk and no. Deleting a row moves
    // jk and no up and opens the last row; inserting a column moves f, j and n right and drops g,
    // k and o. The cells around it stay, and a count beyond the rectangle's height clears it.
    const shift_case cases[] = {
        {"delete a row", vs_delrow, 1, "abcd\nejkh\ninol\nm  p\n"},
        {"delete two rows", vs_delrow, 2, "abcd\nenoh\ni  l\nm  p\n"},
        {"delete more rows than there are", vs_delrow, 100, "abcd\ne  h\ni  l\nm  p\n"},
        {"delete no row", vs_delrow, 0, "abcd\nefgh\nijkl\nmnop\n"},
        {"insert a row", vs_insrow, 1, "abcd\ne  h\nifgl\nmjkp\n"},
        {"delete a column", vs_delcolumn, 1, "abcd\neg h\nik l\nmo p\n"},
        {"insert a column", vs_inscolumn, 1, "abcd\ne fh\ni jl\nm np\n"},
        {"insert two columns", vs_inscolumn, 2, "abcd\ne  h\ni  l\nm  p\n"},
    };
    std::uint16_t h = open(4, 4);
    for (const shift_case& c : cases) {
        vs_rows(h, {"abcd", "efgh", "ijkl", "mnop"});
        EXPECT_EQ(c.edit(h, 0, 2, 2, 3, 4, c.count, 1, 3), 0) << c.name;
        EXPECT_EQ(vs_block(h), c.want) << c.name;
        EXPECT_EQ(screen_text(3, 2, 5), vs_text(h, 2)) << c.name << ": the screen shows it";
    }
    // Checked in the bytes, since vs_text shows character 0 as a space too. The last case opened
    // the whole rectangle, and 1 on 3 gives 0x31.
    EXPECT_EQ(cell(h, 2, 4)[0], ' ');
    EXPECT_EQ(cell(h, 2, 4)[1], 0x31) << "opened cells are spaces in the given colours";
}

TEST_F(vsout, the_hardware_cursor_follows_only_the_active_tile) {
    std::uint16_t below = create(40, 10, 10, 3);
    open_on_top(below);
    std::uint16_t h = open(10, 3);
    vs_locatecur(h, 0, 4, 2);
    EXPECT_EQ(hardware_cursor(), std::make_pair(5, 3));
    vs_locatecur(below, 0, 2, 2);
    EXPECT_EQ(hardware_cursor(), std::make_pair(5, 3)) << "not the active window";
    EXPECT_EQ(wdw[below]->tile[0]->cursor_x, 2);
    answer_prompts(3);
    EXPECT_EQ(vs_locatecur(h, 0, 0, 1), -3);
    EXPECT_EQ(vs_locatecur(h, 0, 11, 1), -3);
    EXPECT_EQ(vs_locatecur(h, 0, 1, 4), -3);
    EXPECT_EQ(wdw[h]->tile[0]->cursor_x, 4);
    // Set by hand, this makes the view start at virtual row 2, so row 1 lies above it. The parked
    // position is one past the 80 by 25 screen in both directions.
    wdw[h]->tile[0]->virtual_y = 2;
    vs_locatecur(h, 0, 1, 1);
    EXPECT_EQ(hardware_cursor(), std::make_pair(81, 26)) << "out of view it is parked just off the screen";
}

TEST_F(vsout, single_characters) {
    std::uint16_t h = open(5, 2);
    EXPECT_EQ(vs_putc(h, 0, 2, 2, 3, 0, 'q'), 0);
    EXPECT_EQ(vs_text(h, 2), " q   ");
    EXPECT_EQ(screen_text(3, 3, 3), "q");
    EXPECT_EQ(fake_cell_attr(3, 3), 0x03);
    EXPECT_EQ(vs_putc(999, 0, 0, 0, 7, 0, 0), 0) << "character 0 is not even checked";
    EXPECT_EQ(fake_console_output(), "");
    answer_prompts(3);
    EXPECT_EQ(vs_putc(h, 0, 0, 1, 7, 0, 'x'), -3);
    EXPECT_EQ(vs_putc(h, 0, 6, 1, 7, 0, 'x'), -3);
    EXPECT_EQ(vs_putc(h, 0, 1, 3, 7, 0, 'x'), -3);
    EXPECT_NE(fake_console_output().find("Passed bad parameters to vs_putc"), std::string::npos);
}

TEST_F(vsout, output_to_a_hidden_window_changes_only_its_virtual_screen) {
    std::uint16_t h = create(2, 2, 10, 2);
    std::string before = screen_block(1, 1, 14, 5);
    vs_puts(h, 0, 1, 1, 5, 7, 0, "field");
    vs_putc(h, 0, 1, 2, 7, 0, 'c');
    vs_printf(h, 0, 7, 0, "text");
    // "text" starts at column 1 and covers four letters of "field", so vs_puts and vs_putc have
    // left the tile cursor where it was.
    EXPECT_EQ(vs_text(h, 1).substr(0, 5), "textd");
    EXPECT_EQ(screen_block(1, 1, 14, 5), before);
}

struct box_case {
    int kind;
    const char* want;
};

TEST_F(vsout, boxes_of_every_kind) {
    // The size passed is the inside, 2 rows by 4 columns, so kind 5 takes 4 rows by 6 columns from
    // cell (2, 2). Kinds 1 to 4 draw one corner with part of its two sides, and 7 draws nothing.
    const box_case cases[] = {
        {5, "        \n ┌────┐ \n │    │ \n │    │ \n └────┘ \n        \n"},
        {1, "        \n ┌───   \n │      \n        \n        \n        \n"},
        {2, "        \n   ───┐ \n      │ \n        \n        \n        \n"},
        {3, "        \n        \n        \n │      \n └───   \n        \n"},
        {4, "        \n        \n        \n      │ \n   ───┘ \n        \n"},
        {7, "        \n        \n        \n        \n        \n        \n"},
    };
    std::uint16_t h = open(8, 6);
    for (const box_case& c : cases) {
        vs_clear(h, 0, 7, 0);
        EXPECT_EQ(vs_box(h, 0, 2, 2, 2, 4, static_cast<std::int16_t>(c.kind), box_sets[1], 6, 0), 0);
        EXPECT_EQ(vs_block(h), c.want) << "kind " << c.kind;
    }
    vs_clear(h, 0, 7, 0);
    EXPECT_EQ(vs_box(h, 0, 2, 2, 2, 4, 5, nullptr, 6, 0), 0);
    // cases[5] is the kind 7 entry, whose picture is blank; this check depends on its place in the
    // table.
    EXPECT_EQ(vs_block(h), cases[5].want) << "no box characters, no box";
    vs_box(h, 0, 2, 2, 2, 4, 5, box_sets[0], 6, 0);
    EXPECT_EQ(screen_text(3, 3, 8), "╔════╗");
    EXPECT_EQ(fake_cell_attr(3, 3), 0x06);
}

} // namespace
