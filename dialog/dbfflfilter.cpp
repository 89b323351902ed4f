#include "dialog/dbparts.h"
#include "dialog/dialog.h"
#include "screen/screen.h"

namespace {

std::uint8_t upper(std::uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 'a' + 'A') : c; }

// Whether the choice begins with the text, letters in either case.
bool begins_with(const char* choice, const char* text) {
    for (; *text != '\0'; ++choice, ++text) {
        if (*choice == '\0' || upper(static_cast<std::uint8_t>(*choice)) != upper(static_cast<std::uint8_t>(*text))) {
            return false;
        }
    }
    return true;
}

} // namespace

// "k" keeps Kiwi and kumquat of Kiwi, kumquat, Lime, with their availability bytes; an
// empty text keeps every choice. Choices without availability bytes keep none (*avail
// stays null). Null when memory ran out; *avail is then as it was.
const char** db_fflfilter(const char* const* choices, std::uint8_t** avail, const char* text) {
    const int n = db_choicecount(choices);
    const char* prefix = text != nullptr ? text : "";
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        kept += begins_with(choices[i], prefix) ? 1 : 0;
    }
    auto* result = static_cast<const char**>(wn_malloc(static_cast<std::uint16_t>((kept + 1) * sizeof(char*))));
    std::uint8_t* bytes = nullptr;
    if (result != nullptr && *avail != nullptr) {
        bytes = static_cast<std::uint8_t*>(wn_malloc(static_cast<std::uint16_t>(kept)));
        if (bytes == nullptr) {
            wn_free(result);
            return nullptr;
        }
    }
    if (result == nullptr) {
        return nullptr;
    }
    int k = 0;
    for (int i = 0; i < n; ++i) {
        if (begins_with(choices[i], prefix)) {
            if (bytes != nullptr) {
                bytes[k] = (*avail)[i];
            }
            result[k++] = choices[i];
        }
    }
    result[k] = nullptr;
    if (bytes != nullptr) {
        *avail = bytes;
    }
    return result;
}
