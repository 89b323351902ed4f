#pragma once
// mkindex: writes the help index of a help text file, one "node,position" line per header.

#include <cstdio>
#include <string>

// Reports a failure on standard error as "mkindex: <what>".
void mk_fail(const std::string& what);

// Indexes `text` into `index`; false (reported) on a read or position failure.
bool mk_writeindex(std::FILE* text, const std::string& text_name, std::FILE* index);

// The index is written to a temporary file beside its final name and renamed into place
// only when complete, so a failure never leaves a partial index over an existing one.
struct mk_output {
    std::string name;      // the index file's name
    std::string temp_name; // the temporary file in the same directory
    std::FILE* file = nullptr;
};

bool mk_openoutput(mk_output* out, const std::string& name);
bool mk_commitoutput(mk_output* out);
void mk_discardoutput(mk_output* out);
