/*
 * Turns a compiled terminfo entry into the few capabilities the program uses, and decides from
 * them whether the terminal will do. term_terminfo_paths lists where an entry may lie,
 * term_parse_terminfo reads the bytes of one, and term_choose turns the result into options or an
 * error message. Parsing has read_layout compute where each section starts; boolean_cap,
 * number_cap and string_cap then fetch by index through entry_reader, which checks the bounds.
 * Nothing here opens a file or keeps state between calls.
 */
#include "platform/term/term.h"

#include <algorithm>
#include <cstdio>

namespace {

// Magic numbers of the two compiled formats: numbers as 16-bit or as 32-bit values.
constexpr int MAGIC_16 = 0432;
constexpr int MAGIC_32 = 01036;

// Positions in the capability arrays, in the order every compiled entry keeps them.
constexpr std::size_t BACK_COLOR_ERASE = 28;
constexpr std::size_t MAX_COLORS = 13;
constexpr std::size_t COLUMN_ADDRESS = 8;
constexpr std::size_t CURSOR_ADDRESS = 10;
// Booleans, numbers and strings are indexed separately, so this 28 and that of BACK_COLOR_ERASE do
// not clash.
constexpr std::size_t ENTER_CA_MODE = 28;
constexpr std::size_t EXIT_CA_MODE = 40;
constexpr std::size_t REPEAT_CHAR = 121;

// The one form of rep the presenter sends: ECMA-48's REP after the character.
constexpr std::string_view ANSI_REPEAT = "%p1%c\x1b[%p2%{1}%-%db";

// Longer alternate-screen strings than this are no real terminal's, and they must fit the
// restore string a signal handler writes.
constexpr std::size_t SCREEN_STRING_CAP = 64;

// Reads the little-endian values of an entry, each inside the bytes or not at all.
class entry_reader {
public:
    explicit entry_reader(std::string_view bytes) : bytes_(bytes) {}

    bool read(std::size_t at, std::size_t width, std::int32_t* value) const {
        // Subtracting after the first test avoids the sum at + width, which could wrap round for a
        // huge position.
        if (at > bytes_.size() || width > bytes_.size() - at) {
            return false;
        }
        std::uint32_t v = 0;
        // Goes from the last byte down, so 1A 01 becomes 0x011A, or 282. Two-byte values are then
        // sign-extended, which makes FF FF the -1 of an absent capability; a single byte stays 0
        // to 255.
        for (std::size_t i = width; i-- > 0;) {
            v = v << 8 | static_cast<std::uint8_t>(bytes_[at + i]);
        }
        *value = width == 2 ? static_cast<std::int16_t>(v) : static_cast<std::int32_t>(v);
        return true;
    }

