#pragma once
// A fresh fake PC with wn_init run for every test, windows created through the library,
// and readable views of the emulated screen and of the stacking list. Every test ends
// with all its windows deleted and alloc_count back where it started.

#include "input/input.h"
#include "platform/fake.h"
#include "screen/screen.h"
#include "support/reset.h"
#include "window/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// Frames drawn with plain characters, so that expected screens read as text: corners +,
// sides - and |, dividers = with < and > at their ends.
inline constexpr std::uint8_t ascii_box[13] = {'+', '+', '+', '+', '-', '|', ' ', ' ', ' ', ' ', '=', '<', '>'};

// A screen character as the tests write it: scroll-bar glyphs and empty cells as ASCII.
inline char readable(std::uint8_t ch) {
    switch (ch) {
    case 0x00: return ' ';
    case 0x1E: return '^';
    case 0x1F: return 'v';
    case 0x10: return '>';
    case 0x11: return '<';
    case 0xB0: return ':';
    case 0xB1: return '%';
    case 0xB2: return '#';
    default: return ch < 0x80 ? static_cast<char>(ch) : '?';
    }
}

class stacking_fixture : public ::testing::Test {
protected:
    std::int16_t start_count = 0;

    void SetUp() override {
        reset_library_globals();
        fake_reset({.screen_char = '.', .screen_attr = 0x07});
        ASSERT_EQ(wn_init(), 0);
        fake_clear_console_output();
        report_errors = 0;
        warm_up_field_buffers();
        start_count = alloc_count;
    }

    void TearDown() override {
        zoomed = 0;
        for (std::uint16_t h = 0; h < NO_WINDOW; ++h) {
            if (wdw[h] != nullptr) {
                wn_delw(h);
            }
        }
        EXPECT_EQ(alloc_count, start_count) << "blocks left allocated";
        EXPECT_EQ(freeze_count, 0);
        reset_library_globals();
    }

    // Field output allocates its work buffers once and keeps them; they are taken here so
    // that the count of every test starts after them.
    static void warm_up_field_buffers() {
        std::int16_t h = wn_createw(1, 10, 1, 1, 1, 1, 1, 10, 0, 5, nullptr, nullptr);
        vs_puts(h, 0, 1, 1, 1, 7, 0, "x");
        vs_printf(h, 0, 7, 0, "x");
        wn_delw(h);
    }

    // The pattern of virtual screens made with fill 0: a row further down moves the letters
    // by 7, a column further right by 1, so that every view of it can be told apart.
    static char pattern(int column, int row) { return static_cast<char>('a' + ((row - 1) * 7 + column - 1) % 26); }

    // A window (framed with the plain set unless border is 0, no scroll bars) whose virtual
    // screen shows `fill` in every cell, or the pattern when fill is 0.
    static std::uint16_t make(std::int16_t x, std::int16_t y, std::int16_t rows, std::int16_t columns, char fill,
                              std::int16_t border = 5, std::int16_t vrows = 0, std::int16_t vcolumns = 0,
                              const char* name = nullptr) {
        vrows = vrows != 0 ? vrows : rows;
        vcolumns = vcolumns != 0 ? vcolumns : columns;
        std::int16_t h = wn_createw(vrows, vcolumns, x, y, 1, 1, rows, columns, 0, border, name, nullptr);
        EXPECT_GE(h, 0);
        window_rec* w = wdw[h];
        w->boxchars = ascii_box;
        tile_rec* t = w->tile[0];
        t->scroll_bars = 0;
        t->thumbs = 0;
        for (int r = 1; r <= vrows; ++r) {
            for (int c = 1; c <= vcolumns; ++c) {
                char ch = fill != 0 ? fill : pattern(c, r);
                std::uint8_t* cell = t->vs + ((r - 1) * vcolumns + (c - 1)) * 2;
                cell[0] = static_cast<std::uint8_t>(ch);
                cell[1] = 0x07;
            }
        }
        return static_cast<std::uint16_t>(h);
    }

    // Screen text of columns from..to of a row, scroll-bar glyphs made readable.
    static std::string text(int row, int from = 1, int to = 80) {
        std::string out;
        for (int c = from; c <= to; ++c) {
            out += readable(fake_cell_char(c, row));
        }
        return out;
    }

    // The stacking list read both ways; "" when every link and role agrees with the
    // expected order (bottom first), else what is wrong.
    static std::string list_fault(const std::vector<std::uint16_t>& bottom_to_top) {
        std::vector<std::uint16_t> up, down;
        for (std::uint16_t h = first_wdw; h != NO_WINDOW && up.size() <= 256; h = wdw[h]->next_wdw) {
            up.push_back(h);
        }
        for (std::uint16_t h = last_wdw; h != NO_WINDOW && down.size() <= 256; h = wdw[h]->prev_wdw) {
            down.insert(down.begin(), h);
        }
        if (up != bottom_to_top) {
            return "upward links give " + names(up);
        }
        if (down != bottom_to_top) {
            return "downward links give " + names(down);
        }
        return "";
    }

