#pragma once
// One reset for every fixture: each global of the screen, window, input and dialog layers
// back to its start-up value, and the blocks the library keeps for itself between calls
// given back. The start-up values are read from the globals themselves before any test
// runs, so they cannot drift from the library's own. Windows are the tests' to delete
// (some are a test's own records); the table is only emptied. The queue's note of whether
// its latest entry was a parameter needs no reset: the next pop works it out again from
// last_popped.

#include "input/input.h"
#include "records/dialog.h"
#include "records/window.h"
#include "screen/screen.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <tuple>

namespace reset_detail {

// A global and the value it had at start-up.
template <typename T>
struct start_value {
    T& global;
    T value;
    void put_back() const { global = value; }
};

template <typename T, std::size_t N>
struct start_array {
    T (&global)[N];
    std::array<T, N> value;
    void put_back() const { std::copy(value.begin(), value.end(), global); }
};

template <typename T>
start_value<T> kept(T& global) {
    return {global, global};
}

template <typename T, std::size_t N>
start_array<T, N> kept(T (&global)[N]) {
    return {global, std::to_array(global)};
}

// Taken while the test program starts, before any test has changed a global. A global
// the library gains belongs here too.
inline const auto start_values = std::make_tuple(
    // screen
    kept(physical_columns), kept(physical_rows), kept(update_method), kept(screen_lines), kept(snow_check),
    kept(snow_chunk), kept(active_page), kept(cursor_start), kept(cursor_end), kept(cursor_visible), kept(video_ram),
    kept(draw_target), kept(freeze_count), kept(freeze_buffer), kept(startup_screen), kept(default_boxchars),
    kept(alloc_count), kept(mouse_installed), kept(active_save), kept(tab_size),
    // window records
    kept(wdw), kept(active_wdw), kept(first_wdw), kept(last_wdw), kept(zoomed), kept(zoom_save_wdw),
    kept(zoom_save_tile), kept(active_frame_attr), kept(inactive_frame_attr), kept(active_tile_attr),
    kept(inactive_tile_attr), kept(default_scroll), kept(default_wdw_align), kept(default_tile_align),
    kept(report_errors),
    // input
    kept(queue), kept(queue_head), kept(queue_tail), kept(last_popped), kept(prev_popped), kept(trace_on),
    kept(trace_window), kept(trace_tile), kept(trace_delay), kept(trace_fg), kept(trace_bg), kept(db_functions),
    kept(mouse_timeout), kept(mouse_sensitivity), kept(idle_function), kept(prev_click), kept(prev_x), kept(prev_y),
    kept(ascii), kept(mouse_x_range), kept(mouse_y_range), kept(default_db_cmds), kept(global_macros),
    // dialog records
    kept(default_db_colors), kept(default_db_monocolors), kept(default_db_chars));

} // namespace reset_detail

inline void reset_library_globals() {
    if (freeze_buffer != nullptr) {
        wn_free(freeze_buffer);
    }
    if (startup_screen != nullptr) {
        wn_free(startup_screen);
    }
    scr_freerect(active_save);
    vs_freefieldbuffers();
    vs_freetextbuffer();
    wn_malloc_fail_nth(0);
    std::apply([](const auto&... start) { (start.put_back(), ...); }, reset_detail::start_values);
}
