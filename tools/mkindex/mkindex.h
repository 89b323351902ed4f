#pragma once
// mkindex: writes the help index of a help text file, one "node,position" line per header.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

// Reports a failure on standard error as "<program>: <what>"; each program that links the
// writer defines it.
void mk_fail(const std::string& what);

// A header line ("^" directly followed by digits) as the writer meets it.
struct mk_header {
    std::int64_t line = 0;     // line of the text it stands in, from 1
    std::int32_t position = 0; // byte of the text where it starts
    std::string number;        // the digits as written
    bool fits = false;         // 0 to 65535: indexed; a larger number is left out
    std::uint16_t node = 0;    // the node number, when it fits
};
using mk_header_fn = std::function<void(const mk_header&)>;

// What one pass over the text saw besides its headers.
struct mk_scan {
    std::int64_t last_line = 1; // the line of the text's last byte; 1 for an empty text
};

// Indexes `text` into `index`; false (reported) on a read or position failure. `seen`, when
// given, is told of every header line in file order, those left out too.
bool mk_writeindex(std::FILE* text, const std::string& text_name, std::FILE* index, const mk_header_fn& seen = {},
                   mk_scan* scan = nullptr);

// A regular index file is written to a temporary file beside it and renamed into place
// only when complete, so a failure or a stopping signal never leaves a partial index over
// an existing one, nor the temporary file behind. A symbolic link is followed, and the file
// it leads to is the one replaced; a name that is no regular file (a device, a FIFO,
// /dev/stdout) is written straight.
struct mk_output {
    std::string name;      // the index file's name
    std::string target;    // the file replaced: the name with its links followed
    std::string temp_name; // the temporary file beside it; empty when written straight
    std::FILE* file = nullptr;
};

bool mk_openoutput(mk_output* out, const std::string& name);
bool mk_commitoutput(mk_output* out);
void mk_discardoutput(mk_output* out);
