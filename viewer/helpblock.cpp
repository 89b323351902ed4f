#include "viewer/helpblock.h"

#include <algorithm>
#include <cstring>

namespace {

// Reads the next block after the one held; false at the end of the file.
bool refill(help_block* b) {
    if (b->ended) {
        return false;
    }
    b->start += b->length;
    // Sought each time, so that another reader of the same stream cannot move the block.
    if (std::fseek(b->file, static_cast<long>(b->start), SEEK_SET) != 0) {
        b->length = 0;
        b->ended = true;
        return false;
    }
    b->length = static_cast<int>(std::fread(b->bytes, 1, HELP_BLOCK_BYTES, b->file));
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
    std::size_t got = 0;
    if (std::fseek(b->file, static_cast<long>(b->start + b->length), SEEK_SET) == 0) {
        got = std::fread(b->bytes + b->length, 1, room, b->file);
    }
    b->length += static_cast<int>(got);
    b->ended = got < room;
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
