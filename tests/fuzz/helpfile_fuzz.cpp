/*
 * Turns arbitrary bytes into a help index and a help text, then runs the index lookup and the node
 * reader over them. split() cuts the input, open_memory() presents each part as a stream, and
 * check_node() tests the limits of what was read. A broken limit traps, which the fuzzer sees as a
 * crash.
 */
#include "viewer/helpfile.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Input: two bytes of node number, two bytes giving the index's share, then index and text.
struct fuzz_input {
    std::uint16_t node = 0;
    std::vector<char> index;
    std::vector<char> text;
};

fuzz_input split(const std::uint8_t* data, std::size_t size) {
    fuzz_input in;
    if (size < 4)
        return in;
    in.node = static_cast<std::uint16_t>(data[0] << 8 | data[1]);
    std::size_t rest = size - 4;
    // The remainder runs from 0 to rest inclusive, so either part can be empty. With rest 4 and a
    // share of 7, 7 % 5 puts 2 bytes in each.
    std::size_t cut = rest == 0 ? 0 : (static_cast<std::size_t>(data[2] << 8 | data[3]) % (rest + 1));
    in.index.assign(data + 4, data + 4 + cut);
    in.text.assign(data + 4 + cut, data + size);
    return in;
}

std::FILE* open_memory(std::vector<char>* bytes) {
    // The stream reads the vector's own storage, so the vector must outlive it and stay unchanged.
    static char empty[1];
    return bytes->empty() ? fmemopen(empty, 0, "r") : fmemopen(bytes->data(), bytes->size(), "r");
}

void check(bool holds) {
    if (!holds)
        __builtin_trap();
}

void check_node(const help_node& node) {
    check(node.link_count <= HELP_MAX_LINKS && node.line_count <= HELP_TEXT_ROWS);
    for (int i = 0; i < node.link_count; ++i) {
        const help_link& link = node.links[i];
        // strnlen returns its limit when no NUL is found, so this also proves the label is
        // terminated.
        check(strnlen(link.label, HELP_LINE_BUFFER) < HELP_LINE_BUFFER - 2);
        check(link.row >= 0 && link.row <= node.line_count);
        check((link.row == 0) == (link.column == 0));
        check(link.column >= 0 && link.column < HELP_LINE_BUFFER);
    }
    for (int i = 0; i < node.line_count; ++i)
        check(strnlen(node.lines[i], HELP_LINE_BUFFER) < HELP_LINE_BUFFER - 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_input in = split(data, size);
    std::FILE* index = open_memory(&in.index);
    std::FILE* text = open_memory(&in.text);
    if (index != nullptr && text != nullptr) {
        std::int32_t position = help_findnode(index, in.node);
        check(position >= HELP_BAD_POSITION);
        help_node node;
        help_readnode(text, position, &node);
        check_node(node);
        // Using the node number as an offset reaches the text even when the index lookup finds
        // nothing, and refills a node already used.
        help_readnode(text, static_cast<std::int32_t>(in.node), &node);
        check_node(node);
    }
    if (index != nullptr)
        std::fclose(index);
    if (text != nullptr)
        std::fclose(text);
    return 0;
}
