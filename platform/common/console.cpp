#include "platform/common/pc.h"

#include <cstdlib>
#include <string>

namespace {

std::string typed; // console input scripted byte by byte (empty, it holds no memory)
std::size_t typed_at = 0;
int pending_scan = -1; // second byte of an extended key
bool mouse_vector = true;

[[noreturn]] void console_break() { pc_dos_exit(PC_BREAK_EXIT_CODE); }

// One console byte: scripted input first, then the keyboard, where an extended key gives
// 0 and then its scan code.
std::uint8_t next_byte() {
    if (pending_scan >= 0) {
        const auto scan = static_cast<std::uint8_t>(pending_scan);
        pending_scan = -1;
        return scan;
    }
    if (typed_at < typed.size()) {
        const auto byte = static_cast<std::uint8_t>(typed[typed_at++]);
        if (typed_at == typed.size()) {
            typed.clear();
            typed_at = 0;
        }
        return byte;
    }
    const std::uint16_t key = pc_kb_read();
    const auto ascii = static_cast<std::uint8_t>(key);
    if (ascii == 0 || ascii == 0xE0) {
        pending_scan = key >> 8;
        return 0;
    }
    return ascii;
}

// A console byte that is not the second half of an extended key; Ctrl-C is the break.
std::uint8_t next_char(bool* extended) {
    *extended = pending_scan >= 0;
    const std::uint8_t byte = next_byte();
    if (byte == 0x03 && !*extended) {
        console_break();
    }
    return byte;
}

void echo(std::string_view text) { pc_ansi_write(text); }

void erase_typed(std::size_t count) {
    for (; count > 0; --count) {
        echo("\b \b");
    }
}

} // namespace

void pc_console_reset() {
    typed.clear();
    typed_at = 0;
    pending_scan = -1;
    mouse_vector = true;
}

void pc_console_type(std::string_view bytes) { typed.append(bytes); }

void pc_set_mouse_vector(bool present) { mouse_vector = present; }

bool pc_dos_mousevector() {
    pc_use();
    return mouse_vector;
}

std::uint8_t pc_dos_getch() {
    pc_use();
    bool extended = false;
    return next_char(&extended);
}

// Enter ends the line and moves to the next one, as a line typed at a prompt does; Esc
// wipes what was typed; extended keys and control characters are not part of a line.
std::size_t pc_dos_readline(char* buf, std::size_t cap) {
    pc_use();
    std::size_t length = 0;
    for (;;) {
        bool extended = false;
        const std::uint8_t byte = next_char(&extended);
        if (extended || byte == 0) {
            continue;
        }
        if (byte == '\r') {
            break;
        }
        if (byte == '\b' || byte == 0x7F) {
            erase_typed(length > 0 ? 1 : 0);
            length -= length > 0 ? 1 : 0;
        } else if (byte == 0x1B) {
            erase_typed(length);
            length = 0;
        } else if (byte >= 0x20 && length + 1 < cap) {
            buf[length++] = static_cast<char>(byte);
            echo(std::string_view(&buf[length - 1], 1));
        }
    }
    echo("\r\n");
    if (cap > 0) {
        buf[length] = '\0';
    }
    return length;
}

void pc_dos_write(const char* bytes, std::size_t n) {
    pc_host& host = pc_use();
    const std::string_view text(bytes, n);
    host.console_written(text);
    pc_ansi_write(text);
}

void pc_repaint() { pc_use().repaint(); }

void pc_dos_exit(int code) {
    pc_use().exit(code);
    std::abort(); // a backend's exit does not return
}
