#pragma once
// mkindex: writes the help index of a help text file, one "node,position" line per header.

#include "viewer/helpindex.h"

#include <cstdio>
#include <string>

// Reports a failure on standard error as "<program>: <what>"; mkindex and helpcheck each
// define it.
void mk_fail(const std::string& what);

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
