#include "screen/screen.h"

#include <cstring>

// Forwards, byte by byte: an overlapping copy to a lower address is safe, and callers
// rely on nothing more. Where the destination does not start inside the source, a
// forward copy and memmove leave the same bytes, and memmove moves them by the word.
void wn_movebytes(std::uint8_t* dst, const std::uint8_t* src, std::size_t count) {
    const auto d = reinterpret_cast<std::uintptr_t>(dst);
    const auto s = reinterpret_cast<std::uintptr_t>(src);
    if (d <= s || d - s >= count) {
        std::memmove(dst, src, count);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        dst[i] = src[i];
    }
}

void wn_copybytes(const std::uint8_t* src, std::uint8_t* dst, std::size_t count) { wn_movebytes(dst, src, count); }
