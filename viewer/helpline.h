#pragma once
// One read of the help files' line buffer, shared by the index and node reader and by
// mkindex's writer, so that every reader splits a long line at the same place.

#include "viewer/helpfile.h"

#include <cstdio>

struct help_line {
    char text[HELP_LINE_BUFFER] = {}; // the characters read, NUL-terminated
    int length = 0;                   // number of characters in text
    bool at_end = false;              // the read met the end of the file (or a read error)
};

// Reads up to the newline (kept) or capacity - 1 characters, whichever comes first, into
// text (NUL-terminated); what is left of a longer line arrives with the next read. Returns
// the number of characters read, 0 at the end. A carriage return directly before a line
// feed is dropped, as a text-mode read does; a NUL byte arrives as a blank, so that it can
// end neither a line nor a label early. *at_end tells that the read met the end of the file.
int help_readchars(std::FILE* file, char* text, int capacity, bool* at_end);

// help_readchars into the line's buffer; false when nothing was read.
bool help_readline(std::FILE* file, help_line* line);
