#pragma once
// Compiled terminfo entries built in tests, laid out as the terminfo compiler lays them out.

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

inline constexpr std::size_t TI_COLORS = 13;
inline constexpr std::size_t TI_HPA = 8;
inline constexpr std::size_t TI_CUP = 10;
inline constexpr std::size_t TI_SMCUP = 28;
inline constexpr std::size_t TI_RMCUP = 40;
inline constexpr std::size_t TI_REP = 121;
inline constexpr std::size_t TI_BCE = 28; // a boolean

inline const std::string ansi_rep = "%p1%c\x1b[%p2%{1}%-%db";

inline const std::string xterm_cup = "\x1b[%i%p1%d;%p2%dH";

// The capabilities an entry holds, at their places in the arrays of a compiled entry.
struct entry_parts {
    bool wide_numbers = false; // the format with 32-bit numbers
    std::vector<std::int32_t> numbers;
    std::vector<std::pair<std::size_t, std::string>> strings; // index, value ("" cancelled)
    std::size_t string_count = 41;
    std::vector<std::size_t> flags = {}; // booleans set; none: three, the first and the third
};

inline void put16(std::string* out, int value) {
    out->push_back(static_cast<char>(value & 0xFF));
    out->push_back(static_cast<char>((value >> 8) & 0xFF));
}

inline std::string compiled(const entry_parts& e) {
    const std::string names = "test|a terminal for tests";
    std::string bools("\x01\x00\x01", 3);
    if (!e.flags.empty()) {
        bools.assign(*std::max_element(e.flags.begin(), e.flags.end()) + 1, '\0');
        for (const std::size_t flag : e.flags) {
            bools[flag] = '\x01';
        }
    }
    std::vector<int> offsets(e.string_count, -1);
    std::string table;
    for (const auto& [index, value] : e.strings) {
        if (value.empty()) {
            offsets[index] = -2;
            continue;
        }
        offsets[index] = static_cast<int>(table.size());
        table += value + '\0';
    }
    std::string out;
    for (int v :
         {e.wide_numbers ? 01036 : 0432, static_cast<int>(names.size() + 1), static_cast<int>(bools.size()),
          static_cast<int>(e.numbers.size()), static_cast<int>(offsets.size()), static_cast<int>(table.size())}) {
        put16(&out, v);
    }
    out += names + '\0' + bools;
    if (out.size() % 2 != 0) {
        out.push_back('\0');
    }
    for (std::int32_t n : e.numbers) {
        put16(&out, n & 0xFFFF);
        if (e.wide_numbers) {
            put16(&out, (n >> 16) & 0xFFFF);
        }
    }
    for (int offset : offsets) {
        put16(&out, offset);
    }
    return out + table;
}

inline std::vector<std::int32_t> colours(std::int32_t n) {
    std::vector<std::int32_t> numbers(15, -1);
    numbers[TI_COLORS] = n;
    return numbers;
}
