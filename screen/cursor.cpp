/*
 * Reads and sets the cursor and single cells through the BIOS calls, or moves the cursor by an
 * ANSI sequence when update_method asks for it. cursor_visible, cursor_start and cursor_end hold
 * the wanted state, which the functions here apply to active_page or the hardware shape.
 */
#include "platform/platform.h"
#include "screen/screen.h"

#include <cstdio>

std::int16_t v_getmode() { return pc_bios_getmode(); }

std::int16_t v_getpage() { return pc_bios_getpage(); }

void v_getcursor(std::int16_t* column, std::int16_t* row, std::uint8_t* start, std::uint8_t* end) {
    std::uint8_t row0 = 0;
    std::uint8_t column0 = 0;
    pc_bios_getcursor(active_page, &row0, &column0, start, end);
    *column = column0;
    *row = row0;
}

// On a 43-line EGA the BIOS would translate the shape for a 14-line font, so the shape is
// set with its cursor emulation switched off.
void v_setcursortype(std::uint8_t start, std::uint8_t end) {
    if (screen_lines == 43) {
        v_egacursortype(start, end);
    } else {
        pc_bios_setcursortype(start, end);
    }
}

// Leaves cursor_visible alone, so v_cursorrestore() can undo it; after v_cursoroff() that call
// does nothing.
void v_cursorhide() { v_setcursortype(0x20, 0); }

void v_cursorrestore() {
    if (cursor_visible != 0) {
        v_setcursortype(cursor_start, cursor_end);
    }
}

void v_cursoroff() {
    cursor_visible = 0;
    v_cursorhide();
}

void v_cursoron() {
    cursor_visible = 1;
    v_setcursortype(cursor_start, cursor_end);
}

void v_gotoxy(std::int16_t column0, std::int16_t row0) {
    if (update_method == ANSI) {
        char sequence[24];
        // ANSI counts from 1 and puts the row first: column 4, row 2 becomes ESC[3;5H.
        int length = std::snprintf(sequence, sizeof sequence, "\x1b[%d;%dH", row0 + 1, column0 + 1);
        pc_dos_write(sequence, static_cast<std::size_t>(length));
    } else {
        pc_bios_setcursorpos(active_page, static_cast<std::uint8_t>(row0), static_cast<std::uint8_t>(column0));
    }
}

// Counts from 1, unlike v_gotoxy(), and leaves the cursor on the cell.
void v_biosputcell(std::int16_t column, std::int16_t row, std::uint8_t ch, std::uint8_t attr) {
    pc_bios_setcursorpos(active_page, static_cast<std::uint8_t>(row - 1), static_cast<std::uint8_t>(column - 1));
    pc_bios_writecell(active_page, ch, attr, 1);
}

std::uint16_t v_biosgetcell(std::int16_t column, std::int16_t row) {
    // Reading moves the cursor too, since the BIOS reads the cell under it.
    pc_bios_setcursorpos(active_page, static_cast<std::uint8_t>(row - 1), static_cast<std::uint8_t>(column - 1));
    return pc_bios_readcell(active_page);
}
