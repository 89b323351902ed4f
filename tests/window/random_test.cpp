/*
 * Runs seeded random window operations and checks the shared window records and the fake screen
 * after each one. A step changes the global window table, then state_fault walks it and returns
 * text describing what disagrees. If that text is empty and no zoom is on, the cells are captured,
 * everything is redrawn and the two pictures are compared. At the end of a seed the remaining
 * windows are deleted, and the allocation count and list ends must be back where they began.
 */
#include "stacking_fixture.h"

#include <random>
#include <sstream>

namespace {

using random_operations = stacking_fixture;

// What is wrong with the stacking list, the frame colours, a window's place on the
// screen, its tile chain and the views; "" when nothing is.
std::string state_fault() {
    std::ostringstream out;
    std::uint16_t below = NO_WINDOW;
    int count = 0;
    // The count ends the walk if broken links form a loop, so a damaged list gives a report
    // instead of a hang.
    for (std::uint16_t h = first_wdw; h != NO_WINDOW && count++ < 300; h = wdw[h]->next_wdw) {
        const window_rec* w = wdw[h];
        if (w->prev_wdw != below) {
            out << "window " << h << " links down to " << w->prev_wdw << "; ";
        }
        // Only shown windows are held to the colour rule; a hidden one may keep either colour.
        std::uint8_t colour = h == active_wdw ? active_frame_attr : inactive_frame_attr;
        if (w->hidden == 0 && w->frame_attr != colour) {
            out << "window " << h << " has the wrong frame colour; ";
        }
        below = h;
    }
    // With an empty list below is still NO_WINDOW, so last_wdw has to be NO_WINDOW too.
    if (below != last_wdw) {
        out << "the list ends at " << below << ", last_wdw is " << last_wdw << "; ";
    }
    // This goes through the table and not the list, so windows never opened or currently suspended
    // are checked as well.
    for (std::uint16_t h = 0; h < NO_WINDOW; ++h) {
        const window_rec* w = wdw[h];
        if (w == nullptr) {
            continue;
        }
        // rows and columns leave out the frame, hence the + 1 for the far edge: 10 columns at
        // physical_x 69 end at 69 + 10 + 1 = 80, the last one allowed.
        if (w->physical_x < 1 || w->physical_y < 1 || w->physical_x + w->columns + 1 > 80 ||
            w->physical_y + w->rows + 1 > 25) {
            out << "window " << h << " leaves the screen; ";
        }
        // b is 1 for a frameless window, whose tiles also fill the cells a frame would take.
        int b = w->border == 0 ? 1 : 0, offset = 0, tiles = 0;
        bool active_open = false;
        std::uint8_t above = NO_TILE;
        for (std::uint8_t t = w->first_tile; t != NO_TILE && tiles++ < 10; t = w->tile[t]->next_tile) {
            const tile_rec* tile = w->tile[t];
            std::string name = "tile " + std::to_string(h) + "/" + std::to_string(t);
            if (tile == nullptr) {
                out << name << " is missing; ";
                // Leaving here matters, because the loop's own step would read next_tile through
                // the null pointer.
                break;
            }
            // Each tile starts one separator row after the previous one: tiles of 3 and 4 rows
            // have offsets 0 and 4.
            if (tile->prev_tile != above || tile->closed != 0 || tile->offset_y != offset || tile->rows < 1) {
                out << name << " is out of step with the chain; ";
            }
            if (tile->tile_attr != (t == w->active_tile ? active_tile_attr : inactive_tile_attr)) {
                out << name << " has the wrong colour; ";
            }
            // In a frameless window the first tile shows two extra rows and later ones one. A
            // first tile of 3 rows shows 5, so over 8 virtual rows virtual_y may be at most 4.
            int shown = tile->rows + b + (t == w->first_tile ? b : 0);
            if (tile->virtual_x < 1 || tile->virtual_x + w->columns - 1 + 2 * b > tile->virtual_columns ||
                tile->virtual_y < 1 || tile->virtual_y + shown - 1 > tile->virtual_rows) {
                out << name << " looks past its virtual screen; ";
            }
            active_open = active_open || t == w->active_tile;
            offset += tile->rows + 1;
            above = t;
        }
        // offset counts one separator too many, so 3 and 4 rows give 9 - 1 = 8 window rows. An
        // empty chain gives -1 and is reported.
        if (above != w->last_tile || offset - 1 != w->rows || !active_open) {
            out << "window " << h << " has a broken tile chain; ";
        }
    }
    return out.str();
}

// Row by row, character before attribute, 4000 bytes in all; column 3 of row 2 starts at index
// 164.
std::vector<std::uint8_t> screen_cells() {
    std::vector<std::uint8_t> cells;
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            cells.push_back(fake_cell_char(column, row));
            cells.push_back(fake_cell_attr(column, row));
        }
    }
    return cells;
}