    // The NUL-terminated string at `offset` of the table at [start, start + size).
    bool string_at(std::size_t start, std::size_t size, std::size_t offset, std::string* text) const {
        if (offset >= size) {
            return false;
        }
        // The search is confined to the table, so a last string without its NUL is refused instead
        // of running on into the bytes behind it.
        const std::string_view table = bytes_.substr(start, size);
        const std::size_t end = table.find('\0', offset);
        if (end == std::string_view::npos) {
            return false;
        }
        *text = std::string(table.substr(offset, end - offset));
        return true;
    }

private:
    std::string_view bytes_;
};

// Padding ($<5>, $<2*/>) is for terminals of real serial lines; it is no output.
std::string without_padding(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "$<") == 0) {
            const std::size_t end = text.find('>', i);
            // Only digits, dots, stars and slashes may stand before the '>', so $<5> vanishes
            // while $<a> stays. The loop's own increment then steps past the '>'.
            if (end != std::string::npos && text.find_first_not_of("0123456789.*/", i + 2) == end) {
                i = end;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

struct entry_layout {
    std::size_t booleans = 0;
    std::size_t boolean_count = 0;
    std::size_t number_width = 2;
    std::size_t numbers = 0; // where each section starts, and how many it holds
    std::size_t number_count = 0;
    std::size_t offsets = 0;
    std::size_t string_count = 0;
    std::size_t table = 0;
    std::size_t table_size = 0;
};

// The header is six 16-bit values: the magic number, then the sizes of names, booleans, numbers,
// strings and string table. With 15 name bytes, 38 booleans, 15 two-byte numbers and 413 strings,
// the sections start at 27, 66 (65 rounded up), 96 and 922.
bool read_layout(const entry_reader& in, std::size_t size, entry_layout* layout) {
    std::int32_t header[6];
    for (std::size_t i = 0; i < 6; ++i) {
        // Negative counts are refused before the casts to size_t; none can exceed 32767, so the
        // sums below cannot overflow.
        if (!in.read(i * 2, 2, &header[i]) || (i > 0 && header[i] < 0)) {
            return false;
        }
    }
    if (header[0] != MAGIC_16 && header[0] != MAGIC_32) {
        return false;
    }
    layout->number_width = header[0] == MAGIC_16 ? 2 : 4;
    const auto count = [&](int i) { return static_cast<std::size_t>(header[i]); };
    layout->booleans = 12 + count(1);
    layout->boolean_count = count(2);
    std::size_t at = 12 + count(1) + count(2);
    at += at % 2; // numbers start on an even byte
    layout->numbers = at;
    layout->number_count = count(3);
    layout->offsets = at + count(3) * layout->number_width;
    layout->string_count = count(4);
    layout->table = layout->offsets + count(4) * 2;
    layout->table_size = count(5);
    return layout->table + layout->table_size <= size;
}

bool boolean_cap(const entry_reader& in, const entry_layout& layout, std::size_t index) {
    std::int32_t value = 0;
    return index < layout.boolean_count && in.read(layout.booleans + index, 1, &value) && value == 1;
}

int number_cap(const entry_reader& in, const entry_layout& layout, std::size_t index) {
    std::int32_t value = -1;
    if (index >= layout.number_count ||
        !in.read(layout.numbers + index * layout.number_width, layout.number_width, &value)) {
        return -1;
    }
    return value < 0 ? -1 : value;
}

// False only for an offset that points outside the table: the entry is broken.
bool string_cap(const entry_reader& in, const entry_layout& layout, std::size_t index, std::string* text) {
    text->clear();
    std::int32_t offset = -1;
    if (index >= layout.string_count || !in.read(layout.offsets + index * 2, 2, &offset) || offset < 0) {
        return true; // absent (-1) or cancelled (-2)
    }
    if (!in.string_at(layout.table, layout.table_size, static_cast<std::size_t>(offset), text)) {
        return false;
    }
    *text = without_padding(*text);
    return true;
}

// Makes dir/x/xterm, or dir/78/xterm with hex, the two ways of naming the subdirectory after the
// first letter. The name must not be empty. The cast keeps a byte above 127 at two hex digits, all
// that fits in first beside the NUL.
std::string directory_entry(const std::string& directory, std::string_view name, bool hex) {
    char first[3];
    std::snprintf(first, sizeof first, hex ? "%02x" : "%c", static_cast<unsigned char>(name[0]));
    return directory + "/" + first + "/" + std::string(name);
}

} // namespace

bool term_parse_terminfo(std::string_view bytes, term_caps* caps) {
    const entry_reader in(bytes);
    entry_layout layout;
    if (!read_layout(in, bytes.size(), &layout)) {
        return false;
    }
    // Filled aside and copied at the end, so that a failed parse leaves *caps untouched for the
    // next path tty_load_terminfo tries.
    term_caps read;
    read.colours = number_cap(in, layout, MAX_COLORS);
    read.back_colour_erase = boolean_cap(in, layout, BACK_COLOR_ERASE);
    std::string column;
    std::string repeat;
    if (!string_cap(in, layout, COLUMN_ADDRESS, &column) || !string_cap(in, layout, REPEAT_CHAR, &repeat) ||
        !string_cap(in, layout, CURSOR_ADDRESS, &read.cursor_address) ||
        !string_cap(in, layout, ENTER_CA_MODE, &read.enter_screen) ||
        !string_cap(in, layout, EXIT_CA_MODE, &read.leave_screen)) {
        return false;
    }
    read.column_address = !column.empty();
    read.repeat = repeat == ANSI_REPEAT;
    if (read.enter_screen.empty() || read.leave_screen.empty() || read.enter_screen.size() > SCREEN_STRING_CAP ||
        read.leave_screen.size() > SCREEN_STRING_CAP) {
        read.enter_screen.clear(); // a screen that cannot be left is not entered
        read.leave_screen.clear();
    }
    *caps = read;
    return true;
}

// The order is the precedence, since tty_load_terminfo stops at the first path that parses.
std::vector<std::string> term_terminfo_paths(std::string_view name, const char* terminfo, const char* home,
                                             const char* terminfo_dirs) {
    std::vector<std::string> directories;
    if (terminfo != nullptr && *terminfo != '\0') {
        directories.emplace_back(terminfo);
    }
    if (home != nullptr && *home != '\0') {
        directories.push_back(std::string(home) + "/.terminfo");
    }
    if (terminfo_dirs != nullptr && *terminfo_dirs != '\0') {
        const std::string_view dirs(terminfo_dirs);
        // The <= lets a trailing colon yield one last empty element. Empty elements stand for
        // /usr/share/terminfo, so /a::/b gives /a, /usr/share/terminfo and /b. After the last
        // element, end + 1 is past the size and ends the loop.
        for (std::size_t start = 0; start <= dirs.size();) {
            const std::size_t end = std::min(dirs.find(':', start), dirs.size());
            const std::string_view dir = dirs.substr(start, end - start);
            directories.emplace_back(dir.empty() ? std::string_view("/usr/share/terminfo") : dir);
            start = end + 1;
        }
    }
    for (const char* system : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) {
        directories.emplace_back(system);
    }
    std::vector<std::string> paths;
    if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..") {
        return paths;
    }
    for (const std::string& directory : directories) {
        paths.push_back(directory_entry(directory, name, false));
        paths.push_back(directory_entry(directory, name, true));
    }
    return paths;
}

// *error is set only when this returns false, and *options only when an entry passes every test;
// without an entry the caller's options stay as they are.
bool term_choose(const char* term, const term_caps* entry, term_options* options, std::string* error) {
    if (term == nullptr || *term == '\0') {
        *error =
            "TERM is not set, so the type of this terminal is unknown; set TERM to it (TERM=xterm-256color, "
            "for one)";
        return false;
    }
    const std::string name(term);
    if (name == "dumb" || (entry != nullptr && entry->cursor_address.empty())) {
        *error = "this terminal (TERM=" + name + ") cannot move the cursor, which the program needs";
        return false;
    }
    if (entry == nullptr) {
        return true; // no entry to read: the xterm family, as nearly every terminal now is
    }
    if (entry->cursor_address.rfind("\x1b[", 0) != 0) {
        *error =
            "this terminal (TERM=" + name + ") does not move the cursor by ANSI sequences, which the program needs";
        return false;
    }
    // An absent count is -1 and so not bright; neither is 8, while 16 and 256 are.
    options->bright = entry->colours >= 16;
    options->column_moves = entry->column_address;
    options->erase_in_colour = entry->back_colour_erase;
    options->repeat = entry->repeat;
    options->enter_screen = entry->enter_screen;
    options->leave_screen = entry->leave_screen;
    return true;
}
