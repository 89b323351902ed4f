#include "platform/common/pc.h"
#include "platform/term/term.h"
#include "platform/term/tty.h"

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <vector>

namespace {

// What the last present was made from, so that an idle wait with nothing new on the
// screen costs one comparison.
struct presented_source {
    std::vector<std::uint8_t> cells;
    pc_screen screen;
    pc_pointer pointer;
};

constexpr std::uint64_t NOT_YET = ~std::uint64_t{0};

struct term_state {
    presented_source source;
    term_display display;
    term_frame frame; // the last frame made, kept for its storage
    term_options options;
    std::string teardown; // made at the start, so that the end allocates nothing for it
    std::uint64_t start_ms = 0;
    std::uint64_t found_nothing_ms = NOT_YET; // when a look for input last found none
    int columns = 80;                         // the terminal's size
    int rows = 25;
    bool too_small = false;
    bool running = false;
    bool probing = false;        // the repeat probe's answer has not come yet
    std::uint64_t probed_ms = 0; // when the probe went out
};

// The longest the first frame waits for the probe's answer: a terminal that does not
// answer in time gets its frames without repeats of UTF-8 glyphs until it does.
constexpr std::uint64_t PROBE_WAIT_MS = 100;

term_state term;

bool names_utf8(const char* value) {
    if (value == nullptr || *value == '\0') {
        return false;
    }
    // Only ASCII letters are folded: en_US.UTF-8 becomes en_us.utf-8 and matches, while C does
    // not.
    const std::string text(value);
    std::string lower;
    for (const char c : text) {
        lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
    }
    return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

// The locale decides whether the terminal is taken to show UTF-8; with none set at all,
// as in many containers, it is.
bool locale_is_utf8() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        // The first variable with a value decides alone: LC_ALL=C gives false even when LANG is
        // en_US.UTF-8.
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return names_utf8(value);
        }
    }
    return true;
}

bool truecolor() {
    const char* value = std::getenv("COLORTERM");
    return value != nullptr && (std::strcmp(value, "truecolor") == 0 || std::strcmp(value, "24bit") == 0);
}

// The frame is made in place, its cells in one copy: a PC cell is a term_cell's two bytes.
void make_frame(term_frame* frame) {
    static_assert(sizeof(term_cell) == 2 && offsetof(term_cell, ch) == 0 && offsetof(term_cell, attr) == 1,
                  "a term_cell is a PC cell");
    const pc_screen screen = pc_active_screen();
    frame->columns = screen.columns;
    frame->rows = screen.rows;
    frame->cells.resize(static_cast<std::size_t>(screen.columns * screen.rows));
    std::memcpy(frame->cells.data(), screen.cells, frame->cells.size() * sizeof(term_cell));
    const pc_pointer pointer = pc_mouse_pointer();
    if (pointer.shown && pointer.column < screen.columns && pointer.row < screen.rows) {
        term_cell& cell = frame->cells[static_cast<std::size_t>(pointer.row * screen.columns + pointer.column)];
        const std::uint16_t shown = pc_pointer_cell(pointer, static_cast<std::uint16_t>(cell.ch | cell.attr << 8));
        cell = {static_cast<std::uint8_t>(shown), static_cast<std::uint8_t>(shown >> 8)};
    }
    frame->cursor_row = screen.cursor_row;
    frame->cursor_column = screen.cursor_column;
    frame->cursor_shown = screen.cursor_shown;
    frame->cursor_block = screen.cursor_block;
    frame->monochrome = screen.monochrome;
}

bool same_screen(const pc_screen& a, const pc_screen& b) {
    return a.columns == b.columns && a.rows == b.rows && a.cursor_row == b.cursor_row &&
           a.cursor_column == b.cursor_column && a.cursor_shown == b.cursor_shown && a.cursor_block == b.cursor_block &&
           a.monochrome == b.monochrome;
}

bool same_pointer(const pc_pointer& a, const pc_pointer& b) {
    return a.shown == b.shown && a.column == b.column && a.row == b.row && a.screen_mask == b.screen_mask &&
           a.cursor_mask == b.cursor_mask;
}

