#pragma once
// One read of the help files' line buffer, shared by the index and the node reader.

#include "viewer/helpfile.h"

#include <cstdio>

struct help_line {
    char text[HELP_LINE_BUFFER] = {}; // the characters read, NUL-terminated
    int length = 0;                   // number of characters in text
    bool at_end = false;              // the read met the end of the file (or a read error)
};

// Reads up to the newline (kept) or HELP_LINE_BUFFER - 1 characters, whichever comes first;
// what is left of a longer line arrives with the next read. Returns false when nothing was
// read. A carriage return directly before a line feed is dropped, as a text-mode read does;
// a NUL byte arrives as a blank, so that it can end neither a line nor a label early.
bool help_readline(std::FILE* file, help_line* line);
