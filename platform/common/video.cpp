/*
 * Keeps the PC's text screen: colour and monochrome memory as character and attribute pairs, and
 * one shared state for mode, page, size and cursors. The pc_bios_ calls change that state or the
 * cells, while programs may also write through the pointer from pc_video_memory. The display reads
 * the result through pc_active_screen, and pc_video_bda presents the same state as BIOS data
 * bytes. Page size and page count are derived from the current columns and rows, so whatever
 * changes those must leave the active page within the new count.
 */
#include "platform/common/pc.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::size_t COLOUR_SIZE = 32768;
constexpr std::size_t MONO_SIZE = 4096;
constexpr int PAGES = 8;

std::array<std::uint8_t, COLOUR_SIZE> colour_memory{};
std::array<std::uint8_t, MONO_SIZE> mono_memory{};

struct video_state {
    std::uint8_t mode = 3;
    std::uint8_t page = 0;
    int columns = 80;
    int rows = 25;
    int char_height = 8;
    std::array<std::uint8_t, PAGES> cursor_row{};
    std::array<std::uint8_t, PAGES> cursor_column{};
    std::uint8_t cursor_start = 6;
    std::uint8_t cursor_end = 7;
};

video_state video;

bool monochrome() { return video.mode == 7; }

// Two bytes a cell: 80 x 25 takes 4000 bytes, 80 x 43 takes 6880.
std::size_t page_bytes() { return static_cast<std::size_t>(video.columns * video.rows * 2); }

// Pages follow each other without gaps, as many as fit (eight at most).
int page_count() {
    if (monochrome()) {
        return 1;
    }
    // At 80 x 25, 32768 / 4000 gives 8 pages; at 43 rows, 32768 / 6880 leaves 4. In 40 columns 16
    // would fit, and the cap keeps page numbers inside the cursor arrays.
    return static_cast<int>(std::min<std::size_t>(PAGES, COLOUR_SIZE / page_bytes()));
}

// Null for a page that does not fit the current mode, so callers check before touching cells. Page
// 1 of 80 x 25 starts at byte 4000.
std::uint8_t* page_cells(std::uint8_t page) {
    if (page >= page_count()) {
        return nullptr;
    }
    return monochrome() ? mono_memory.data() : colour_memory.data() + page * page_bytes();
}

void clear(std::uint8_t* cells, std::size_t bytes) {
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
        cells[i] = ' ';
        cells[i + 1] = 0x07;
    }
}

// Row 2, column 5 of 80 columns gives (2 * 80 + 5) * 2 = 330. The stored cursor may lie off the
// screen, so callers compare the result with page_bytes() before using it.
std::size_t cursor_offset(std::uint8_t page) {
    return (static_cast<std::size_t>(video.cursor_row[page]) * video.columns + video.cursor_column[page]) * 2;
}

} // namespace

void pc_video_reset() {
    colour_memory.fill(0);
    mono_memory.fill(0);
    // The fresh state comes first; setting mode 3 then turns the zeroed colour memory into blanks
    // with attribute 0x07.
    video = {};
    pc_bios_setmode(3);
}

// Bit 7 of the mode keeps video memory as it is. Modes other than the text modes leave
// an 80 x 25 text screen: this PC has no graphics to show.
void pc_bios_setmode(std::uint8_t mode) {
    pc_use();
    // Read before the mask below drops bit 7: 0x83 selects mode 3 and keeps the memory. The mode
    // must then be stored before the lines that ask monochrome().
    const bool keep = mode & 0x80;
    video.mode = mode & 0x7F;
    video.columns = (video.mode == 0 || video.mode == 1) ? 40 : 80;
    video.rows = 25;
    video.page = 0;
    video.cursor_row.fill(0);
    video.cursor_column.fill(0);
    video.char_height = monochrome() ? 14 : 8;
    video.cursor_start = monochrome() ? 11 : 6;
    video.cursor_end = monochrome() ? 12 : 7;
    if (!keep) {
        // Clears the whole memory rather than one page, so the other pages are blank when the
        // program switches to them.
        monochrome() ? clear(mono_memory.data(), MONO_SIZE) : clear(colour_memory.data(), COLOUR_SIZE);
    }
}

