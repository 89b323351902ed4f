#pragma once
// Small Info manuals written for the tests, and what the tests do with a converted help.

#include "support/run.h"
#include "support/tempdir.h"

#include <string>
#include <zlib.h>

inline const std::string SEP = "\x1f\n";

// A node: its header line and its body.
inline std::string info_node_text(const std::string& header, const std::string& body) {
    return SEP + "File: tiny.info,  " + header + "\n" + body;
}

inline void write_gzip(const std::string& path, const std::string& bytes) {
    gzFile file = gzopen(path.c_str(), "wb");
    gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size()));
    gzclose(file);
}

// The block of page `number` in a help text: its header line to its "#" line.
inline std::string page_of(const std::string& text, int number) {
    std::string head = "^" + std::to_string(number) + " ";
    std::size_t at = text.compare(0, head.size(), head) == 0 ? 0 : text.find("\n" + head);
    if (at == std::string::npos)
        return "";
    at += at == 0 && text[0] == '^' ? 0 : 1;
    std::size_t end = text.find("\n#\n", at);
    return end == std::string::npos ? text.substr(at) : text.substr(at, end + 3 - at);
}

// helpcheck's verdict on BASE.txt and BASE.idx: its status and its report, notes left out.
inline run_result helpcheck(const temp_dir& dir, const std::string& base) {
    run_result r = run_program(dir, HELPCHECK_PATH, "", {base});
    std::string problems;
    std::size_t at = 0;
    while (at < r.out.size()) {
        std::size_t eol = r.out.find('\n', at);
        eol = eol == std::string::npos ? r.out.size() : eol + 1;
        std::string line = r.out.substr(at, eol - at);
        if (line.find(": note: ") == std::string::npos)
            problems += line;
        at = eol;
    }
    r.out = problems;
    return r;
}
