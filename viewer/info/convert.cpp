/*
 * Turns an Info manual into a help text and an index for it. The manual is located, read and
 * converted in memory before either output is opened, so a bad manual creates no files. Both
 * outputs are then written under temporary names beside their final ones, the index being made
 * from the finished text file. Renaming comes last, so a failure before that point leaves earlier
 * output as it was.
 */
#include "viewer/helpindex.h"
#include "viewer/info/info.h"
#include "viewer/info/infoparts.h"
#include "viewer/quote.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* info_folders[] = {"/usr/share/info", "/usr/local/share/info"};

// stat follows links, so a link to a plain file counts, while a folder or a missing path does not.
bool regular(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The bare name wins over the suffixed ones: "gcc" is tried as gcc, gcc.gz, gcc.info and
// gcc.info.gz. Empty means none was a regular file.
std::string found_as(const std::string& base) {
    for (const char* suffix : {"", ".gz", ".info", ".info.gz"})
        if (regular(base + suffix))
            return base + suffix;
    return "";
}

bool ends_with(const std::string& text, std::string_view tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// "out/a.txt" gives "out", "a.txt" gives "." and "/a.txt" gives "/", where plain cutting at the
// slash would leave an empty name.
std::string folder_of(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A file beside its final name, written whole and then renamed over it.
class temporary {
public:
    // The temporary file shares the final name's folder because rename cannot cross file systems.
    // mkstemp replaces the X's inside name_ itself, so name_ then holds the real name to rename or
    // unlink.
    explicit temporary(const std::string& final_name) : name_(folder_of(final_name) + "/.info2help-XXXXXX") {
        int fd = mkstemp(name_.data());
        if (fd < 0) {
            error_ = errno;
            name_.clear();
            return;
        }
        // The umask can only be read by setting it, so it is put back at once. mkstemp makes the
        // file private to its owner; with a mask of 022 the file ends up 0644, like an ordinarily
        // created one.
        mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
        // Opened for reading as well, since the index is made by reading the text back. If no
        // stream results, the descriptor is closed by hand, and name_ stays set so that the
        // destructor removes the file.
        file_ = fdopen(fd, "w+");
        if (file_ == nullptr) {
            error_ = errno;
            close(fd);
        }
    }
    // Cleans up whatever commit did not finish; after a successful commit both members are empty
    // and nothing happens.
    ~temporary() {
        if (file_ != nullptr)
            std::fclose(file_);
        if (!name_.empty())
            unlink(name_.c_str());
    }
    temporary(const temporary&) = delete;
    temporary& operator=(const temporary&) = delete;

    std::FILE* file() const { return file_; }
    int error() const { return error_; }

    bool flush() {
        if (std::fflush(file_) != 0 || std::ferror(file_)) {
            error_ = errno;
            return false;
        }
        return true;
    }
    // Closes before renaming, so a write error that shows up only at close still stops the rename.
    // May be called once, as the stream is gone afterwards. On failure name_ is kept and the
    // destructor unlinks the file.
    bool commit(const std::string& final_name) {
        bool ok = flush();
        if (std::fclose(file_) != 0 && ok) {
            ok = false;
            error_ = errno;
        }
        file_ = nullptr;
        if (ok && std::rename(name_.c_str(), final_name.c_str()) != 0) {
            ok = false;
            error_ = errno;
        }
        if (ok)
            name_.clear();
        return ok;
    }

private:
    std::string name_;
    std::FILE* file_ = nullptr;
    int error_ = 0;
};

// Renaming the help into place over the manual's own name would destroy the manual (it is
// read whole first, so without a word). The names themselves are compared, links not
// followed: a link renamed over leaves what it led to.
bool same_name(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    // Device and inode together identify a file. If either name does not exist yet, as with a
    // first conversion, the answer is false.
    return lstat(a.c_str(), &sa) == 0 && lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool fail_write(const std::string& name, int error, std::string* message) {
    *message = "cannot write " + help_quoted(name) + ": " + std::strerror(error);
    return false;
}

} // namespace

// INFOPATH folders come before the built-in ones, so their manuals win in info_find. Empty pieces
// are dropped: "/a::/b" gives /a, /b and then the two defaults.
std::vector<std::string> info_path() {
    std::vector<std::string> folders;
    if (const char* path = std::getenv("INFOPATH"); path != nullptr) {
        std::string_view rest(path);
        while (!rest.empty()) {
            std::size_t colon = rest.find(':');
            std::string_view folder = rest.substr(0, colon);
            if (!folder.empty())
                folders.emplace_back(folder);
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    folders.insert(folders.end(), std::begin(info_folders), std::end(info_folders));
    return folders;
}

// A name holding a slash is taken as a path and never searched for in the folders.
std::string info_find(const std::string& name) {
    if (name.empty())
        return "";
    if (name.find('/') != std::string::npos)
        return found_as(name);
    for (const std::string& folder : info_path())
        if (std::string found = found_as(folder + "/" + name); !found.empty())
            return found;
    return "";
}

// The suffixes come off in this order, so "gcc.info.gz" becomes "gcc.info" and then "gcc". A name
// that is nothing but a suffix is kept whole.
std::string info_basename(const std::string& manual) {
    std::size_t slash = manual.rfind('/');
    std::string name = slash == std::string::npos ? manual : manual.substr(slash + 1);
    for (std::string_view suffix : {".gz", ".info"})
        if (ends_with(name, suffix) && name.size() > suffix.size())
            name.resize(name.size() - suffix.size());
    return name;
}

std::string info_indexname(const std::string& out_txt) {
    if (ends_with(out_txt, ".txt"))
        return out_txt.substr(0, out_txt.size() - 4) + ".idx";
    return out_txt + ".idx";
}

namespace {

bool convert(const std::string& manual, const std::string& out_txt, std::string* error) {
    std::string path = info_find(manual);
    if (path.empty()) {
        *error = manual.find('/') != std::string::npos ? "no Info manual at " + help_quoted(manual)
                                                       : "no Info manual " + help_quoted(manual) +
                                                             " in INFOPATH, /usr/share/info or /usr/local/share/info";
        return false;
    }
    info_manual info;
    // Named after the file found, not the argument, so the suffix that found_as added is stripped
    // too.
    info.name = info_basename(path);
    if (!info_readmanual(path, &info, error))
        return false;
    std::string text;
    if (!info_writehelp(info, &text, error))
        return false;
    if (text.size() > 0x7fffffffU) {
        *error = "the help made of " + help_quoted(path) + " is too large to index";
        return false;
    }
    // Both outputs are checked, because the derived index name can also hit the manual: "x.txt"
    // yields "x.idx".
    std::string index_name = info_indexname(out_txt);
    for (const auto& [what, name] : {std::pair{"help text", out_txt}, std::pair{"index", index_name}})
        if (same_name(name, path)) {
            *error = std::string("the ") + what + " " + help_quoted(name) + " is the manual " + help_quoted(path);
            return false;
        }
    // Both temporaries are locals, so each early return below also removes the unfinished files.
    temporary text_file(out_txt);
    if (text_file.file() == nullptr)
        return fail_write(out_txt, text_file.error(), error);
    temporary index_file(index_name);
    if (index_file.file() == nullptr)
        return fail_write(index_name, index_file.error(), error);
    // The flush pushes buffered text out, so a full disk is noticed here and the stream may switch
    // from writing to reading. A short fwrite records nothing in the object, hence the fallback to
    // errno.
    if (std::fwrite(text.data(), 1, text.size(), text_file.file()) != text.size() || !text_file.flush())
        return fail_write(out_txt, text_file.error() != 0 ? text_file.error() : errno, error);
    std::rewind(text_file.file());
    // The index is mkindex's own, made from the text as it stands in the file.
    // The name goes into the writer's messages quoted already.
    std::string why;
    if (!mk_writeindex(text_file.file(), help_quote(out_txt), index_file.file(), &why)) {
        *error = "cannot index " + help_quoted(out_txt) + ": " + why;
        return false;
    }
    // If this fails, the index is not renamed either, and the previous pair stays together.
    if (!text_file.commit(out_txt))
        return fail_write(out_txt, text_file.error(), error);
    if (!index_file.commit(index_name))
        return fail_write(index_name, index_file.error(), error);
    return true;
}

} // namespace

bool info_convert(const std::string& manual, const std::string& out_txt, std::string* error) {
    // No exception leaves the converter: running out of memory is a failure like another.
    try {
        // A throw unwinds through convert, whose temporaries then delete their uncommitted files.
        return convert(manual, out_txt, error);
    } catch (const std::exception& e) {
        *error = std::string("cannot convert ") + help_quoted(manual) + ": " + e.what();
        return false;
    }
}
