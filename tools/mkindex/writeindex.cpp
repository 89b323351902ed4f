#include "mkindex.h"
#include "viewer/helpline.h"

#include <cerrno>
#include <cstdint>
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

// A header is "^" directly followed by a node number (0 to 65535); anything may follow it.
bool header_node(const std::string& line, unsigned* node) {
    if (line.size() < 2 || line[0] != '^' || line[1] < '0' || line[1] > '9')
        return false;
    unsigned long value = 0;
    for (std::size_t i = 1; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        value = value * 10 + static_cast<unsigned>(line[i] - '0');
        if (value > 65535)
            return false;
    }
    *node = static_cast<unsigned>(value);
    return true;
}

} // namespace

bool mk_writeindex(std::FILE* text, const std::string& text_name, std::FILE* index) {
    std::string line;
    for (;;) {
        off_t position = ftello(text);
        if (!read_line(text, &line))
            break;
        unsigned node = 0;
        if (!header_node(line, &node))
            continue;
        if (position < 0 || position > INT32_MAX) {
            mk_fail("the help text file \"" + text_name + "\" is too large to index");
            return false;
        }
        std::fprintf(index, "%u,%ld\n", node, static_cast<long>(position));
    }
    if (std::ferror(text)) {
        mk_fail("cannot read the help text file \"" + text_name + "\": " + std::strerror(errno));
        return false;
    }
    std::fputs(TRAILER, index);
    return true;
}
