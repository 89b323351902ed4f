/*
 * Puts up a one-button message box, centred across the screen, and returns what its dialog run
 * gives; the text centring is shared with other windows.
 */
#include "dialog/dialog.h"
#include "records/keys.h"
#include "screen/screen.h"
#include "viewer/viewer.h"
#include "window/window.h"

#include <algorithm>
#include <cstring>

namespace {

enum : std::int16_t { WHITE = 15, RED = 4, ERROR_ROWS = 7, ERROR_ROW = 8 };

} // namespace

std::int16_t vs_centre(std::uint16_t h, std::uint8_t t, const char* text, std::int16_t fg, std::int16_t bg,
                       std::int16_t row) {
    const tile_rec* tile = wn_tile(wn_window(h), t);
    // With no tile or text there is no width to work out, so vs_puts gets the call at column 1 and
    // its result is returned.
    if (tile == nullptr || text == nullptr) {
        return vs_puts(h, t, 1, row, 0, fg, bg, text);
    }
    // Columns count from 1: 5 characters in 20 columns start at (20 - 5) / 2 + 1 = 8. Longer text
    // is capped at the tile's width and starts at column 1.
    auto n = static_cast<std::int16_t>(std::min<std::size_t>(std::strlen(text), tile->virtual_columns));
    return vs_puts(h, t, static_cast<std::int16_t>((tile->virtual_columns - n) / 2 + 1), row, n, fg, bg, text);
}

std::int16_t help_error(const char* message) {
    int width = static_cast<int>(std::strlen(message)) + 2;
    // On 80 columns a 20-character message gives width 22 and x 29. The minimum of 15 is applied
    // last, so it wins over the screen limit.
    width = std::max(15, std::min(width, static_cast<int>(physical_columns) - 2));
    auto x = static_cast<std::uint16_t>((static_cast<int>(physical_columns) - width) / 2);
    auto w = static_cast<std::uint16_t>(width);
    std::int16_t h = wn_createw(ERROR_ROWS, w, x, ERROR_ROW, 1, 1, ERROR_ROWS, w, 0, 5, nullptr, nullptr);
    if (h < 0) {
        return h;
    }
    auto window = static_cast<std::uint16_t>(h);
    wn_chgbord(window, box_sets[1]);
    wdw[window]->tile[0]->scroll_bars = 0;
    static button continue_button;
    // Filled anew on each call because label_x follows the width: 22 gives (22 - 11) / 2 = 5.
    continue_button = {.head = {.type = BUTTON,
                                .label = " ~Continue ",
                                .label_x = static_cast<std::int16_t>((width - 11) / 2),
                                .label_y = 4,
                                .hot_key = KEY_ALT_C},
                       .frame_chars = box_sets[1],
                       .frame_kind = 5,
                       .press_key = KEY_ENTER,
                       .click_key = KEY_ENTER,
                       .value = PAGE_CONTINUE};
    static void* questions[] = {&continue_button, nullptr};
    static dialog_box error_box;
    error_box = {.handle = window, .questions = questions, .available = help_available.data()};
    db_setdefaults(&error_box);
    vs_centre(window, 0, message, WHITE, RED, 2);
    db_flushqueue();
    macro_list saved = global_macros;
    global_macros = nullptr; // the help key does nothing in the error box
    std::int16_t result = db_run(&error_box, 0);
    // Without this the global macros would stay off after the box closes.
    global_macros = saved;
    db_flushqueue(); // the run's closing word is the box's own, not the caller's
    wn_delw(window);
    return result;
}
