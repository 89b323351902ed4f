#pragma once
// Info manuals as help: finds an installed manual and converts it into a help text and its
// index, pages of at most 15 lines of 60 columns that the viewer shows as they are.

#include <string>
#include <vector>

// Where the manual `name` is. A name holding a '/' is a path; any other is looked for in the
// folders of INFOPATH (colon-separated), then /usr/share/info and /usr/local/share/info. In
// each place NAME, NAME.gz, NAME.info and NAME.info.gz are tried, regular files only. Empty
// when there is none.
std::string info_find(const std::string& name);

// The folders info_find looks in, in order: INFOPATH's (empty entries skipped), then
// /usr/share/info and /usr/local/share/info.
std::vector<std::string> info_path();

// The manual's own name, its folder and ".info"/".gz" taken off: "coreutils" for
// /usr/share/info/coreutils.info.gz. The default base name of the converted help.
std::string info_basename(const std::string& manual);

// The index beside a help text: OUT.txt gives OUT.idx, any other name NAME.idx.
std::string info_indexname(const std::string& out_txt);

// Converts the manual (a name or a path, as info_find takes it; plain or gzip-compressed;
// an indirect manual with its sub-files) into the help text `out_txt` and its index (as
// mkindex writes it), each written to a temporary file and renamed into place. The viewer's
// own pages 11000 and 12000 (and what they lead to) come with it, so F1 and Keys work.
// False with a message in *error (names quoted for a terminal) when it cannot be done;
// nothing is left behind then.
bool info_convert(const std::string& manual, const std::string& out_txt, std::string* error);
