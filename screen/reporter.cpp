#include "platform/platform.h"
#include "records/dialog.h"
#include "screen/screen.h"

#include <algorithm>
#include <cstdio>

namespace {

// An entry of a reporter's table, or a readable stand-in for an index outside it rather
// than a read past its end.
template <std::size_t N>
const char* entry(const char* const (&table)[N], int index, const char* outside) {
    return index >= 0 && index < static_cast<int>(N) ? table[index] : outside;
}

// The screen belongs to the window system, so the report is written over it from the
// top-left corner and the program stops until the user answers. Ctrl-C at the prompt is
// the console break, which ends the program.
void report(const char* message, const char* name) {
    v_gotoxy(0, 0);
    char line[160];
    // Standard output in text mode ends a line with CR LF, so the prompt starts a new line.
    int length = std::snprintf(line, sizeof line, "%s %s\r\n", message, name);
    if (length > 0) {
        pc_dos_write(line, std::min(static_cast<std::size_t>(length), sizeof line - 1));
    }
    static constexpr char prompt[] = "Press Ctrl-C to exit, Enter to continue?";
    pc_dos_write(prompt, sizeof prompt - 1);
    char answer[128];
    pc_dos_readline(answer, sizeof answer);
}

// Index 0 of the name tables names nothing, and no caller reports under it.
const char* name_of(const char* const* names, int count, int name_index) {
    return name_index >= 1 && name_index < count ? names[name_index] : "an unknown function";
}

} // namespace

std::int16_t wn_errorhandler(std::int16_t code, std::int16_t name_index) {
    if (report_errors != 0) {
        report(entry(wn_error_messages, -code - 1, "Unknown error in"),
               name_of(wn_function_names, NAME_COUNT, name_index));
    }
    return code;
}

void db_errorhandler(std::int16_t code, std::int16_t name_index) {
    if (report_errors != 0) {
        report(entry(db_error_messages, DB_INVALID_TYPE - code, "Unknown error in"),
               name_of(db_function_names, DB_NAME_COUNT + 1, name_index));
    }
}

window_rec* wn_checkw(std::uint16_t h, std::int16_t name_index) {
    window_rec* w = wn_window(h);
    if (w == nullptr) {
        wn_errorhandler(BAD_WINDOW, name_index);
    }
    return w;
}

tile_rec* wn_checkt(const window_rec* w, std::uint8_t t, std::int16_t name_index) {
    tile_rec* tile = wn_tile(w, t);
    if (tile == nullptr) {
        wn_errorhandler(BAD_TILE, name_index);
    }
    return tile;
}

std::int16_t wn_checkwt(std::uint16_t h, std::uint8_t t, std::int16_t name_index, window_rec** w, tile_rec** tile) {
    *w = wn_checkw(h, name_index);
    if (*w == nullptr) {
        return BAD_WINDOW;
    }
    *tile = wn_checkt(*w, t, name_index);
    return *tile == nullptr ? BAD_TILE : 0;
}