    // A window's tile chain read both ways, with its geometry: "" when the chain is the
    // expected one (top first), every offset follows from the tiles above, the rows and
    // dividers fill the window, and exactly the tiles outside the chain are closed.
    static std::string chain_fault(std::uint16_t h, const std::vector<std::uint8_t>& top_to_bottom) {
        const window_rec* w = wdw[h];
        std::vector<std::uint8_t> down, up;
        for (std::uint8_t t = w->first_tile; t != NO_TILE && down.size() <= 10; t = w->tile[t]->next_tile) {
            down.push_back(t);
        }
        for (std::uint8_t t = w->last_tile; t != NO_TILE && up.size() <= 10; t = w->tile[t]->prev_tile) {
            up.insert(up.begin(), t);
        }
        if (down != top_to_bottom) {
            return "downward links give " + tile_names(down);
        }
        if (up != top_to_bottom) {
            return "upward links give " + tile_names(up);
        }
        int offset = 0;
        for (std::uint8_t t : down) {
            if (w->tile[t]->offset_y != offset) {
                return "tile " + std::to_string(t) + " starts at " + std::to_string(w->tile[t]->offset_y);
            }
            offset += w->tile[t]->rows + 1;
        }
        if (offset - 1 != w->rows) {
            return "the tiles fill " + std::to_string(offset - 1) + " rows of " + std::to_string(w->rows);
        }
        for (std::uint8_t t = 0; t < MAX_TILES; ++t) {
            bool in_chain = std::find(down.begin(), down.end(), t) != down.end();
            if (w->tile[t] != nullptr && (w->tile[t]->closed == 0) != in_chain) {
                return "tile " + std::to_string(t) + " has closed " + std::to_string(w->tile[t]->closed);
            }
        }
        return "";
    }

    static std::string tile_names(const std::vector<std::uint8_t>& tiles) {
        std::string out = "[";
        for (std::uint8_t t : tiles) {
            out += std::to_string(t) + " ";
        }
        return out + "]";
    }

    // The fields in which two records differ, "" when none does.
    static std::string window_diff(const window_rec& a, const window_rec& b) {
        std::string out;
        auto field = [&out](const char* name, bool same) { out += same ? "" : std::string(name) + " "; };
        field("physical_x", a.physical_x == b.physical_x);
        field("physical_y", a.physical_y == b.physical_y);
        field("susp_handle", a.susp_handle == b.susp_handle);
        field("hidden", a.hidden == b.hidden);
        field("border", a.border == b.border);
        field("prev_wdw", a.prev_wdw == b.prev_wdw);
        field("next_wdw", a.next_wdw == b.next_wdw);
        field("first_tile", a.first_tile == b.first_tile);
        field("last_tile", a.last_tile == b.last_tile);
        field("active_tile", a.active_tile == b.active_tile);
        field("columns", a.columns == b.columns);
        field("rows", a.rows == b.rows);
        field("frame_attr", a.frame_attr == b.frame_attr);
        field("boxchars", a.boxchars == b.boxchars);
        field("name", a.name == b.name);
        field("name_align", a.name_align == b.name_align);
        for (int i = 0; i < MAX_TILES; ++i) {
            field("tile", a.tile[i] == b.tile[i]);
        }
        return out;
    }

    static std::string tile_diff(const tile_rec& a, const tile_rec& b) {
        std::string out;
        auto field = [&out](const char* name, bool same) { out += same ? "" : std::string(name) + " "; };
        field("vs", a.vs == b.vs);
        field("name", a.name == b.name);
        field("next_tile", a.next_tile == b.next_tile);
        field("prev_tile", a.prev_tile == b.prev_tile);
        field("scroll_bars", a.scroll_bars == b.scroll_bars);
        field("thumbs", a.thumbs == b.thumbs);
        field("susp_tile", a.susp_tile == b.susp_tile);
        field("tile_attr", a.tile_attr == b.tile_attr);
        field("closed", a.closed == b.closed);
        field("rows", a.rows == b.rows);
        field("virtual_rows", a.virtual_rows == b.virtual_rows);
        field("virtual_columns", a.virtual_columns == b.virtual_columns);
        field("cursor_x", a.cursor_x == b.cursor_x);
        field("cursor_y", a.cursor_y == b.cursor_y);
        field("virtual_x", a.virtual_x == b.virtual_x);
        field("virtual_y", a.virtual_y == b.virtual_y);
        field("offset_y", a.offset_y == b.offset_y);
        field("vthumb", a.vthumb == b.vthumb);
        field("hthumb", a.hthumb == b.hthumb);
        field("name_align", a.name_align == b.name_align);
        return out;
    }

    // Pattern letters of a virtual row from a column on.
    static std::string pattern_run(int column, int row, int count) {
        std::string out;
        for (int i = 0; i < count; ++i) {
            out += pattern(column + i, row);
        }
        return out;
    }

    // Marks a screen cell behind the library's back, so a test can see whether it was
    // repainted.
    static void scribble(int column, int row) { pc_video_memory(0xB800)[((row - 1) * 80 + column - 1) * 2] = '@'; }

    static std::string names(const std::vector<std::uint16_t>& handles) {
        std::string out = "[";
        for (std::uint16_t h : handles) {
            out += std::to_string(h) + " ";
        }
        return out + "]";
    }
};
