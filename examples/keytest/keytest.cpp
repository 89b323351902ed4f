// keytest: shows the BIOS key word and name of every key pressed and the class and cell of
// every mouse action, so that a user can check what a terminal delivers. Esc twice quits.

#include "input/input.h"
#include "keynames.h"
#include "records/keys.h"
#include "screen/screen.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace {

// Logs keyboard and mouse events on a text screen until Esc comes twice in a row. After the frame
// is drawn, the main loop waits on get_event, turns the word into one line of text and hands it to
// the log, which redraws its rows through put_row. Mouse details come from the input globals
// rather than from the event word, so a line is built before the next event is fetched.
enum : std::uint8_t { TITLE_ATTR = 0x1F, TEXT_ATTR = 0x07, KEY_ATTR = 0x0E, MOUSE_ATTR = 0x0B, STATUS_ATTR = 0x70 };
constexpr int first_log_row = 3;

// Fills the whole row with character and attribute pairs: short text is padded with blanks, which
// wipes what the row showed before, and longer text is cut at the right edge.
void put_row(int row, const std::string& text, std::uint8_t attr) {
    std::vector<std::uint8_t> cells(2u * physical_columns);
    for (std::size_t i = 0; i < physical_columns; ++i) {
        cells[2 * i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
        cells[2 * i + 1] = attr;
    }
    v_putcells(cells.data(), draw_target, 1, static_cast<std::int16_t>(row), static_cast<std::int16_t>(cells.size()));
}

struct log_line {
    std::string text;
    std::uint8_t attr;
    int repeats;
};

// The newest line is at the bottom; a line that repeats the one before it (a held mouse
// button reports HOLDING again and again) only counts up.
class event_log {
public:
    void add(const std::string& text, std::uint8_t attr) {
        if (!lines_.empty() && lines_.back().text == text) {
            ++lines_.back().repeats;
        } else {
            lines_.push_back({text, attr, 1});
        }
        // Dropping the oldest line moves the others up one row, hence the full redraw.
        while (lines_.size() > capacity()) {
            lines_.pop_front();
        }
        draw();
    }

private:
    // Leaves out the title rows and the status row: with 25 rows, 25 - 3 = 22 lines fill rows 3 to
    // 24.
    static std::size_t capacity() { return physical_rows - first_log_row; }

    void draw() const {
        int row = first_log_row;
        for (const log_line& line : lines_) {
            std::string text = line.text;
            if (line.repeats > 1) {
                text += "  (x" + std::to_string(line.repeats) + ")";
            }
            put_row(row++, text, line.attr);
        }
    }

    std::deque<log_line> lines_;
};

std::string hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
    return text;
}

std::string key_line(std::uint16_t key) {
    std::string name = key_name(key);
    // Pads short names to 24 characters so the shift flags line up; the max keeps a longer name
    // whole.
    name.resize(std::max<std::size_t>(name.size(), 24), ' ');
    return "Key    " + hex4(key) + "  " + name + "shift flags " + hex4(kb_shiftflags());
}

std::string mouse_line() {
    static const char* const classes[] = {"nothing", "double click", "click", "press", "release", "holding"};
    // Copies, because the conversion writes through its pointers and the driver's own numbers are
    // printed too.
    std::uint16_t column = prev_x;
    std::uint16_t row = prev_y;
    kb_convertcoords(&column, &row);
    std::string name = prev_click >= 0 && prev_click <= HOLDING ? classes[prev_click] : "?";
    name.resize(14, ' ');
    return "Mouse  " + name + "column " + std::to_string(column) + ", row " + std::to_string(row) + "   (driver " +
           std::to_string(prev_x) + ", " + std::to_string(prev_y) + ")";
}

void draw_frame() {
    put_row(1, " Vorbix keytest: press keys or use the mouse. Esc twice quits.", TITLE_ATTR);
    put_row(2, "", TEXT_ATTR);
    for (int row = first_log_row; row < physical_rows; ++row) {
        put_row(row, "", TEXT_ATTR);
    }
    put_row(physical_rows,
            std::string(" Mouse ") + (mouse_installed != 0 ? "present" : "absent") + ", screen " +
                std::to_string(physical_columns) + " x " + std::to_string(physical_rows),
            STATUS_ATTR);
}

} // namespace

int main() {
    if (wn_init() != 0) {
        std::fputs("keytest: not enough memory for the screen\n", stderr);
        return 1;
    }
    v_cursoroff();
    draw_frame();
    event_log log;
    std::uint16_t previous = 0;
    for (;;) {
        std::uint16_t word = get_event(nullptr);
        if (word == MOUSE_EVENT) {
            log.add(mouse_line(), MOUSE_ATTR);
        } else {
            log.add(key_line(word), KEY_ATTR);
            if (word == KEY_ESC && previous == KEY_ESC) {
                break;
            }
        }
        // Mouse events count here as well, so Esc, a click, Esc does not quit.
        previous = word;
    }
    v_cursoron();
    return 0;
}
