#include "viewer/helpline.h"

#include <stdio.h> // getc_unlocked

namespace {

// The next character as a text-mode read delivers it; EOF at the end of the file. A help
// file's stream is read by one thread only: it is taken without locking it per character.
int text_getc(std::FILE* file) {
    int c = getc_unlocked(file);
    if (c == '\r') {
        int next = getc_unlocked(file);
        if (next == '\n')
            return '\n';
        if (next != EOF)
            std::ungetc(next, file);
    }
    return c == '\0' ? ' ' : c;
}

} // namespace

int help_readchars(std::FILE* file, char* text, int capacity, bool* at_end) {
    int length = 0;
    *at_end = false;
    while (length < capacity - 1) {
        int c = text_getc(file);
        if (c == EOF) {
            *at_end = true;
            break;
        }
        text[length++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    text[length] = '\0';
    return length;
}

bool help_readline(std::FILE* file, help_line* line) {
    line->length = help_readchars(file, line->text, HELP_LINE_BUFFER, &line->at_end);
    return line->length > 0;
}
