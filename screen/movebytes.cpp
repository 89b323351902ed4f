#include "screen/screen.h"

// Forwards, byte by byte: an overlapping copy to a lower address is safe, and callers
// rely on nothing more.
void wn_movebytes(std::uint8_t* dst, const std::uint8_t* src, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        dst[i] = src[i];
    }
}

void wn_copybytes(const std::uint8_t* src, std::uint8_t* dst, std::size_t count) { wn_movebytes(dst, src, count); }
