/*
 * Hands out the backend, starting it on the first pc_use() call; pc_machine_reset() resets the
 * parts built on it but leaves it started.
 */
#include "platform/common/pc.h"

std::uint32_t pc_esc_delay_ms = 25;

namespace {

bool started = false;

} // namespace

pc_host& pc_use() {
    pc_host& host = *vorbix_pc_backend();
    if (!started) {
        started = true; // before start(), which may itself use services
        host.start();
    }
    return host;
}

void pc_machine_reset() {
    pc_ports_reset();
    pc_video_reset();
    pc_keyboard_reset();
    pc_console_reset();
    pc_console_driver_reset();
    pc_mouse_reset_driver();
}