std::uint8_t pc_bios_getmode() {
    pc_use();
    return video.mode;
}

std::uint8_t pc_bios_getpage() {
    pc_use();
    return video.page;
}

// Added for start-up screens other than page 0 (AH=05h).
void pc_bios_setpage(std::uint8_t page) {
    pc_use();
    // A page that does not fit is ignored, which keeps video.page valid for pc_active_page_cells.
    // Cursors are kept per page, so a switch brings back the position left there.
    if (page < page_count()) {
        video.page = page;
    }
}

void pc_bios_setcursorpos(std::uint8_t page, std::uint8_t row0, std::uint8_t column0) {
    pc_use();
    // Checked against all eight cursor slots, not the pages that fit now. Rows and columns are
    // stored unchecked; pc_active_screen hides a cursor that falls outside.
    if (page < PAGES) {
        video.cursor_row[page] = row0;
        video.cursor_column[page] = column0;
    }
}

void pc_bios_getcursor(std::uint8_t page, std::uint8_t* row0, std::uint8_t* column0, std::uint8_t* start,
                       std::uint8_t* end) {
    pc_use();
    // An invalid page reads page 0's position. The shape is common to all pages.
    page = page < PAGES ? page : 0;
    *row0 = video.cursor_row[page];
    *column0 = video.cursor_column[page];
    *start = video.cursor_start;
    *end = video.cursor_end;
}

void pc_bios_setcursortype(std::uint8_t start, std::uint8_t end) {
    pc_use();
    video.cursor_start = start;
    video.cursor_end = end;
}

// Copies continue over the following cells and rows and stop at the end of the page.
void pc_bios_writecell(std::uint8_t page, std::uint8_t ch, std::uint8_t attr, std::uint16_t count) {
    pc_use();
    std::uint8_t* cells = page_cells(page);
    if (cells == nullptr) {
        return;
    }
    // The cursor itself does not move. From row 24, column 78 of an 80 x 25 page the offset is
    // 3996, so a count of 5 writes two cells and stops at 4000. A cursor already past the end
    // writes nothing.
    for (std::size_t at = cursor_offset(page); count > 0 && at + 1 < page_bytes(); at += 2, --count) {
        cells[at] = ch;
        cells[at + 1] = attr;
    }
}

std::uint16_t pc_bios_readcell(std::uint8_t page) {
    pc_use();
    const std::uint8_t* cells = page_cells(page);
    // A missing page gets an offset at the end of the page, so it shares the return of 0 with a
    // cursor outside the page.
    const std::size_t at = cells ? cursor_offset(page) : page_bytes();
    if (at + 1 >= page_bytes()) {
        return 0;
    }
    return static_cast<std::uint16_t>(cells[at] | cells[at + 1] << 8);
}

// The 8x14 and 8x16 fonts give 25 rows, the 8x8 font 43 rows, on the 80-column colour
// modes; the monochrome adapter's 4 KiB hold 25 rows only.
void pc_bios_loadfont(std::uint8_t al) {
    pc_use();
    if (video.mode != 2 && video.mode != 3) {
        return;
    }
    switch (al) {
    case 0x11:
        video.rows = 25;
        video.char_height = 14;
        break;
    case 0x12:
        video.rows = 43;
        video.char_height = 8;
        break;
    case 0x14:
        video.rows = 25;
        video.char_height = 16;
        break;
    // Leaves before the shared steps below, so an unknown value changes nothing.
    default: return;
    }
    // New rows change the page size and count: going from 25 to 43 rows drops from 8 pages to 4,
    // so an active page 6 would no longer exist. Page 0 always does. Cells and cursor positions
    // are kept.
    video.page = 0;
    // Puts the cursor on the last two lines of the new cell: 12 and 13 for a height of 14.
    video.cursor_start = static_cast<std::uint8_t>(video.char_height - 2);
    video.cursor_end = static_cast<std::uint8_t>(video.char_height - 1);
}

