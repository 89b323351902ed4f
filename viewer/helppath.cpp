/*
 * Turns a help base name into the names of its text and index files, probing folders in order
 * until one holds the text. Each candidate overwrites the caller's two buffers, so a failed search
 * has to write the plain names again. Only the text file is looked up on disk; a missing index
 * goes unnoticed here.
 */
#include "viewer/helppath.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <sys/stat.h>

namespace {

bool is_file(const char* name) {
    struct stat st {};
    return ::stat(name, &st) == 0 && S_ISREG(st.st_mode);
}

// "<folder>/<base><suffix>", or false when it does not fit: the one form a search builds,
// so that nothing in BASE or a folder can turn the name into anything else.
bool join(std::string_view folder, const char* base, const char* suffix, char* out, std::size_t bytes) {
    // The folder is a slice of the search list with no NUL of its own, hence the explicit length.
    int n = std::snprintf(out, bytes, "%.*s/%s%s", static_cast<int>(folder.size()), folder.data(), base, suffix);
    // snprintf returns the length it needed, so n equal to bytes already means a cut name.
    return n > 0 && static_cast<std::size_t>(n) < bytes;
}

bool in_folder(std::string_view folder, const char* base, char* text, char* index, std::size_t bytes) {
    return !folder.empty() && join(folder, base, ".txt", text, bytes) && join(folder, base, ".idx", index, bytes) &&
           is_file(text);
}

void as_given(const char* base, char* text, char* index, std::size_t bytes) {
    std::snprintf(text, bytes, "%s.txt", base);
    std::snprintf(index, bytes, "%s.idx", base);
}

} // namespace

bool help_findpath(const char* base, const char* search, const char* share, char* text, char* index,
                   std::size_t bytes) {
    as_given(base, text, index, bytes);
    if (std::strchr(base, '/') != nullptr || is_file(text)) {
        return false;
    }
    std::string_view rest = search != nullptr ? search : "";
    while (!rest.empty()) {
        std::size_t colon = rest.find(':');
        std::string_view folder = rest.substr(0, colon);
        // "a::b" yields a, an empty folder that in_folder rejects, then b.
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (in_folder(folder, base, text, index, bytes)) {
            return true;
        }
    }
    if (share != nullptr && in_folder(share, base, text, index, bytes)) {
        return true;
    }
    as_given(base, text, index, bytes);
    return false;
}
