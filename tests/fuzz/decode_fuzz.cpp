#include "platform/common/decode.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

// Feeds the input to the key decoder in pieces whose sizes and arrival times come from the
// input itself, and checks that every byte is settled: the decoder must never stall with
// bytes pending after their deadline, and never report a length it was not given.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    constexpr std::uint32_t delay = 25;
    pc_key_decoder decoder;
    std::uint64_t now = 0;
    std::size_t at = 1;
    std::uint8_t steps = data[0];
    while (at < size) {
        std::size_t piece = 1 + steps % 7;
        if (piece > size - at) {
            piece = size - at;
        }
        pc_decoder_feed(&decoder, {reinterpret_cast<const char*>(data + at), piece}, now, delay);
        at += piece;
        now += steps & 0x08 ? delay + 1 : 1;
        steps = static_cast<std::uint8_t>(steps * 37 + 11);
        pc_input input;
        while (pc_decoder_next(&decoder, now, delay, &input)) {
        }
    }
    // Past every deadline, everything must come out.
    now += 10 * delay + 1;
    pc_input input;
    for (int guard = 0; pc_decoder_next(&decoder, now, delay, &input); ++guard) {
        if (guard > 1 << 20) {
            std::abort();
        }
    }
    if (!decoder.pending.empty() && !decoder.in_paste) {
        std::abort();
    }
    for (std::size_t i = 0; i + 1 < size && i < 64; ++i) {
        pc_decode_result r = pc_decode({reinterpret_cast<const char*>(data + i), size - i}, true, false);
        if (r.status != PC_INCOMPLETE && (r.length == 0 || r.length > size - i)) {
            std::abort();
        }
    }
    return 0;
}
