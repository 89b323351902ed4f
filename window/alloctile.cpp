/*
 * Allocates and releases a tile as two heap blocks, the record and its virtual screen of two bytes
 * a cell, so a caller gets both or neither.
 */
#include "window/window.h"

#include <new>

std::uint16_t wn_vsbytes(std::int16_t virtual_rows, std::int16_t virtual_columns) {
    // The 2L keeps the product from being cut to 16 bits: 200 by 200 cells give 80000, which is
    // refused as 0.
    long bytes = 2L * virtual_rows * virtual_columns;
    return bytes > 0 && bytes <= 0xFFFF ? static_cast<std::uint16_t>(bytes) : 0;
}

tile_rec* wn_alloctile(std::int16_t virtual_rows, std::int16_t virtual_columns) {
    std::uint16_t bytes = wn_vsbytes(virtual_rows, virtual_columns);
    if (bytes == 0) {
        return nullptr;
    }
    void* record = wn_malloc(sizeof(tile_rec));
    if (record == nullptr) {
        return nullptr;
    }
    auto* vs = static_cast<std::uint8_t*>(wn_malloc(bytes));
    if (vs == nullptr) {
        wn_free(record);
        return nullptr;
    }
    tile_rec* tile = ::new (record) tile_rec{};
    tile->vs = vs;
    tile->virtual_rows = virtual_rows;
    tile->virtual_columns = virtual_columns;
    return tile;
}

void wn_releasetile(tile_rec* tile) {
    wn_free(tile->vs);
    wn_free(tile);
}