// A false result has already recorded the new screen as presented, so the caller must go on to
// present it.
bool unchanged_since_last_present(const pc_screen& screen) {
    presented_source& last = term.source;
    const pc_pointer pointer = pc_mouse_pointer();
    const std::size_t bytes = static_cast<std::size_t>(screen.columns * screen.rows * 2);
    // The sizes are compared before memcmp, which would otherwise read past the saved cells after
    // a change to a larger screen.
    const bool same = term.display.valid && last.cells.size() == bytes && same_screen(last.screen, screen) &&
                      same_pointer(last.pointer, pointer) && std::memcmp(last.cells.data(), screen.cells, bytes) == 0;
    if (!same) {
        last.cells.assign(screen.cells, screen.cells + bytes);
        last.screen = screen;
        last.pointer = pointer;
    }
    return same;
}

std::uint64_t backend_ms() { return tty_clock_ms() - term.start_ms; }

// Nothing to read after poll said there was: the terminal has hung up.
bool take_input(bool* drained = nullptr) {
    char buffer[PC_KEY_BUFFER_SIZE];
    const std::size_t wanted = std::min(sizeof buffer, pc_feed_room());
    const std::size_t n = tty_read(buffer, wanted);
    pc_feed_bytes(std::string_view(buffer, n), backend_ms());
    if (drained != nullptr) {
        *drained = n < wanted; // the terminal had no more than that
    }
    return n > 0;
}

// Asks whether the terminal repeats a glyph written in UTF-8, where it announces the repeat.
void probe_repeat() {
    if (term.options.repeat && term.options.utf8 && term.rows >= 2) {
        tty_write(term_repeat_probe_string());
        term.probing = true;
        term.probed_ms = backend_ms();
    }
}

// Takes in input until the probe's answer is among it or the wait is over; keys typed
// meanwhile go to the keyboard as ever.
void await_probe() {
    for (std::uint64_t now = backend_ms(); term.probing && now < term.probed_ms + PROBE_WAIT_MS; now = backend_ms()) {
        const tty_ready ready = tty_poll(static_cast<int>(term.probed_ms + PROBE_WAIT_MS - now), pc_feed_room() > 0);
        if (ready.hangup || (ready.input && !take_input())) {
            tty_die_of(SIGHUP);
        }
        pc_feed_settle(backend_ms());
        if (ready.resized) {
            tty_size(&term.columns, &term.rows);
            term.display = {};
        }
    }
}

// A terminal smaller than the PC's screen gets a notice in place of a cut screen.
void present() {
    await_probe();
    const pc_screen screen = pc_active_screen();
    if (term.columns < screen.columns || term.rows < screen.rows) {
        if (!term.too_small) {
            tty_write(term_too_small_string(term.columns, term.rows, screen.columns, screen.rows));
            term.too_small = true;
            term.display = {};
        }
        return;
    }
    term.too_small = false;
    if (unchanged_since_last_present(screen)) {
        return;
    }
    std::string out;
    make_frame(&term.frame);
    term_present(&term.display, term.frame, term.options, &out);
    if (!out.empty()) {
        tty_write(out);
    }
}

void repaint() {
    tty_size(&term.columns, &term.rows);
    // With the flag cleared, a terminal that is still too small gets the notice again, this time
    // with its new size.
    term.too_small = false;
    term.display = {};
    present();
}

// No exception leaves the backend: a failure in it (memory running out, in practice) gives
// the terminal back and ends the program with the message.
template <typename F>
void guarded(F&& work, bool ending = false) noexcept {
    try {
        work();
    } catch (const std::bad_alloc&) {
        term.running = false;
        tty_fail("Out of memory", ending);
    } catch (const std::exception& e) {
        term.running = false;
        tty_fail(e.what(), ending);
    } catch (...) {
        term.running = false;
        tty_fail("unexpected failure", ending);
    }
}

