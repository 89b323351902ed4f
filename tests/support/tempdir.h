/*
 * Makes a uniquely named directory under the system's temporary path for as long as the object
 * lives, and reads and writes whole files in it by name.
 */
#pragma once
// A scratch directory for file fixtures, removed with everything in it.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

class temp_dir {
public:
    temp_dir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorbix-XXXXXX").string();
        // mkdtemp replaces the X's in place, so `pattern` now holds the real name.
        if (mkdtemp(pattern.data()) != nullptr)
            root_ = pattern;
    }
    ~temp_dir() {
        // Passing an error code keeps remove_all from throwing a filesystem error out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // A copy would remove the directory while the other object still uses it.
    temp_dir(const temp_dir&) = delete;
    temp_dir& operator=(const temp_dir&) = delete;

    std::string path(std::string_view name) const { return (root_ / name).string(); }

    std::string write(std::string_view name, std::string_view bytes) const {
        std::ofstream out(path(name), std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path(name);
    }

    std::string read(std::string_view name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    bool exists(std::string_view name) const { return std::filesystem::exists(path(name)); }

private:
    std::filesystem::path root_;
};
