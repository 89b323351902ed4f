// Times searches over a help file: `search_measure BASE WORD...` prints, per word, the
// nodes found and the time from the Enter that starts the search to the moment the viewer
// waits again with the list (or the "Not found." box) drawn, the best of five runs; then
// the reader's search alone over the same files, for comparison.

#include "input/input.h"
#include "platform/fake.h"
#include "screen/screen.h"
#include "viewer/helpfile.h"
#include "viewer/viewer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using clock_type = std::chrono::steady_clock;

std::vector<std::function<void()>> steps;
std::size_t next_step = 0;

double ms_since(clock_type::time_point start) {
    return std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
}

// One interactive search on the first page: /, the word, Enter, then Esc out of the list
// or the box and Continue. Returns the milliseconds from Enter to the next wait.
double time_search(const std::string& word, std::string* title) {
    clock_type::time_point start;
    double elapsed = 0;
    steps = {
        [] { fake_push_bytes("/"); },
        [word] { fake_push_bytes(word); },
        [&start] {
            start = clock_type::now();
            fake_push_key(0x1C0D);
        },
        [&] {
            elapsed = ms_since(start);
            *title = fake_row_text(4) + fake_row_text(12);
            fake_push_key(0x011B);
        },
        [] {
            if (fake_row_text(8).find("Search") != std::string::npos) {
                fake_push_key(0x011B); // nothing was found: the box is still open
            } else {
                fake_push_key(0x2E00);
            }
        },
        [] { fake_push_key(0x2E00); },
    };
    next_step = 0;
    help_loop(TOPICS_NODE);
    return elapsed;
}

void count_hit(const help_hit&, void*) {}

double time_reader(const char* text_name, const char* index_name, const std::string& word, std::int32_t* found) {
    std::FILE* text = help_openfile(text_name);
    std::FILE* index = help_openfile(index_name);
    if (text == nullptr || index == nullptr) {
        return -1;
    }
    clock_type::time_point start = clock_type::now();
    *found = help_search(text, index, word.c_str(), count_hit, nullptr);
    double elapsed = ms_since(start);
    std::fclose(text);
    std::fclose(index);
    return elapsed;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: search_measure BASE WORD...\n");
        return 2;
    }
    std::string text_name = std::string(argv[1]) + ".txt";
    std::string index_name = std::string(argv[1]) + ".idx";
    fake_reset();
    help_setcolors();
    help_start(text_name.c_str(), index_name.c_str());
    idle_function = [](void*) {
        if (next_step < steps.size()) {
            steps[next_step++]();
        }
    };
    const std::int16_t blocks = alloc_count;
    for (int i = 2; i < argc; ++i) {
        std::string word = argv[i];
        double best = 1e9;
        double best_reader = 1e9;
        std::string title;
        std::int32_t found = 0;
        for (int run = 0; run < 5; ++run) {
            best = std::min(best, time_search(word, &title));
            best_reader = std::min(best_reader, time_reader(text_name.c_str(), index_name.c_str(), word, &found));
        }
        std::printf("%-10s %6ld nodes  search to list %7.1f ms  (reader alone %7.1f ms)\n", word.c_str(),
                    static_cast<long>(found), best, best_reader);
    }
    vs_freefieldbuffers();
    vs_freetextbuffer();
    std::printf("blocks left allocated: %d\n", alloc_count - blocks);
    return 0;
}
