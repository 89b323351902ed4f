/*
 * Runs the PC on a clock that moves without real sleeping, so scripted input arrives at exact
 * times. The push and mouse functions build items that schedule either applies at once or queues
 * by time; wait_for_input and fake_advance_ms then move the clock through advance_to, which hands
 * due items to the pc_feed functions. A program's exit and a hopeless wait reach the test as
 * exceptions. The script, clock and console output sit in one fake_state, which fake_reset
 * replaces while it also sets up screen, cursor and mouse; the remaining functions let a test read
 * the results back.
 */
#include "platform/fake.h"
#include "platform/common/pc.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>

namespace {

enum scheduled_kind { KEY, BYTES, MOUSE };

// One scripted input event. The kind decides which fields apply reads: key for KEY, bytes for
// BYTES, the last four for MOUSE.
struct scheduled {
    std::uint64_t at = 0;
    scheduled_kind kind = KEY;
    std::uint16_t key = 0;
    std::string bytes;
    pc_mouse_action action = PC_MOUSE_MOVE;
    int button = 0;
    int column = 1;
    int row = 1;
};

// An idle wait with nothing ever to come gives up after this much fake time, so that a
// test of a polling loop that would spin for ever fails instead of hanging.
constexpr std::uint64_t HOPELESS_MS = 10 * 60 * 1000;

struct fake_state {
    std::uint64_t now = 0;
    std::deque<scheduled> queue; // in time order, ties in the order pushed
    std::string unread;          // raw bytes come in, not yet read: the terminal's queue
    std::string output;
    // Fake milliseconds idled away with nothing to come; a wait that finds a next event sets it
    // back to 0.
    std::uint64_t hopeless = 0;
    unsigned waits = 0;
    bool reset_done = false;
};

fake_state fake;

// Raw bytes are read as the terminal backend reads them: no more than the key buffer can
// take, the rest left waiting.
void read_unread() {
    const std::size_t n = std::min(fake.unread.size(), pc_feed_room());
    if (n > 0) {
        pc_feed_bytes(std::string_view(fake.unread).substr(0, n), fake.now);
        fake.unread.erase(0, n);
    }
}

void apply(const scheduled& item) {
    switch (item.kind) {
    case KEY: pc_feed_key(item.key); break;
    case BYTES:
        fake.unread += item.bytes;
        read_unread();
        break;
    case MOUSE: pc_feed_mouse(item.action, item.button, item.column, item.row); break;
    }
}

void deliver_due() {
    while (!fake.queue.empty() && fake.queue.front().at <= fake.now) {
        // Copied before the pop, which would leave a reference to the front item dangling.
        const scheduled item = fake.queue.front();
        fake.queue.pop_front();
        apply(item);
    }
    // Runs even when no item was due, so that bytes held back by a full key buffer go in once
    // there is room.
    read_unread();
    pc_feed_settle(fake.now);
}

// The earlier of the feed's own deadline and the front item's time: with 40 and 30 it gives 30.
// Empty when there is neither.
std::optional<std::uint64_t> next_due() {
    std::optional<std::uint64_t> next = pc_feed_deadline();
    if (!fake.queue.empty()) {
        next = std::min(next.value_or(fake.queue.front().at), fake.queue.front().at);
    }
    return next;
}

// Moves the clock to `target`, delivering everything due on the way at its own time.
void advance_to(std::uint64_t target) {
    for (std::optional<std::uint64_t> next = next_due(); next && *next <= target; next = next_due()) {
        // A feed deadline may already lie in the past; the clock must not run backwards.
        fake.now = std::max(fake.now, *next);
        deliver_due();
        // Queue items up to now are gone by this point, so an unchanged time is a feed deadline
        // that settling did not clear, and looping on it would never end.
        if (next_due() == next) {
            break; // nothing left that this time could settle
        }
    }
    fake.now = std::max(fake.now, target);
    deliver_due();
}

// pc_use comes first because starting the host may reset the clock and queue used below. A time
// already past counts as now, and such an item is applied without being queued.
void schedule(scheduled item, std::uint32_t at_ms) {
    pc_use();
    item.at = std::max<std::uint64_t>(at_ms, fake.now);
    if (item.at <= fake.now) {
        item.at = fake.now;
        apply(item);
        pc_feed_settle(fake.now);
        return;
    }
    // upper_bound finds the first strictly later item, which keeps ties in push order: a new 20 in
    // 10, 20, 30 goes just before the 30.
    const auto later = std::upper_bound(fake.queue.begin(), fake.queue.end(), item.at,
                                        [](std::uint64_t at, const scheduled& other) { return at < other.at; });
    fake.queue.insert(later, std::move(item));
}

class fake_host final : public pc_host {
public:
    void start() override {
        if (!fake.reset_done) {
            fake_reset();
        }
    }

    std::uint64_t now_ms() override { return fake.now; }

    // Zero ms only delivers what is due and is not counted as a wait. Otherwise the clock jumps:
    // at 100 with ms 50 and the next event at 400, a needed wait ends at 400, any other at 150.
    void wait_for_input(std::uint32_t ms, bool needed) override {
        deliver_due();
        if (ms == 0) {
            return;
        }
        ++fake.waits;
        const std::optional<std::uint64_t> next = next_due();
        if (!next) {
            fake.hopeless += ms;
            // A needed wait with nothing to come can never end, so it throws at once. Polling in
            // 50 ms slices gets through 12000 idle waits, exactly the limit, and throws on the
            // next.
            if (needed || fake.hopeless > HOPELESS_MS) {
                throw fake_starved{};
            }
            advance_to(fake.now + ms);
            return;
        }
        fake.hopeless = 0;
        advance_to(needed ? *next : std::min(fake.now + ms, *next));
    }

