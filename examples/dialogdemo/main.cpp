#include "dialogdemo.h"

#include <cstdlib>

int main() {
    // Registered before the terminal is taken, so it runs after the terminal is given back.
    std::atexit(dialogdemo_print_report);
    return dialogdemo_main();
}
