#include "dialog/dialog.h"
#include "input/input.h"
#include "viewer/viewer.h"

help_entry help_registry[HELP_REGISTRY_SIZE];
std::uint16_t help_count = 0;

namespace {

// A null object is never an entry's: the line editor asks with null, and must not find
// the entry of a list that was registered before it was made.
int find_entry(const void* object) {
    if (object == nullptr) {
        return -1;
    }
    for (int i = 0; i < help_count; ++i) {
        if (help_registry[i].object == object) {
            return i;
        }
    }
    return -1;
}

// EXECUTE then the double word naming help_hook, stored last-handled first.
const std::uint16_t help_words[] = {HELP_HOOK_SLOT, FN_SEGMENT, EXECUTE};
const macro_rec help_macro = {HELP_KEY, 3, help_words};
const macro_rec* const help_macros[] = {&help_macro, nullptr};

// The node the help key opens for an entry, or -1 when its kind opens none.
long node_of(const help_entry& e) {
    switch (e.kind) {
    case HELP_FIXED: return e.node;
    case HELP_BY_QUESTION: return e.node + static_cast<const dialog_box*>(e.object)->id_select;
    case HELP_BY_ITEM: return e.node + static_cast<const list_rec*>(e.object)->selected;
    default: return -1;
    }
}

} // namespace

std::int16_t help_register(const void* object, std::uint8_t kind, std::uint16_t node) {
    if (object == nullptr && (kind == HELP_BY_QUESTION || kind == HELP_BY_ITEM)) {
        return HELP_NO_OBJECT; // the node is read from the object, so there must be one
    }
    if (help_count == HELP_REGISTRY_SIZE) {
        return HELP_REGISTRY_FULL;
    }
    int found = find_entry(object);
    if (found >= 0) {
        help_registry[found].kind = kind;
        help_registry[found].node = node;
        return HELP_REREGISTERED;
    }
    help_registry[help_count] = {object, kind, node};
    return static_cast<std::int16_t>(help_count++);
}

void help_unregister(std::int16_t index, const void* object) {
    if (index >= 0 && index + 1 == help_count && help_registry[index].object == object) {
        --help_count;
    }
}

std::int16_t help_hook(void* object) {
    int found = find_entry(object);
    long node = found < 0 ? long{TOPICS_NODE} : node_of(help_registry[found]);
    if (node >= 0) {
        // The help's own pages press buttons; the dialog that asked for help must not end
        // later with one of their values (Alt-Left on a page ends it with button_value).
        const std::int16_t pressed = button_value;
        help_loop(static_cast<std::uint16_t>(node));
        button_value = pressed;
    }
    return 1;
}

void help_install() {
    db_registerfn(HELP_HOOK_SLOT, help_hook);
    global_macros = help_macros;
}
