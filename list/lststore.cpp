/*
 * Keeps one copy of a list's current item and marks behind a pointer that the caller holds. A null
 * pointer means nothing is stored: storing fills it only then, while restoring and freeing do
 * nothing then and otherwise leave it null, so repeating either is harmless. Restoring changes the
 * record only and redraws nothing.
 */
#include "list/list.h"
#include "screen/screen.h"

#include <algorithm>

namespace {

void free_copy(list_insurance** insurance) {
    // The marks go first, because their address is held in the record freed next.
    if ((*insurance)->selections != nullptr) {
        wn_free((*insurance)->selections);
    }
    wn_free(*insurance);
    *insurance = nullptr;
}

} // namespace

// The first STORE wins until the copy is given back or freed. A copy that cannot be
// allocated whole is not stored.
std::int16_t lst_storeanswers(list_rec* list, list_insurance** insurance) {
    if (*insurance != nullptr) {
        return 0;
    }
    auto* copy = static_cast<list_insurance*>(wn_malloc(sizeof(list_insurance)));
    if (copy == nullptr) {
        return 0;
    }
    *copy = list_insurance{.selected = list->selected};
    if (list->numopts > 0 && list->selections != nullptr) {
        const auto n = static_cast<std::uint16_t>(list->numopts);
        copy->selections = static_cast<std::uint8_t*>(wn_malloc(n));
        if (copy->selections == nullptr) {
            wn_free(copy);
            return 0;
        }
        std::copy(list->selections, list->selections + n, copy->selections);
        copy->count = list->numopts;
    }
    *insurance = copy;
    return 0;
}

std::int16_t lst_restoreanswers(list_rec* list, list_insurance** insurance) {
    if (*insurance == nullptr) {
        return 0;
    }
    list->selected = (*insurance)->selected;
    if ((*insurance)->selections != nullptr && list->selections != nullptr) {
        // With 5 stored marks and 3 options now, 3 are copied; with 8 options, 5 are copied and
        // the rest keep their present marks.
        const std::int16_t n = std::min((*insurance)->count, list->numopts);
        std::copy((*insurance)->selections, (*insurance)->selections + n, list->selections);
    }
    free_copy(insurance);
    return 0;
}

std::int16_t lst_freestorage(list_insurance** insurance) {
    if (*insurance != nullptr) {
        free_copy(insurance);
    }
    return 0;
}