    [[noreturn]] void exit(int code) override { throw fake_exit{code}; }

    void console_written(std::string_view bytes) override { fake.output.append(bytes); }
};

fake_host host;

void fill_screen(std::uint8_t ch, std::uint8_t attr) {
    const pc_screen screen = pc_active_screen();
    std::uint8_t* cells = pc_active_page_cells();
    for (int i = 0; i < screen.columns * screen.rows; ++i) {
        cells[i * 2] = ch;
        cells[i * 2 + 1] = attr;
    }
}

// Column and row count from 1; outside the active screen the result is null, which callers rely
// on.
const std::uint8_t* cell_at(int column, int row) {
    const pc_screen screen = pc_active_screen();
    if (column < 1 || column > screen.columns || row < 1 || row > screen.rows) {
        return nullptr;
    }
    // Two bytes a cell, character then attribute: on 80 columns, column 3 of row 2 is at (80 + 2)
    // * 2 = 164.
    return screen.cells + ((row - 1) * screen.columns + column - 1) * 2;
}

scheduled mouse_action(pc_mouse_action action, int button, int column, int row) {
    scheduled item;
    item.kind = MOUSE;
    item.action = action;
    item.button = button;
    item.column = column;
    item.row = row;
    return item;
}

} // namespace

extern "C" pc_host* vorbix_pc_backend() { return &host; }

void fake_reset(const fake_setup& setup) {
    // Set before pc_use, so that a start() it triggers does not call back into this function. The
    // fresh fake_state below clears the flag, hence the second setting.
    fake.reset_done = true;
    pc_use();
    fake = fake_state{};
    fake.reset_done = true;
    pc_esc_delay_ms = 25;
    pc_machine_reset();
    pc_bios_setmode(setup.mode);
    pc_bios_setpage(setup.page);
    pc_bios_setcursorpos(setup.page, setup.cursor_row0, setup.cursor_column0);
    pc_bios_setcursortype(setup.cursor_start, setup.cursor_end);
    // Must follow the mode and page calls, since it fills whichever page is active at the size
    // then in force.
    fill_screen(setup.screen_char, setup.screen_attr);
    pc_mouse_reset_driver();
    pc_set_mouse_vector(setup.mouse_vector);
    pc_set_mouse_reset_answer(setup.mouse_reset);
}

void fake_push_key(std::uint16_t key_word, std::uint32_t at_ms) {
    scheduled item;
    item.kind = KEY;
    item.key = key_word;
    schedule(std::move(item), at_ms);
}

void fake_push_bytes(std::string_view raw, std::uint32_t at_ms) {
    scheduled item;
    item.kind = BYTES;
    item.bytes = raw;
    schedule(std::move(item), at_ms);
}

void fake_set_kb_flags(std::uint16_t flags) {
    pc_use();
    pc_set_kb_flags(flags);
}

void fake_mouse_move(int column, int row, std::uint32_t at_ms) {
    schedule(mouse_action(PC_MOUSE_MOVE, 0, column, row), at_ms);
}

void fake_mouse_press(int button, int column, int row, std::uint32_t at_ms) {
    schedule(mouse_action(PC_MOUSE_PRESS, button, column, row), at_ms);
}

void fake_mouse_release(int button, int column, int row, std::uint32_t at_ms) {
    schedule(mouse_action(PC_MOUSE_RELEASE, button, column, row), at_ms);
}

bool fake_mouse_cursor_shown() {
    pc_use();
    return pc_mouse_shown();
}

void fake_push_console(std::string_view bytes) {
    pc_use();
    pc_console_type(bytes);
}

// The reference is to the live buffer: later output, a clear or a reset changes what it shows, so
// copy it to compare before and after.
const std::string& fake_console_output() {
    pc_use();
    return fake.output;
}

void fake_clear_console_output() { fake.output.clear(); }

void fake_advance_ms(std::uint32_t ms) {
    pc_use();
    advance_to(fake.now + ms);
}

unsigned fake_waits() { return fake.waits; }

std::uint32_t fake_now_ms() {
    pc_use();
    return static_cast<std::uint32_t>(fake.now);
}

std::string fake_row_text(int row) {
    pc_use();
    std::string text;
    // Ends at the first null cell, past the last column; a row off the screen gives an empty
    // string.
    for (int column = 1; const std::uint8_t* cell = cell_at(column, row); ++column) {
        text.push_back(static_cast<char>(cell[0]));
    }
    return text;
}

// Gives 0 off the screen, which looks the same as a cell that holds 0.
std::uint8_t fake_cell_char(int column, int row) {
    pc_use();
    const std::uint8_t* cell = cell_at(column, row);
    return cell ? cell[0] : 0;
}

std::uint8_t fake_cell_attr(int column, int row) {
    pc_use();
    const std::uint8_t* cell = cell_at(column, row);
    return cell ? cell[1] : 0;
}

void fake_cursor(std::uint8_t* row0, std::uint8_t* column0, std::uint8_t* start, std::uint8_t* end) {
    pc_bios_getcursor(pc_bios_getpage(), row0, column0, start, end);
}

unsigned fake_port_reads(std::uint16_t port) {
    pc_use();
    return pc_port_reads(port);
}

std::uint8_t fake_crtc_register(std::uint8_t index) {
    pc_use();
    return pc_crtc_register(index);
}

unsigned fake_mouse_calls(std::uint16_t function) {
    pc_use();
    return pc_mouse_calls(function);
}
