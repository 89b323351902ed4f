// Waits for keys on the platform alone, polling as the library's loops do (the key-waiting
// test, then the mouse driver's press and release counts), and leaves by the way a key
// names: q returns from main, x exits through DOS with 3, c asks at the console (where
// Ctrl-C is the break), s dies of SIGSEGV. An optional file receives the process id and
// the CPU time used when the wait starts, and the CPU time again at a normal end.

#include "platform/platform.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const char* report_path = nullptr;

void show(int row, std::string_view text, std::uint8_t attr) {
    std::uint8_t* cells = pc_video_memory(0xB800) + row * 160;
    for (std::size_t i = 0; i < text.size() && i < 80; ++i) {
        cells[i * 2] = static_cast<std::uint8_t>(text[i]);
        cells[i * 2 + 1] = attr;
    }
}

void report(const char* what, long value) {
    if (report_path != nullptr) {
        if (std::FILE* f = std::fopen(report_path, "a")) {
            std::fprintf(f, "%s %ld\n", what, value);
            std::fclose(f);
        }
    }
}

long cpu_us() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long us =
        (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000L + usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    return us;
}

std::uint16_t wait_for_key() {
    for (;;) {
        if (pc_dos_keywaiting()) {
            return pc_kb_read();
        }
        for (std::uint16_t function : {5, 6}) {
            pc_mouse_regs regs{.ax = function, .bx = 0};
            pc_int33(&regs);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    report_path = argc > 1 ? argv[1] : nullptr;
    show(0, "IDLEWAIT \xCD\xCD waiting for a key", 0x1F);
    show(2, "q: return   x: exit 3   c: console prompt   s: SIGSEGV", 0x07);
    pc_bios_setcursorpos(0, 4, 0);
    pc_mouse_regs reset{.ax = 0};
    pc_int33(&reset);
    report("pid", static_cast<long>(getpid()));
    report("start_cpu_us", cpu_us());
    for (;;) {
        const std::uint8_t ascii = static_cast<std::uint8_t>(wait_for_key());
        if (ascii == 'q') {
            report("cpu_us", cpu_us());
            return 0;
        }
        if (ascii == 'x') {
            pc_dos_exit(3);
        }
        if (ascii == 'c') {
            static constexpr char prompt[] = "Press a key: ";
            pc_dos_write(prompt, sizeof prompt - 1);
            pc_dos_getch();
        }
        if (ascii == 's') {
            std::raise(SIGSEGV); // as a fault would, without tripping the sanitizers first
        }
    }
}
