#include "viewer/helpfile.h"
#include "viewer/helpline.h"

#include <cstdint>
#include <limits>

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// One number as a formatted read takes it: blanks, an optional sign, at least one digit.
// The magnitude saturates, so an absurd number stays absurd instead of overflowing.
bool parse_number(const char** text, bool* negative, std::uint64_t* magnitude) {
    const char* p = *text;
    while (is_blank(*p))
        ++p;
    *negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    if (!is_digit(*p))
        return false;
    std::uint64_t value = 0;
    for (; is_digit(*p); ++p)
        value = value > UINT64_MAX / 100 ? UINT64_MAX / 100 : value * 10 + (*p - '0');
    *magnitude = value;
    *text = p;
    return true;
}

} // namespace

// "node,position": a line is an entry only when both numbers are there and in range, so a
// junk line, a node number above 65535 or a position beyond 32 bits matches no node.
bool help_indexentry(const char* text, std::uint16_t* node_out, std::int32_t* position_out) {
    bool negative = false;
    std::uint64_t node = 0;
    std::uint64_t position = 0;
    if (!parse_number(&text, &negative, &node) || (negative && node != 0) || node > 65535)
        return false;
    if (*text++ != ',' || !parse_number(&text, &negative, &position))
        return false;
    std::uint64_t limit = std::numeric_limits<std::int32_t>::max() + std::uint64_t{negative};
    if (position > limit)
        return false;
    *node_out = static_cast<std::uint16_t>(node);
    *position_out = static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(position)
                                                       : static_cast<std::int64_t>(position));
    return true;
}

std::int32_t help_findnode(std::FILE* index, std::uint16_t node) {
    std::rewind(index);
    help_line line;
    std::uint16_t found = 0;
    std::int32_t position = 0;
    while (help_readline(index, &line)) {
        if (!help_indexentry(line.text, &found, &position) || found != node)
            continue;
        return position < 0 ? HELP_BAD_POSITION : position;
    }
    return HELP_NOT_FOUND;
}