// Random sequences of the stacking, geometry, border and tile operations on four windows,
// framed and frameless, with tiles of different virtual sizes: after every step the
// records hold together and, unless a zoom hides the others, the screen is what a full
// repaint makes of them.
TEST_F(random_operations, KeepTheRecordsWholeAndTheScreenRight) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::mt19937 random(seed);
        auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        auto window = [&]() {
            std::int16_t border = pick(0, 3) == 0 ? 0 : 5;
            // The request may overrun the screen, as column 60 with 40 columns would end at 101,
            // yet state_fault still demands a window that fits.
            std::uint16_t h =
                make(static_cast<std::int16_t>(pick(1, 60)), static_cast<std::int16_t>(pick(1, 18)),
                     static_cast<std::int16_t>(pick(2, 12)), static_cast<std::int16_t>(pick(3, 40)), 0, border,
                     static_cast<std::int16_t>(pick(5, 40)), static_cast<std::int16_t>(pick(10, 90)));
            wdw[h]->tile[0]->scroll_bars = static_cast<std::uint8_t>(pick(0, 3));
            wdw[h]->tile[0]->thumbs = static_cast<std::uint8_t>(pick(0, 3));
            return h;
        };
        std::uint16_t ws[4] = {window(), window(), window(), window()};
        std::string steps;
        for (int step = 0; step < 120; ++step) {
            int i = pick(0, 3);
            // other can be h itself, so swapping a window with itself is covered.
            std::uint16_t h = ws[i], other = ws[pick(0, 3)];
            // Many of these tile handles name no open tile; such calls must leave the records
            // whole too.
            auto t = static_cast<std::uint8_t>(pick(0, 4)), u = static_cast<std::uint8_t>(pick(0, 4));
            auto dx = static_cast<std::int16_t>(pick(-30, 30)), dy = static_cast<std::int16_t>(pick(-10, 10));
            auto setting = static_cast<std::uint8_t>(pick(0, 3));
            int op = pick(0, 24);
            // Noted before the call, so the last entry in a failure message is the step that
            // failed. Offsets and settings are not listed and have to be regenerated from the
            // seed.
            steps += std::to_string(op) + ":" + std::to_string(h) + "/" + std::to_string(t) + " ";
            switch (op) {
            case 0:
            case 1: wn_openw(h); break;
            case 2: wn_hidew(h); break;
            case 3: wn_suspw(h); break;
            case 4: wn_swapw(h, other); break;
            case 5: wn_movew(h, dx, dy); break;
            case 6: wn_locatew(h, dx + 40, dy + 12); break;
            case 7: wn_sizet(h, t, static_cast<std::int16_t>(dx / 3), static_cast<std::int16_t>(dy / 2)); break;
            case 8:
                wn_scrollvs(h, t, dx, dy);
                wn_sync_tw_to_vs(h, t);
                break;
            case 9: wn_locatevs(h, t, dx + 30, dy + 10); break;
            case 10:
                wn_setthumbs(h, t, dx, dy);
                wn_sync_vs_to_tw(h, t);
                break;
            case 11: wn_zoomw(); break;
            case 12: wn_togscroll(h, t, setting); break;
            case 13: wn_togthumb(h, t, setting); break;
            case 14: wn_chgbord(h, box_sets[setting]); break;
            case 15: wn_namew(h, setting % 2 != 0 ? "Window" : nullptr); break;
            case 16: wn_namet(h, t, setting % 2 != 0 ? "Tile" : nullptr); break;
            case 17: wn_actt(h, t); break;
            case 18: wn_closet(h, t); break;
            case 19: wn_opent(h, t); break;
            case 20: wn_openabst(h, t, static_cast<std::int16_t>(dy)); break;
            case 21: wn_swapt(h, t, u); break;
            case 22: wn_suspt(h, t); break;
            case 23:
                if (wn_nexttile(h) != NO_TILE) {
                    // Like every step's result, the handle is not looked at: the records are.
                    (void)wn_copyt(other, 0, h);
                }
                break;
            case 24:
                wn_delw(h);
                // The slot is refilled at once, so later steps do not use the deleted handle.
                ws[i] = window();
                break;
            }
            std::string fault = state_fault();
            ASSERT_EQ(fault, "") << "seed " << seed << ", steps " << steps;
            if (zoomed == 0) {
                // Captured before the redraw, which replaces the picture. The repaint then stays
                // on screen, so a mismatch belongs to the latest step, or to the zoomed steps just
                // before it.
                std::vector<std::uint8_t> shown = screen_cells();
                wn_freeze();
                wn_redraw();
                wn_defrost(1, 1, 80, 25);
                ASSERT_TRUE(shown == screen_cells()) << "not as a full repaint: seed " << seed << ", steps " << steps;
            }
        }
        zoomed = 0;
        // Suspending creates snapshot windows that ws does not hold, so the whole table is
        // cleared.
        for (std::uint16_t h = 0; h < NO_WINDOW; ++h) {
            if (wdw[h] != nullptr) {
                wn_delw(h);
            }
        }
        ASSERT_EQ(alloc_count, start_count) << "seed " << seed;
        ASSERT_EQ(first_wdw, NO_WINDOW) << "seed " << seed;
        ASSERT_EQ(last_wdw, NO_WINDOW) << "seed " << seed;
    }
}

} // namespace
