#include "input/input.h"

std::uint8_t ascii = 0;

// Whole words are compared: Ctrl-Left is not Left, and an ASCII byte alone matches
// nothing. The lowest matching entry wins.
std::uint16_t db_getopcode(std::uint16_t key, const std::int16_t* table) {
    for (std::uint16_t i = 0; i < BINDING_COUNT; ++i)
        if (static_cast<std::uint16_t>(table[i]) == key)
            return i + 1;
    return key;
}
