#include "platform/drivers.h"
#include "platform/platform.h"
#include "records/window.h"
#include "screen/screen.h"

#include <algorithm>
#include <iterator>

namespace {

enum : std::uint16_t { COLOUR_SEGMENT = 0xB800, MONO_SEGMENT = 0xB000 };

struct screen_shape {
    std::uint16_t columns;
    std::uint16_t rows;
    std::uint16_t segment;
    std::uint16_t offset;
};

bool is_text_mode(std::int16_t mode) { return mode == 0 || mode == 1 || mode == 2 || mode == 3 || mode == 7; }

screen_shape shape_of(std::int16_t mode) {
    if (mode == 0 || mode == 1) {
        return {40, 25, COLOUR_SEGMENT, static_cast<std::uint16_t>(active_page * 2000)};
    }
    std::uint16_t rows = screen_lines != 0 ? screen_lines : 25;
    if (mode == 7) {
        return {80, rows, MONO_SEGMENT, 0};
    }
    return {80, rows, COLOUR_SEGMENT, static_cast<std::uint16_t>(active_page * rows * 80 * 2)};
}

// A screen must lie inside its video memory: a page that would end past it falls back to
// the first page, and a screen taller than the memory loses the rows that do not fit.
void fit_into_video_memory(screen_shape& shape) {
    std::size_t size = pc_video_memory_size(shape.segment);
    std::size_t row_bytes = shape.columns * 2u;
    shape.rows = static_cast<std::uint16_t>(std::min<std::size_t>(shape.rows, size / row_bytes));
    if (shape.offset + shape.rows * row_bytes > size) {
        shape.offset = 0;
    }
}

void fill_blank(std::uint8_t* cells, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        cells[2 * i] = 0;
        cells[2 * i + 1] = 15;
    }
}

void start_mouse() {
    mouse_installed = ms_detect();
    if (mouse_installed != 0) {
        // The cell under the mouse shows with both colours inverted, blink and intensity off.
        ms_textcursor(0, 0x77FF, 0x7700);
    }
}

} // namespace

std::int16_t wn_init() {
    default_boxchars = box_sets[0];
    std::fill(std::begin(wdw), std::end(wdw), nullptr);
    std::int16_t mode = v_getmode();
    active_page = static_cast<std::uint8_t>(v_getpage());
    std::int16_t column = 0;
    std::int16_t row = 0;
    v_getcursor(&column, &row, &cursor_start, &cursor_end);
    startup_screen = nullptr;
    if (!is_text_mode(mode)) {
        mode = 3;
        v_smode(3);
        // Setting a mode shows page 0: the page found under the old mode is not the one seen.
        active_page = static_cast<std::uint8_t>(v_getpage());
    }
    screen_shape shape = shape_of(mode);
    fit_into_video_memory(shape);
    video_ram = pc_video_memory(shape.segment) + shape.offset;
    draw_target = video_ram;
    physical_columns = shape.columns;
    physical_rows = shape.rows;
    auto bytes = static_cast<std::uint16_t>(shape.rows * shape.columns * 2);
    freeze_buffer = static_cast<std::uint8_t*>(wn_malloc(bytes));
    if (freeze_buffer == nullptr) {
        return OUT_OF_MEMORY;
    }
    startup_screen = static_cast<std::uint8_t*>(wn_malloc(bytes));
    if (startup_screen == nullptr) {
        return OUT_OF_MEMORY;
    }
    if (update_method == ANSI) {
        fill_blank(startup_screen, bytes / 2u);
        static constexpr char grey_on_black[] = "\x1b[0;37;40m";
        pc_dos_write(grey_on_black, sizeof grey_on_black - 1);
    } else {
        v_getcells(draw_target, 1, 1, startup_screen, static_cast<std::int16_t>(bytes));
    }
    start_mouse();
    return 0;
}
