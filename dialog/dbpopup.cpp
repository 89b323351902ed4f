/*
 * Prepares what a pop-up list needs before it is shown: a window that is reused while it exists,
 * and key and mark arrays that are replaced at each call.
 */
#include "dialog/dbparts.h"
#include "list/list.h"
#include "window/window.h"

bool db_popupwindow(std::uint16_t* handle, std::uint8_t* tile, std::uint16_t shading, const char* major,
                    const char* minor, const std::uint8_t* boxchars) {
    if (wn_window(*handle) != nullptr) {
        return true;
    }
    const std::int16_t h = wn_createw(1, 1, 1, 1, 1, 1, 1, 1, 0, shading, major, minor);
    // Tested before the handle is stored, so a failure leaves *handle and *tile as they were.
    if (h < 0) {
        return false;
    }
    *handle = static_cast<std::uint16_t>(h);
    *tile = 0;
    if (boxchars != nullptr) {
        wn_chgbord(*handle, boxchars);
    }
    return true;
}

bool db_popuparrays(list_rec* list, std::uint16_t (*key_of)(const char* option)) {
    db_free(const_cast<std::uint16_t*>(list->keybind));
    db_free(list->selections);
    // Cleared before anything can fail: a list kept after a failure would otherwise have its old
    // blocks freed again next time.
    list->keybind = nullptr;
    list->selections = nullptr;
    const std::int16_t n = lst_numopts(list);
    if (n < 1) {
        return true;
    }
    auto* keys = static_cast<std::uint16_t*>(wn_malloc(static_cast<std::uint16_t>(n * sizeof(std::uint16_t))));
    auto* marks = keys == nullptr ? nullptr : static_cast<std::uint8_t*>(wn_malloc(static_cast<std::uint16_t>(n)));
    // Null marks cover both failures, since they are not requested without keys.
    if (marks == nullptr) {
        db_free(keys);
        return false;
    }
    for (std::int16_t i = 0; i < n; ++i) {
        keys[i] = key_of(list->options[i]);
        marks[i] = 0;
    }
    list->keybind = keys;
    list->selections = marks;
    return true;
}
