#include "platform/common/pc.h"

#include <array>

namespace {

std::array<std::uint8_t, 256> bda{};
std::array<std::uint8_t, 256> crtc{};
std::uint8_t crtc_index = 0;
bool retrace = false;
// A PC decodes ten bits of a port number; a fixed table keeps a port read from ever
// allocating.
std::array<unsigned, 0x400> reads{};

bool crtc_index_port(std::uint16_t port) { return port == 0x3B4 || port == 0x3D4; }
bool crtc_data_port(std::uint16_t port) { return port == 0x3B5 || port == 0x3D5; }

} // namespace

void pc_ports_reset() {
    bda.fill(0);
    bda[0x87] = 0x60; // EGA present, cursor emulation on
    crtc.fill(0);
    crtc_index = 0;
    retrace = false;
    reads.fill(0);
}

// The status ports flip between retrace and display on every read, so that both halves
// of a wait for retrace end at once.
std::uint8_t pc_inportb(std::uint16_t port) {
    pc_use();
    ++reads[port & 0x3FF];
    if (port == 0x3DA || port == 0x3BA) {
        retrace = !retrace;
        return retrace ? 0x09 : 0x00;
    }
    if (crtc_index_port(port)) {
        return crtc_index;
    }
    if (crtc_data_port(port)) {
        return crtc[crtc_index];
    }
    return 0xFF;
}

void pc_outportb(std::uint16_t port, std::uint8_t value) {
    pc_use();
    if (crtc_index_port(port)) {
        crtc_index = value;
    } else if (crtc_data_port(port)) {
        crtc[crtc_index] = value;
    }
}

unsigned pc_port_reads(std::uint16_t port) { return reads[port & 0x3FF]; }

std::uint8_t pc_crtc_register(std::uint8_t index) { return crtc[index]; }

// 18.2 ticks a second, counted from start-up, so the count never wraps at midnight
// under a waiting program.
std::uint64_t pc_ticks_at(std::uint64_t ms) { return ms * 182 / 10000; }

std::uint64_t pc_tick_start_ms(std::uint64_t tick) { return (tick * 10000 + 181) / 182; }

std::uint32_t pc_bios_ticks() { return static_cast<std::uint32_t>(pc_ticks_at(pc_use().now_ms())); }

std::uint8_t pc_bda_peek(std::uint16_t offset) {
    pc_use();
    if (offset >= 0x6C && offset <= 0x6F) {
        return static_cast<std::uint8_t>(pc_bios_ticks() >> (8 * (offset - 0x6C)));
    }
    std::uint8_t value = 0;
    if (pc_video_bda(offset, &value)) {
        return value;
    }
    return offset < bda.size() ? bda[offset] : 0;
}

// The clock owns the tick count and the video BIOS its own bytes; writes to them are lost
// as the next tick or BIOS call would overwrite them.
void pc_bda_poke(std::uint16_t offset, std::uint8_t value) {
    pc_use();
    if (offset < bda.size()) {
        bda[offset] = value;
    }
}

std::uint16_t pc_kb_flags() {
    pc_use().wait_for_input(0, false);
    return static_cast<std::uint16_t>(bda[0x17] | bda[0x18] << 8);
}

void pc_set_kb_flags(std::uint16_t flags) {
    bda[0x17] = static_cast<std::uint8_t>(flags);
    bda[0x18] = static_cast<std::uint8_t>(flags >> 8);
}

std::uint16_t pc_kb_flags_now() { return static_cast<std::uint16_t>(bda[0x17] | bda[0x18] << 8); }
