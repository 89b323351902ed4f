#include "viewer/helpline.h"

namespace {

// The next character as a text-mode read delivers it; EOF at the end of the file.
int text_getc(std::FILE* file) {
    int c = std::getc(file);
    if (c == '\r') {
        int next = std::getc(file);
        if (next == '\n')
            return '\n';
        if (next != EOF)
            std::ungetc(next, file);
    }
    return c == '\0' ? ' ' : c;
}

} // namespace

bool help_readline(std::FILE* file, help_line* line) {
    line->length = 0;
    line->at_end = false;
    while (line->length < HELP_LINE_BUFFER - 1) {
        int c = text_getc(file);
        if (c == EOF) {
            line->at_end = true;
            break;
        }
        line->text[line->length++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    line->text[line->length] = '\0';
    return line->length > 0;
}
