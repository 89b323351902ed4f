#pragma once
// Where the viewer finds a help file: a lookup over folders, with nothing but the file
// system as its input besides its arguments, so that tests run it over a scratch folder.

#include <cstddef>

// Whether BASE's help comes from a folder searched for it. Not when BASE holds a '/' (a
// path is used as given) or BASE.txt is in the current folder: both read "BASE.txt" and
// "BASE.idx" as today. Otherwise the first folder that holds BASE.txt, tried through
// `search` (folders separated by ':', empty entries skipped; may be null) and then `share`
// (may be null), supplies both: `text` and `index` become "<folder>/BASE.txt" and
// "<folder>/BASE.idx". A folder whose names do not fit `bytes` is passed over. When the
// result is false, `text` and `index` hold the names as given.
bool help_findpath(const char* base, const char* search, const char* share, char* text, char* index, std::size_t bytes);
