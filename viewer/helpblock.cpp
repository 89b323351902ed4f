#include "viewer/helpblock.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

// Reads up to `count` bytes of the file from `position` into `into`: where the stream is a
// file of the system, one read at that place, which leaves the stream's own position and
// buffer alone; otherwise through the stream, sought first. Fewer bytes only at the end of
// the file or on an error; -1 when the place cannot be reached at all.
long read_at(std::FILE* file, std::int64_t position, char* into, std::size_t count) {
    if (const int fd = ::fileno(file); fd >= 0) {
        std::size_t got = 0;
        while (got < count) {
            const ssize_t n =
                ::pread(fd, into + got, count - got, static_cast<off_t>(position) + static_cast<off_t>(got));
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        return static_cast<long>(got);
    }
    // Sought each time, so that another reader of the same stream cannot move the block.
    if (std::fseek(file, static_cast<long>(position), SEEK_SET) != 0) {
        return -1;
    }
    return static_cast<long>(std::fread(into, 1, count, file));
}

// Reads the next block after the one held; false at the end of the file.
bool refill(help_block* b) {
    if (b->ended) {
        return false;
    }
    b->start += b->length;
    const long got = read_at(b->file, b->start, b->bytes, HELP_BLOCK_BYTES);
    b->length = got > 0 ? static_cast<int>(got) : 0;
    b->at = 0;
    b->ended = b->length < HELP_BLOCK_BYTES;
    return b->length > 0;
}

int next_byte(help_block* b) {
    if (b->at == b->length && !refill(b)) {
        return EOF;
    }
    return static_cast<unsigned char>(b->bytes[b->at++]);
}

// The next character as a text-mode read delivers it, as help_readchars takes it.
int text_char(help_block* b) {
    int c = next_byte(b);
    if (c == '\r') {
        if (b->at == b->length && !refill(b)) {
            return c;
        }
        if (b->bytes[b->at] == '\n') {
            ++b->at;
            return '\n';
        }
    }
    return c == '\0' ? ' ' : c;
}

} // namespace

void help_blockopen(help_block* block, std::FILE* file, char* bytes) {
    *block = {.file = file, .bytes = bytes};
    std::rewind(file);
}

bool help_blockseek(help_block* b, std::int32_t position) {
    if (position < 0) {
        return false;
    }
    if (position >= b->start && position <= b->start + b->length) {
        b->at = static_cast<int>(position - b->start);
        return true;
    }
    b->start = position;
    b->length = 0;
    b->at = 0;
    b->ended = false;
    return true;
}

bool help_blockhold(help_block* b, std::int32_t position, int wanted) {
    if (position < 0) {
        return false;
    }
    const std::int64_t end = b->start + b->length;
    if (position >= b->start && position <= end) {
        if (end - position >= wanted || b->ended) {
            b->at = static_cast<int>(position - b->start);
            return true;
        }
        const auto kept = static_cast<int>(end - position);
        std::memmove(b->bytes, b->bytes + (position - b->start), static_cast<std::size_t>(kept));
        b->length = kept;
    } else {
        b->length = 0;
    }
    b->start = position;
    b->at = 0;
    const auto room = static_cast<std::size_t>(HELP_BLOCK_BYTES - b->length);
    const long got = std::max(read_at(b->file, b->start + b->length, b->bytes + b->length, room), 0L);
    b->length += static_cast<int>(got);
    b->ended = static_cast<std::size_t>(got) < room;
    return true;
}

// Copies the plain bytes of the block in one tight run; a newline, a carriage return or a
// NUL byte goes through the character read, which knows what each becomes.
bool help_blockline(help_block* b, help_line* line) {
    int length = 0;
    line->at_end = false;
    while (length < HELP_LINE_BUFFER - 1) {
        if (b->at == b->length && !refill(b)) {
            line->at_end = true;
            break;
        }
        const char* from = b->bytes + b->at;
        int room = std::min(b->length - b->at, HELP_LINE_BUFFER - 1 - length);
        int k = 0;
        while (k < room && from[k] != '\n' && from[k] != '\r' && from[k] != '\0') {
            ++k;
        }
        std::memcpy(line->text + length, from, static_cast<std::size_t>(k));
        length += k;
        b->at += k;
        if (k == room) {
            continue;
        }
        int c = text_char(b);
        line->text[length++] = static_cast<char>(c);
        if (c == '\n') {
            break;
        }
    }
    line->text[length] = '\0';
    line->length = length;
    return length > 0;
}
