#include "platform/platform.h"
#include "window/window.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

// BAD_WINDOW (-1) at index 0, down to NO_ROOM_TO_SPLIT (-12) at index 11.
constexpr const char* wn_error_messages[] = {
    "Passed bad window handle to",
    "Passed bad tile handle to",
    "Passed bad parameters to",
    "Passed NULL pointer to",
    "Function available only if screen frozen and or screen update method is DMA",
    "No active window to operate on in",
    "No active tile to operate on in",
    "Out of memory in",
    "Can't close last tile in a window in",
    "Exceeded maximum number of allowable windows in",
    "Exceeded maximum number of allowable tiles in",
    "Not enough space in active tile to split in",
};
static_assert(std::size(wn_error_messages) == ERROR_COUNT, "one message for every code");

namespace {

// A code or name index outside the tables still gives a readable line rather than a
// read past their ends.
const char* message_of(std::int16_t code) {
    if (code <= BAD_WINDOW && code >= -ERROR_COUNT) {
        return wn_error_messages[-code - 1];
    }
    return "Unknown error in";
}

const char* name_of(std::int16_t name_index) {
    if (name_index >= 1 && name_index < NAME_COUNT) {
        return wn_function_names[name_index];
    }
    return "an unknown function";
}

} // namespace

// The screen belongs to the window system, so the report is written over it from the
// top-left corner and the program stops until the user answers. Ctrl-C at the prompt is
// the console break, which ends the program.
std::int16_t wn_errorhandler(std::int16_t code, std::int16_t name_index) {
    if (report_errors == 0) {
        return code;
    }
    v_gotoxy(0, 0);
    char line[160];
    // Standard output in text mode ends a line with CR LF, so the prompt starts a new line.
    int length = std::snprintf(line, sizeof line, "%s %s\r\n", message_of(code), name_of(name_index));
    if (length > 0) {
        pc_dos_write(line, std::min(static_cast<std::size_t>(length), sizeof line - 1));
    }
    static constexpr char prompt[] = "Press Ctrl-C to exit, Enter to continue?";
    pc_dos_write(prompt, sizeof prompt - 1);
    char answer[128];
    pc_dos_readline(answer, sizeof answer);
    return code;
}