// The program ends: show the last frame, then give the terminal back in the reverse
// order of the set-up, termios last.
void give_back() {
    guarded(
        [] {
            if (!term.running) {
                return;
            }
            term.running = false;
            present();
            tty_write(term.teardown);
            tty_drain(200, term.probing ? 2 : 1);
            tty_restore();
        },
        true);
}

// What the terminal TERM names can do, from its terminfo entry where there is one.
bool choose_terminal(term_options* options, std::string* error) {
    const char* name = std::getenv("TERM");
    // An unset TERM becomes an empty name, which yields no paths; term_choose() still gets the
    // null pointer and reports it.
    const std::vector<std::string> paths = term_terminfo_paths(name != nullptr ? name : "", std::getenv("TERMINFO"),
                                                               std::getenv("HOME"), std::getenv("TERMINFO_DIRS"));
    term_caps caps;
    const bool found = tty_load_terminfo(paths, &caps);
    return term_choose(name, found ? &caps : nullptr, options, error);
}

// Shows the screen (when the wait may sleep), then waits for input, the deadline of an
// unfinished sequence or a signal, and takes in what came.
// The library's loops ask whether a key is waiting several times in a row: a look that
// found nothing is not repeated within the same millisecond.
void wait(std::uint32_t ms) {
    if (ms > 0) {
        present();
    }
    int timeout = static_cast<int>(ms);
    const std::optional<std::uint64_t> deadline = pc_feed_deadline();
    if (deadline) {
        const std::uint64_t now = backend_ms();
        timeout = *deadline <= now ? 0 : std::min<int>(timeout, static_cast<int>(*deadline - now));
    }
    if (timeout == 0 && !deadline && backend_ms() == term.found_nothing_ms) {
        return;
    }
    const bool looked = pc_feed_room() > 0;
    const tty_ready ready = tty_poll(timeout, looked);
    bool drained = false;
    if (ready.hangup || (ready.input && !take_input(&drained))) {
        tty_die_of(SIGHUP);
    }
    const std::uint64_t now = backend_ms();
    pc_feed_settle(now);
    // A wait that ran out found nothing as well, and a read that took all there was leaves
    // nothing to find: the look after an Esc's deadline, a button's flash or a key is not
    // repeated in the millisecond it ended.
    term.found_nothing_ms = looked && !ready.resized && (!ready.input || drained) ? now : NOT_YET;
    if (ready.resized) {
        repaint();
    }
}

class term_host final : public pc_host {
public:
    // Nothing reaches the terminal before it is known to be one the programs can use, and
    // everything that may fail is done before raw mode, whose restore is in place first.
    void start() override {
        guarded([] {
            std::string error;
            term.options = {.truecolor = truecolor(), .utf8 = locale_is_utf8()};
            if (!tty_open(&error) || !choose_terminal(&term.options, &error)) {
                const char* name = program_invocation_short_name;
                std::fprintf(stderr, "%s: %s\n", name, error.c_str());
                std::exit(1);
            }
            const std::string setup = term_setup_string(term.options);
            term.teardown = term_teardown_string(term.options);
            tty_install_signals(term.teardown, setup);
            if (std::atexit(give_back) != 0) {
                throw std::bad_alloc();
            }
            tty_raw();
            term.start_ms = tty_clock_ms();
            pc_machine_reset();
            tty_write(setup);
            tty_size(&term.columns, &term.rows);
            probe_repeat();
            term.running = true;
        });
    }

    std::uint64_t now_ms() override { return backend_ms(); }

    void wait_for_input(std::uint32_t ms, bool needed) override {
        (void)needed;
        guarded([ms] { wait(ms); });
    }

    void repaint() override { ::repaint(); }

    // The answer to the repeat probe; other reports were asked for by no one here.
    void position_reported(int row, int column) override {
        if (term.probing) {
            term.probing = false;
            term.options.repeat_utf8 = term_probe_repeats(row, column);
        }
    }

    // std::exit runs give_back(), which start() registered.
    [[noreturn]] void exit(int code) override { std::exit(code); }
};

term_host host;

} // namespace

extern "C" pc_host* vorbix_pc_backend() { return &host; }
