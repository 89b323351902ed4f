#pragma once
// The installed Info manuals as help: found by name, converted once into the user's cache
// and read from there until the manual changes.

#include <cstdio>
#include <string>

// The help text and index for BASE from an installed Info manual of that name (the Info
// path: INFOPATH, then /usr/share/info and /usr/local/share/info). They are the cached
// conversion in $XDG_CACHE_HOME/vorbix (default ~/.cache/vorbix), converted again when the
// manual is newer than it; a cache that cannot be written gives way to a folder of the
// user's own under the temporary folder. False when no such manual is installed; false with
// a message in *error (names escaped) when it could not be converted.
bool help_manual(const char* base, std::string* text, std::string* index, std::string* error);

// Writes the names of the installed manuals BASE can name, one a line, sorted; returns
// how many there were.
int help_listmanuals(std::FILE* out);
