// What repainting costs, measured against one full-screen copy of 4000 bytes in the same
// run: the direct path's copy is the unit every ratio in the notes is given in.

#include "platform/fake.h"
#include "screen/screen.h"
#include "window/window.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

enum : int { SCREEN_BYTES = 80 * 25 * 2 };

void start_screen() {
    fake_reset();
    update_method = DMA;
    report_errors = 0;
    wn_init();
}

std::uint16_t framed(int x, int y, int columns, int rows, char fill) {
    auto h = static_cast<std::uint16_t>(
        wn_createw(static_cast<std::uint16_t>(rows), static_cast<std::uint16_t>(columns), static_cast<std::uint16_t>(x),
                   static_cast<std::uint16_t>(y), 1, 1, static_cast<std::uint16_t>(rows),
                   static_cast<std::uint16_t>(columns), 0, 5, "window", "tile"));
    vs_fillchar(h, 0, 1, 1, static_cast<std::int16_t>(columns), static_cast<std::int16_t>(rows),
                static_cast<std::uint8_t>(fill), 7, 1);
    return h;
}

// Ten overlapping windows across the screen, then a 60 x 19 window over them: the
// viewer's page window over a busy screen.
struct busy_screen {
    std::vector<std::uint16_t> below;
    std::uint16_t page = NO_WINDOW;

    busy_screen() {
        start_screen();
        for (int i = 0; i < 10; ++i) {
            below.push_back(framed(1 + 7 * i, 1 + 2 * i % 12, 20, 8, static_cast<char>('a' + i)));
            wn_openw(below.back());
        }
        page = framed(9, 3, 60, 19, ' ');
        wn_openw(page);
    }

    ~busy_screen() {
        wn_delw(page);
        for (std::uint16_t h : below) {
            wn_delw(h);
        }
        wn_free(freeze_buffer);
        wn_free(startup_screen);
    }
};

void BM_full_screen_copy(benchmark::State& state) {
    start_screen();
    std::vector<std::uint8_t> cells(SCREEN_BYTES, 0x07);
    for (auto _ : state) {
        v_putcells(cells.data(), video_ram, 1, 1, SCREEN_BYTES);
        benchmark::DoNotOptimize(video_ram);
        benchmark::ClobberMemory();
    }
    wn_free(freeze_buffer);
    wn_free(startup_screen);
}
BENCHMARK(BM_full_screen_copy);

void BM_memcpy_4000(benchmark::State& state) {
    std::vector<std::uint8_t> from(SCREEN_BYTES, 0x07);
    std::vector<std::uint8_t> to(SCREEN_BYTES);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), SCREEN_BYTES);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_memcpy_4000);

// The active window on top after a change: painted straight onto the screen.
void BM_refresh_active_over_ten(benchmark::State& state) {
    busy_screen screen;
    for (auto _ : state) {
        wn_refresh(screen.page, 0, 0, 0, 0, 0, 0);
    }
}
BENCHMARK(BM_refresh_active_over_ten);

// The active window moved one column: lifted off the saved area and put down again.
void BM_refresh_moved_over_ten(benchmark::State& state) {
    busy_screen screen;
    int step = 1;
    for (auto _ : state) {
        wdw[screen.page]->physical_x = static_cast<std::int16_t>(wdw[screen.page]->physical_x + step);
        wn_refresh(screen.page, 0, static_cast<std::int16_t>(step), 0, 0, 0, 0);
        step = -step;
    }
}
BENCHMARK(BM_refresh_moved_over_ten);

// The bottom window, partly under the others: the whole screen is composed off screen and
// its area copied out.
void BM_refresh_partly_covered(benchmark::State& state) {
    busy_screen screen;
    for (auto _ : state) {
        wn_refresh(screen.below[0], 0, 0, 0, 0, 0, 0);
    }
}
BENCHMARK(BM_refresh_partly_covered);

void BM_redraw_full_screen(benchmark::State& state) {
    busy_screen screen;
    for (auto _ : state) {
        wn_redraw();
    }
}
BENCHMARK(BM_redraw_full_screen);

const char field[] = "A field of sixty cells, written as one run where nothing hid";

void BM_puts_unobstructed(benchmark::State& state) {
    busy_screen screen;
    for (auto _ : state) {
        vs_puts(screen.page, 0, 1, 5, 60, 14, 1, field);
    }
}
BENCHMARK(BM_puts_unobstructed);

// A row of a window below the page window: cells under it go to the saved area, the
// others to the screen, one by one.
void BM_puts_partly_covered(benchmark::State& state) {
    start_screen();
    std::uint16_t wide = framed(1, 2, 70, 8, '.');
    wn_openw(wide);
    std::uint16_t over = framed(30, 1, 20, 10, ' ');
    wn_openw(over);
    for (auto _ : state) {
        vs_puts(wide, 0, 1, 4, 60, 14, 1, field);
    }
    wn_delw(over);
    wn_delw(wide);
    wn_free(freeze_buffer);
    wn_free(startup_screen);
}
BENCHMARK(BM_puts_partly_covered);

// A button's box drawn cell by cell into the active window, as the dialog draws its
// buttons: 12 x 3, 30 cells.
void BM_putc_box_active(benchmark::State& state) {
    busy_screen screen;
    for (auto _ : state) {
        for (std::int16_t c = 1; c <= 12; ++c) {
            vs_putc(screen.page, 0, static_cast<std::int16_t>(10 + c), 16, 15, 1, 0xC4);
            vs_putc(screen.page, 0, static_cast<std::int16_t>(10 + c), 18, 15, 1, 0xC4);
        }
        for (std::int16_t r = 16; r <= 18; ++r) {
            vs_putc(screen.page, 0, 10, r, 15, 1, 0xB3);
            vs_putc(screen.page, 0, 23, r, 15, 1, 0xB3);
        }
    }
}
BENCHMARK(BM_putc_box_active);

// The same box into a window partly under another: each cell is placed on its own.
void BM_putc_box_covered(benchmark::State& state) {
    busy_screen screen;
    for (auto _ : state) {
        for (std::int16_t c = 1; c <= 12; ++c) {
            vs_putc(screen.below[1], 0, c, 2, 15, 1, 0xC4);
            vs_putc(screen.below[1], 0, c, 4, 15, 1, 0xC4);
        }
    }
}
BENCHMARK(BM_putc_box_covered);

const char marked[] = "A ~link of a help page, with |/its own colour and an \\ escaped";

void BM_putsmarkup_active(benchmark::State& state) {
    busy_screen screen;
    for (auto _ : state) {
        vs_putsmarkup(screen.page, 0, 1, 6, 60, 14, 1, 15, 4, marked);
    }
}
BENCHMARK(BM_putsmarkup_active);

// A page's text area cleared: 60 x 19 cells.
void BM_fill_page(benchmark::State& state) {
    busy_screen screen;
    for (auto _ : state) {
        vs_fillchar(screen.page, 0, 1, 1, 60, 19, ' ', 7, 1);
    }
}
BENCHMARK(BM_fill_page);

} // namespace
