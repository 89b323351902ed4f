#include "input/input.h"

db_function db_functions[FN_SLOTS] = {};

std::uint32_t db_registerfn(std::uint16_t slot, db_function fn) {
    if (slot >= FN_SLOTS)
        return 0;
    db_functions[slot] = fn;
    return db_fnaddress(slot);
}

// Anything but a filled slot under FN_SEGMENT is the null function, so a stray double
// word never becomes a call.
db_function db_fnlookup(std::uint32_t address) {
    const auto segment = static_cast<std::uint16_t>(address >> 16);
    const auto slot = static_cast<std::uint16_t>(address);
    if (segment != FN_SEGMENT || slot >= FN_SLOTS)
        return nullptr;
    return db_functions[slot];
}

std::int16_t db_execute(void* record) {
    const db_function fn = db_fnlookup(db_popw());
    if (!fn)
        return 0;
    while (!fn(record)) {
    }
    return 1;
}
