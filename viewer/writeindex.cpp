#include "viewer/helpindex.h"
#include "viewer/helpline.h"

#include <cerrno>
#include <cstring>
#include <sys/types.h>

namespace {

enum : int { LINE_MAX_LENGTH = 254 };

// The trailer: a line that no reader of the index takes for an entry.
constexpr const char* TRAILER = "end of index\n";

// One line, or the next LINE_MAX_LENGTH characters of a longer one; false at the end.
bool read_line(std::FILE* file, std::string* line) {
    char text[LINE_MAX_LENGTH + 1];
    bool at_end = false;
    line->assign(text, static_cast<std::size_t>(help_readchars(file, text, sizeof text, &at_end)));
    return !line->empty();
}

// A header is "^" directly followed by a node number; anything may follow it. A number
// above 65535 makes a header too, one that the index cannot hold.
bool read_header(const std::string& line, mk_header* header) {
    if (line.size() < 2 || line[0] != '^' || line[1] < '0' || line[1] > '9')
        return false;
    std::size_t end = 1;
    unsigned long value = 0;
    for (; end < line.size() && line[end] >= '0' && line[end] <= '9'; ++end)
        if (value <= 65535)
            value = value * 10 + static_cast<unsigned>(line[end] - '0');
    header->number = line.substr(1, end - 1);
    header->fits = value <= 65535;
    header->node = header->fits ? static_cast<std::uint16_t>(value) : 0;
    return true;
}

bool failed(std::string* error, const std::string& what) {
    if (error != nullptr)
        *error = what;
    return false;
}

} // namespace

bool mk_writeindex(std::FILE* text, const std::string& text_name, std::FILE* index, std::string* error,
                   const mk_header_fn& seen, mk_scan* scan) {
    mk_scan local;
    mk_scan* s = scan != nullptr ? scan : &local;
    *s = mk_scan{};
    std::int64_t line_number = 1; // the line the next read starts in
    std::string line;
    mk_header header;
    for (;;) {
        off_t position = ftello(text);
        if (!read_line(text, &line))
            break;
        header.line = line_number;
        s->last_line = line_number;
        if (line.back() == '\n')
            ++line_number;
        if (!read_header(line, &header))
            continue;
        if (position < 0 || position > INT32_MAX) {
            return failed(error, "the help text file \"" + text_name + "\" is too large to index");
        }
        header.position = static_cast<std::int32_t>(position);
        if (header.fits)
            std::fprintf(index, "%u,%ld\n", static_cast<unsigned>(header.node), static_cast<long>(position));
        if (seen)
            seen(header);
    }
    if (std::ferror(text)) {
        return failed(error, "cannot read the help text file \"" + text_name + "\": " + std::strerror(errno));
    }
    std::fputs(TRAILER, index);
    return true;
}
