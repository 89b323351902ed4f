// A short session on the terminal backend that allocates nothing of its own: start, a
// screen shown and changed, idle polls, console output, a timed wait, and a normal end.
// The failing-allocator test runs it with each of its allocations failing in turn.

#include "platform/platform.h"

#include <string_view>

namespace {

void show(int row, std::string_view text, std::uint8_t attr) {
    std::uint8_t* cells = pc_video_memory(0xB800) + row * 160;
    for (std::size_t i = 0; i < text.size() && i < 80; ++i) {
        cells[i * 2] = static_cast<std::uint8_t>(text[i]);
        cells[i * 2 + 1] = attr;
    }
}

} // namespace

int main() {
    show(0, "OOMSESSION \xCD\xCD a short session", 0x1F);
    for (int poll = 0; poll < 12; ++poll) {
        pc_dos_keywaiting();
    }
    show(2, "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4 changed", 0x4E);
    pc_bios_setcursorpos(0, 4, 0);
    static constexpr char text[] = "\x1b[1;33mconsole output\x1b[0m\r\n";
    pc_dos_write(text, sizeof text - 1);
    pc_wait_until_tick(pc_bios_ticks());
    return 0;
}
