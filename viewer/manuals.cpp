#include "viewer/manuals.h"
#include "viewer/info/info.h"
#include "viewer/quote.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool stat_of(const std::string& name, struct stat* st) { return ::stat(name.c_str(), st) == 0; }

// Whether `older` is missing or was changed before `newer`.
bool is_stale(const std::string& older, const std::string& newer) {
    struct stat cached {};
    struct stat manual {};
    if (!stat_of(older, &cached) || !S_ISREG(cached.st_mode) || !stat_of(newer, &manual)) {
        return true;
    }
    return cached.st_mtim.tv_sec < manual.st_mtim.tv_sec ||
           (cached.st_mtim.tv_sec == manual.st_mtim.tv_sec && cached.st_mtim.tv_nsec < manual.st_mtim.tv_nsec);
}

// A folder of this user's alone: made 0700 when missing, and refused when it is a link, is
// someone else's or others may write into it (a folder under /tmp could be planted).
bool own_folder(const std::string& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 022) == 0 && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// $XDG_CACHE_HOME/vorbix, or ~/.cache/vorbix; empty when neither can be made.
std::string cache_folder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    std::string cache;
    if (xdg != nullptr && xdg[0] == '/') {
        cache = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        cache = std::string(home) + "/.cache";
    } else {
        return "";
    }
    if (::mkdir(cache.c_str(), 0700) != 0 && errno != EEXIST) {
        return "";
    }
    cache += "/vorbix";
    return own_folder(cache) ? cache : "";
}

// The fallback when the cache cannot be written: vorbix-cache-UID in the temporary folder.
std::string temp_folder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
    folder += "/vorbix-cache-" + std::to_string(::geteuid());
    return own_folder(folder) ? folder : "";
}

// Whether a file of an Info folder is a manual BASE can name: not the directory node
// ("dir"), not a sub-file of an indirect manual ("find.info-1.gz"), not a picture.
std::string manual_name(const std::string& file) {
    std::string name = file;
    if (name.size() > 3 && name.compare(name.size() - 3, 3, ".gz") == 0) {
        name.resize(name.size() - 3);
    }
    if (name.size() <= 5 || name.compare(name.size() - 5, 5, ".info") != 0) {
        return "";
    }
    name.resize(name.size() - 5);
    return name;
}

bool convert_into(const std::string& folder, const char* base, const std::string& manual, std::string* text,
                  std::string* index, std::string* error) {
    *text = folder + "/" + base + ".txt";
    *index = folder + "/" + base + ".idx";
    if (!is_stale(*text, manual) && !is_stale(*index, manual)) {
        return true;
    }
    return info_convert(manual, *text, error);
}

} // namespace

bool help_manual(const char* base, std::string* text, std::string* index, std::string* error) {
    try {
        error->clear();
        if (std::strchr(base, '/') != nullptr || base[0] == '\0') {
            return false;
        }
        const std::string manual = info_find(base);
        if (manual.empty()) {
            return false;
        }
        std::string cache = cache_folder();
        if (!cache.empty() && convert_into(cache, base, manual, text, index, error)) {
            return true;
        }
        std::string temp = temp_folder();
        if (!temp.empty() && convert_into(temp, base, manual, text, index, error)) {
            error->clear();
            return true;
        }
        if (error->empty()) {
            *error = "no folder to convert the manual \"" + help_quote(manual) + "\" into";
        }
        return false;
    } catch (...) {
        *error = "out of memory while converting a manual";
        return false;
    }
}

int help_listmanuals(std::FILE* out) {
    try {
        std::vector<std::string> names;
        for (const std::string& folder : info_path()) {
            DIR* dir = ::opendir(folder.c_str());
            if (dir == nullptr) {
                continue;
            }
            while (const dirent* entry = ::readdir(dir)) {
                std::string name = manual_name(entry->d_name);
                if (!name.empty() && name.size() <= 15) {
                    names.push_back(name);
                }
            }
            ::closedir(dir);
        }
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        for (const std::string& name : names) {
            std::fprintf(out, "%s\n", help_quote(name).c_str());
        }
        return static_cast<int>(names.size());
    } catch (...) {
        return 0;
    }
}
