// Context help from a program of someone else's: a form registered with a help node of its
// own, F1 pressed in it on the scripted PC. Prints the row of the help page that holds the
// node's text and fails unless the page showed it and the form ran on afterwards.
// Usage: fake_help BASE (the help is BASE.txt with its index BASE.idx; its node 321 holds
// the line "The help of the form").
#include "dialog/form.h"
#include "input/input.h"
#include "platform/fake.h"
#include "records/keys.h"
#include "viewer/viewer.h"

#include <cstdio>
#include <string>

namespace {

int step = 0;
std::string seen; // the help page's row with the node's text

// Each time the program waits for a key: F1 in the form, then (the help page showing) Alt-C
// to close the help, then Esc to cancel the form.
void next_step(void*) {
    switch (step++) {
    case 0: fake_push_key(KEY_F1); break;
    case 1:
        for (int row = 1; row <= 25; ++row) {
            if (fake_row_text(row).find("The help of the form") != std::string::npos) {
                seen = fake_row_text(row);
            }
        }
        fake_push_key(KEY_ALT_C);
        break;
    case 2: fake_push_key(KEY_ESC); break;
    default: break;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    const std::string text = std::string(argv[1]) + ".txt";
    const std::string index = std::string(argv[1]) + ".idx";
    fake_reset();
    help_start(text.c_str(), index.c_str());
    char* name = nullptr;
    form* f = form_new(" Ask ");
    form_field(f, "~Name:", 10, "Ada", &name);
    form_okcancel(f);
    const std::int16_t entry = help_register(form_dialog(f), HELP_FIXED, 321);
    idle_function = next_step;
    const std::int16_t result = form_run(f);
    help_unregister(entry, form_dialog(f));
    form_free(f);
    for (char& c : seen) {
        c = c >= ' ' && c <= '~' ? c : '.'; // frame and blank cells are code page 437 bytes
    }
    std::printf("F1 showed [%s], the form ended with %d\n", seen.c_str(), result);
    return !seen.empty() && result == FORM_CANCEL && step == 3 ? 0 : 1;
}