// The pointer leads to the live memory, so writes through it need no further call to reach the
// cells that pc_active_screen hands out.
std::uint8_t* pc_video_memory(std::uint16_t segment) {
    pc_use();
    if (segment == 0xB800) {
        return colour_memory.data();
    }
    return segment == 0xB000 ? mono_memory.data() : nullptr;
}

std::size_t pc_video_memory_size(std::uint16_t segment) {
    if (segment == 0xB800) {
        return COLOUR_SIZE;
    }
    return segment == 0xB000 ? MONO_SIZE : 0;
}

std::uint8_t* pc_active_page_cells() { return page_cells(video.page); }

// A start line with bit 5 set, or past the end line, shows no cursor. With the BIOS's
// cursor emulation on (bit 0 of 0040:0087 clear) shapes are meant for an 8-line cell.
pc_screen pc_active_screen() {
    pc_screen screen{.cells = pc_active_page_cells(), .columns = video.columns, .rows = video.rows};
    const std::uint8_t page = monochrome() ? 0 : video.page;
    screen.cursor_row = video.cursor_row[page];
    screen.cursor_column = video.cursor_column[page];
    const int start = video.cursor_start & 0x1F;
    const int end = video.cursor_end & 0x1F;
    const bool on_screen = screen.cursor_row < screen.rows && screen.cursor_column < screen.columns;
    screen.cursor_shown = !(video.cursor_start & 0x20) && start <= end && on_screen;
    // This byte is not among those pc_video_bda answers, so it comes from the ports' data area,
    // where a program can change it.
    const bool emulated = !(pc_bda_peek(0x87) & 1) && !monochrome();
    const int height = emulated ? 8 : video.char_height;
    screen.cursor_block = (end - start + 1) * 2 >= height;
    screen.monochrome = monochrome();
    return screen;
}

// The BIOS data area bytes the video BIOS keeps, read from its state.
bool pc_video_bda(std::uint16_t offset, std::uint8_t* value) {
    const std::size_t size = page_bytes();
    const std::uint16_t crtc = monochrome() ? 0x3B4 : 0x3D4;
    switch (offset) {
    case 0x49: *value = video.mode; return true;
    case 0x4A: *value = static_cast<std::uint8_t>(video.columns); return true;
    case 0x4B: *value = 0; return true;
    case 0x4C: *value = static_cast<std::uint8_t>(size); return true;
    case 0x4D: *value = static_cast<std::uint8_t>(size >> 8); return true;
    case 0x4E: *value = static_cast<std::uint8_t>(size * video.page); return true;
    case 0x4F: *value = static_cast<std::uint8_t>((size * video.page) >> 8); return true;
    case 0x60: *value = video.cursor_end; return true;
    case 0x61: *value = video.cursor_start; return true;
    case 0x62: *value = video.page; return true;
    case 0x63: *value = static_cast<std::uint8_t>(crtc); return true;
    case 0x64: *value = static_cast<std::uint8_t>(crtc >> 8); return true;
    case 0x84: *value = static_cast<std::uint8_t>(video.rows - 1); return true;
    case 0x85: *value = static_cast<std::uint8_t>(video.char_height); return true;
    default: break;
    }
    // Sixteen bytes hold a column and row pair for each of the eight pages: 0x52 is page 1's
    // column, 0x53 its row.
    if (offset >= 0x50 && offset < 0x60) {
        const int page = (offset - 0x50) / 2;
        *value = (offset & 1) ? video.cursor_row[page] : video.cursor_column[page];
        return true;
    }
    return false;
}
