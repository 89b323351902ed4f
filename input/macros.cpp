#include "input/input.h"

std::int16_t db_executemacros(std::uint16_t word, macro_list local) {
    return db_expandmacro(word, global_macros) ? 1 : db_expandmacro(word, local);
}

// Each word goes in front of the one before it, so words[count - 1] ends up first and
// words[0] last, all ahead of what was queued. Words that do not fit are lost.
std::int16_t db_expandmacro(std::uint16_t word, macro_list list) {
    if (!list)
        return 0;
    const macro_rec* const* entry = list;
    while (*entry && (*entry)->trigger != word)
        ++entry;
    if (!*entry)
        return 0;
    if (trace_on)
        db_traceline(15, 0, "%30s %X\n", "expanding macro", unsigned{word});
    for (std::uint16_t i = 0; i < (*entry)->count; ++i)
        db_priority((*entry)->words[i]);
    if (trace_on)
        db_traceline(15, 0, "%30s\n", "macro expansion complete");
    return 1;
}
