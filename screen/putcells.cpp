#include "platform/platform.h"
#include "screen/screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

enum : std::uint16_t { CGA_STATUS = 0x3DA };
enum : std::uint8_t { VERTICAL_RETRACE = 0x08 };

// The part of a run that lies on the screen: runs wrap from row to row, and whatever
// would fall before the first cell or after the last one is dropped rather than written
// outside the buffer.
struct screen_run {
    std::size_t skipped = 0; // bytes of the caller's run before the screen's first cell
    std::size_t offset = 0;  // byte offset of the first cell written
    std::size_t bytes = 0;   // bytes on the screen
};

screen_run clip_run(std::int16_t column, std::int16_t row, std::int16_t nbytes) {
    screen_run run;
    long start = ((row - 1L) * physical_columns + column - 1) * 2;
    long end = start + nbytes;
    long screen_bytes = 2L * physical_columns * physical_rows;
    long first = std::max(start, 0L);
    long last = std::min(end, screen_bytes);
    if (first < last) {
        run.skipped = static_cast<std::size_t>(first - start);
        run.offset = static_cast<std::size_t>(first);
        run.bytes = static_cast<std::size_t>(last - first);
    }
    return run;
}

bool direct_path() { return update_method == DMA || freeze_count != 0; }

// On a CGA, touching video memory outside vertical retrace shows as snow.
bool waits_for_retrace() { return freeze_count == 0 && snow_check != 0; }

void wait_for_retrace() {
    while ((pc_inportb(CGA_STATUS) & VERTICAL_RETRACE) == 0) {
    }
}

void direct_put(std::uint8_t* p, const std::uint8_t* src, std::size_t n) {
    bool wait = waits_for_retrace();
    if (wait && snow_chunk != 0) {
        for (; n > snow_chunk; n -= snow_chunk, p += snow_chunk, src += snow_chunk) {
            wait_for_retrace();
            wn_movebytes(p, src, snow_chunk);
        }
    }
    if (wait) {
        wait_for_retrace();
    }
    wn_movebytes(p, src, n);
}

void direct_get(const std::uint8_t* p, std::uint8_t* dst, std::size_t n) {
    bool wait = waits_for_retrace();
    if (wait) {
        wait_for_retrace();
        if (snow_chunk != 0) {
            for (; n > snow_chunk; n -= snow_chunk, p += snow_chunk, dst += snow_chunk) {
                wn_movebytes(dst, p, snow_chunk);
            }
        }
        wait_for_retrace();
    }
    wn_movebytes(dst, p, n);
}

// A screen position that walks a run cell by cell, wrapping at the row end.
struct cell_position {
    std::int16_t column;
    std::int16_t row;

    void advance() {
        if (++column > static_cast<std::int16_t>(physical_columns)) {
            column = 1;
            ++row;
        }
    }
};

cell_position position_of(std::size_t offset) {
    std::size_t cell = offset / 2;
    return {static_cast<std::int16_t>(cell % physical_columns + 1),
            static_cast<std::int16_t>(cell / physical_columns + 1)};
}

void bios_put(const std::uint8_t* src, std::size_t n, cell_position at) {
    v_cursorhide();
    for (std::size_t i = 0; i + 1 < n; i += 2, at.advance()) {
        v_biosputcell(at.column, at.row, src[i], src[i + 1]);
    }
    v_cursorrestore();
    wn_placecursor();
}

void bios_get(std::uint8_t* dst, std::size_t n, cell_position at) {
    v_cursorhide();
    for (std::size_t i = 0; i + 1 < n; i += 2, at.advance()) {
        std::uint16_t cell = v_biosgetcell(at.column, at.row);
        dst[i] = static_cast<std::uint8_t>(cell & 0xFF);
        dst[i + 1] = static_cast<std::uint8_t>(cell >> 8);
    }
    v_cursorrestore();
}

// Collects the bytes of one ANSI run so that the console gets them in a few writes.
class console_buffer {
public:
    void put(const char* text, std::size_t n) {
        if (used_ + n > sizeof bytes_) {
            flush();
        }
        std::memcpy(bytes_ + used_, text, n);
        used_ += n;
    }
    void put(char byte) { put(&byte, 1); }

    void flush() {
        if (used_ != 0) {
            pc_dos_write(bytes_, used_);
        }
        used_ = 0;
    }

private:
    char bytes_[512];
    std::size_t used_ = 0;
};

void put_position(console_buffer& out, cell_position at) {
    char sequence[24];
    int length = std::snprintf(sequence, sizeof sequence, "\x1b[%d;%dH", at.row, at.column);
    out.put(sequence, static_cast<std::size_t>(length));
}

void put_colours(console_buffer& out, int fg, int bg) {
    char sequence[32];
    int length = std::snprintf(sequence, sizeof sequence, "\x1b[%s;%sm", ansi_fg[fg], ansi_bg[bg]);
    out.put(sequence, static_cast<std::size_t>(length));
}

// The terminal scrolls when its bottom-right cell is written, so the run stops short of it.
void ansi_put(const std::uint8_t* src, std::size_t n, cell_position at) {
    console_buffer out;
    put_position(out, at);
    // A run starts as if blue on blue had been sent last, so a first cell in those colours
    // gets no colour sequence.
    int last_fg = 1;
    int last_bg = 1;
    for (std::size_t i = 0; i + 1 < n; i += 2, at.advance()) {
        if (at.column == static_cast<std::int16_t>(physical_columns) &&
            at.row == static_cast<std::int16_t>(physical_rows)) {
            break;
        }
        int fg = src[i + 1] & 0x0F;
        int bg = src[i + 1] >> 4;
        if (fg != last_fg || bg != last_bg) {
            put_colours(out, fg, bg);
            last_fg = fg;
            last_bg = bg;
        }
        out.put(src[i] == 0 ? ' ' : static_cast<char>(src[i]));
    }
    out.flush();
    wn_placecursor();
}

} // namespace

std::int16_t v_putcells(const std::uint8_t* src, std::uint8_t* base, std::int16_t column, std::int16_t row,
                        std::int16_t nbytes) {
    screen_run run = clip_run(column, row, nbytes);
    if (run.bytes == 0) {
        return 0;
    }
    src += run.skipped;
    if (direct_path()) {
        if (base != nullptr) {
            direct_put(base + run.offset, src, run.bytes);
        }
    } else if (update_method == BIOS) {
        bios_put(src, run.bytes, position_of(run.offset));
    } else {
        ansi_put(src, run.bytes, position_of(run.offset));
    }
    return 0;
}

std::int16_t v_getcells(const std::uint8_t* base, std::int16_t column, std::int16_t row, std::uint8_t* dst,
                        std::int16_t nbytes) {
    screen_run run = clip_run(column, row, nbytes);
    if (run.bytes == 0) {
        return 0;
    }
    dst += run.skipped;
    if (direct_path()) {
        if (base != nullptr) {
            direct_get(base + run.offset, dst, run.bytes);
        }
    } else if (update_method == BIOS) {
        bios_get(dst, run.bytes, position_of(run.offset));
    }
    return 0;
}
