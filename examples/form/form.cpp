// form: a small order form built with the form helpers, F1 giving help on each question.
#include "dialog/form.h"
#include "platform/cp437.h"
#include "viewer/viewer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

static std::string report; // printed once the terminal is given back

int main() {
    std::atexit([] { std::fputs(report.c_str(), stdout); });
    help_start(FORM_HELP ".txt", FORM_HELP ".idx");
    const char* const sizes[] = {"Small", "Medium", "Large", nullptr};
    char* name = nullptr;
    std::uint8_t cheese = 0;
    std::int16_t size = 0;

    form* f = form_new(" Pizza ");
    form_field(f, "~Name:", 20, "Ada", &name);
    form_check(f, "~Extra cheese", 1, &cheese);
    form_choice(f, "Si~ze:", sizes, 1, &size);
    form_okcancel(f);
    const std::int16_t entry = help_register(form_dialog(f), HELP_BY_QUESTION, 100);
    const std::int16_t result = form_run(f);
    help_unregister(entry, form_dialog(f));
    if (result == FORM_OK) {
        report = "name " + cp437_utf8(name) + "\ncheese " + (cheese ? "yes" : "no") + "\nsize " + sizes[size] + "\n";
    } else {
        report = result == FORM_CANCEL ? "cancelled\n" : "form: no room for the form\n";
    }
    form_free(f);
    return result == FORM_OK || result == FORM_CANCEL ? 0 : 1;
}
