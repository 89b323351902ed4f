#include "viewer/helpfile.h"
#include "viewer/helpindex.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// The writer reports through the program that links it; here a report is only counted.
void mk_fail(const std::string&) {}

namespace {

void check(bool holds) {
    if (!holds)
        __builtin_trap();
}

struct entry {
    unsigned node;
    long position;
};

// Every read the viewer makes of the text, as mkindex must see it: a line (a CR before an LF
// counted as nothing) or the next 254 characters of a longer one. A read that starts with
// "^" and a run of digits worth at most 65535 is a header.
std::vector<entry> headers_in(std::string_view text) {
    std::vector<entry> found;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t start = at;
        std::string read;
        while (read.size() < 254 && at < text.size()) {
            char c = text[at++];
            if (c == '\r' && at < text.size() && text[at] == '\n') {
                c = '\n';
                ++at;
            }
            read.push_back(c);
            if (c == '\n')
                break;
        }
        if (read.size() >= 2 && read[0] == '^' && read[1] >= '0' && read[1] <= '9') {
            std::size_t end = 1;
            while (end < read.size() && read[end] >= '0' && read[end] <= '9')
                ++end;
            unsigned value = 0;
            auto [p, error] = std::from_chars(read.data() + 1, read.data() + end, value);
            if (error == std::errc() && value <= 65535)
                found.push_back({value, static_cast<long>(start)});
        }
    }
    return found;
}

// The index as the lines it holds: "node,position" entries, then the trailer, nothing after.
std::vector<entry> entries_of(std::string_view index) {
    std::vector<entry> found;
    constexpr std::string_view trailer = "end of index\n";
    check(index.size() >= trailer.size() && index.substr(index.size() - trailer.size()) == trailer);
    index.remove_suffix(trailer.size());
    while (!index.empty()) {
        std::size_t end = index.find('\n');
        check(end != std::string_view::npos);
        std::string_view line = index.substr(0, end);
        index.remove_prefix(end + 1);
        std::size_t comma = line.find(',');
        check(comma != std::string_view::npos);
        entry e{};
        auto [p1, e1] = std::from_chars(line.data(), line.data() + comma, e.node);
        auto [p2, e2] = std::from_chars(line.data() + comma + 1, line.data() + line.size(), e.position);
        check(e1 == std::errc() && p1 == line.data() + comma && e2 == std::errc() && p2 == line.data() + line.size());
        found.push_back(e);
    }
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    static char empty[1];
    std::FILE* in = text.empty() ? fmemopen(empty, 0, "r") : fmemopen(text.data(), text.size(), "r");
    char* written = nullptr;
    std::size_t written_size = 0;
    std::FILE* out = open_memstream(&written, &written_size);
    check(in != nullptr && out != nullptr);
    check(mk_writeindex(in, "fuzz.txt", out, nullptr));
    std::fclose(in);
    std::fclose(out);
    std::string index(written, written_size);
    std::free(written);

    std::vector<entry> entries = entries_of(index);
    std::vector<entry> expected = headers_in(text);
    check(entries.size() == expected.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        check(entries[i].node == expected[i].node && entries[i].position == expected[i].position);
        // Each entry leads to a "^" and that number at its position.
        std::string_view at = std::string_view(text).substr(static_cast<std::size_t>(entries[i].position));
        check(at.size() >= 2 && at[0] == '^');
    }

    // The viewer's own reader of the index finds each node at its first entry.
    std::FILE* back = fmemopen(index.data(), index.size(), "r");
    check(back != nullptr);
    // (Each lookup rescans the index: the first 100 entries are enough.)
    for (std::size_t i = 0; i < entries.size() && i < 100; ++i) {
        long first = entries[i].position;
        for (std::size_t j = 0; j < i; ++j)
            if (entries[j].node == entries[i].node) {
                first = entries[j].position;
                break;
            }
        check(help_findnode(back, static_cast<std::uint16_t>(entries[i].node)) == first);
    }
    std::fclose(back);
    return 0;
}
