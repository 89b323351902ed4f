#include "dialog/dialog.h"
#include "platform/platform.h"
#include "screen/screen.h"
#include "records/window.h"

#include <algorithm>
#include <cstdio>

namespace {

// A code or name outside the tables still gives a readable line.
const char* message_of(std::int16_t code) {
    if (code <= DB_INVALID_TYPE && code >= DB_OUT_OF_MEMORY) {
        return db_error_messages[DB_INVALID_TYPE - code];
    }
    return "Unknown error in";
}

const char* name_of(std::int16_t name_index) {
    if (name_index >= 1 && name_index <= DB_NAME_COUNT) {
        return db_function_names[name_index];
    }
    return "an unknown function";
}

} // namespace

// Written over the screen from its top-left corner, like the window manager's reports;
// Ctrl-C at the prompt is the console break, which ends the program.
void db_errorhandler(std::int16_t code, std::int16_t name_index) {
    if (report_errors == 0) {
        return;
    }
    v_gotoxy(0, 0);
    char line[160];
    int length = std::snprintf(line, sizeof line, "%s %s\r\n", message_of(code), name_of(name_index));
    if (length > 0) {
        pc_dos_write(line, std::min(static_cast<std::size_t>(length), sizeof line - 1));
    }
    static constexpr char prompt[] = "Press Ctrl-C to exit, Enter to continue?";
    pc_dos_write(prompt, sizeof prompt - 1);
    char answer[128];
    pc_dos_readline(answer, sizeof answer);
}
