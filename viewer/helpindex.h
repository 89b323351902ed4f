#pragma once
// mkindex's index writer: one "node,position" line per header of a help text, then the
// trailer. mkindex, helpcheck and the Info converter all write through it, so an index is
// exactly what mkindex writes.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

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

// Indexes `text` into `index`; false on a read or position failure, with what went wrong in
// *error (when given; text_name is quoted in it as given). `seen`, when given, is told of
// every header line in file order, those left out too.
bool mk_writeindex(std::FILE* text, const std::string& text_name, std::FILE* index, std::string* error,
                   const mk_header_fn& seen = {}, mk_scan* scan = nullptr);
