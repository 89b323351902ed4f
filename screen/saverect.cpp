#include "records/window.h"
#include "screen/screen.h"

#include <new>

saved_rect* active_save = nullptr;

// The area is read from draw_target row by row. The cells start out blank, so a method
// that cannot read the screen back leaves a defined (empty) area rather than garbage.
saved_rect* scr_saverect(std::int16_t x, std::int16_t y, std::int16_t rows, std::int16_t columns) {
    long bytes = 2L * rows * columns;
    if (rows < 1 || columns < 1 || bytes > 0xFFFF) {
        return nullptr;
    }
    void* record = wn_malloc(sizeof(saved_rect));
    if (record == nullptr) {
        return nullptr;
    }
    auto* cells = static_cast<std::uint8_t*>(wn_malloc(static_cast<std::uint16_t>(bytes)));
    if (cells == nullptr) {
        wn_free(record);
        return nullptr;
    }
    for (long i = 0; i < bytes; ++i) {
        cells[i] = 0;
    }
    auto* p = ::new (record) saved_rect{x, y, rows, columns, cells};
    for (int i = 0; i < rows; ++i) {
        v_getcells(draw_target, x, static_cast<std::int16_t>(y + i), cells + 2L * i * columns,
                   static_cast<std::int16_t>(2 * columns));
    }
    return p;
}

std::int16_t scr_restorerect(saved_rect* p) {
    if (p == nullptr) {
        return NOTHING_TO_DO;
    }
    for (int i = 0; i < p->rows; ++i) {
        v_putcells(p->cells + 2L * i * p->columns, draw_target, p->x, static_cast<std::int16_t>(p->y + i),
                   static_cast<std::int16_t>(2 * p->columns));
    }
    scr_freerect(p);
    return 0;
}

void scr_freerect(saved_rect* p) {
    if (p != nullptr) {
        wn_free(p->cells);
        wn_free(p);
    }
}

// An area saved earlier and not yet given back is dropped first rather than leaked. A
// hidden active window covers nothing: output under it goes straight to the screen, so
// an area saved there would fall behind and, put back later, paint old cells.
std::int16_t wn_saveunder() {
    scr_freerect(active_save);
    active_save = nullptr;
    const window_rec* w = wn_window(active_wdw);
    if (w != nullptr && w->hidden == 0) {
        active_save = scr_saverect(w->physical_x, w->physical_y, static_cast<std::int16_t>(w->rows + 2),
                                   static_cast<std::int16_t>(w->columns + 2));
    }
    return 0;
}

void wn_restoreunder() {
    scr_restorerect(active_save);
    active_save = nullptr;
}
