#include "fixtures.h"
#include "viewer/info/info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

// The manuals installed where info_find looks by default: NAME.info or NAME.info.gz (the
// sub-files of a split manual, NAME.info-1, come with their manual).
std::vector<std::string> installed_manuals() {
    std::vector<std::string> found;
    for (const char* folder : {"/usr/share/info", "/usr/local/share/info"}) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && (name.ends_with(".info") || name.ends_with(".info.gz")))
                found.push_back(entry.path().string());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Every installed manual converts, and helpcheck finds nothing to fix in any of them. The
// manuals are shared out among a few threads; each converts and checks its own.
TEST(InfoInstalled, EveryManualConvertsClean) {
    std::vector<std::string> manuals = installed_manuals();
    if (manuals.empty())
        GTEST_SKIP() << "no Info manual is installed in /usr/share/info or /usr/local/share/info";
    temp_dir dir;
    std::vector<std::string> failures(manuals.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < manuals.size();) {
            std::string base = "m" + std::to_string(i);
            std::string error;
            if (!info_convert(manuals[i], dir.path(base + ".txt"), &error)) {
                failures[i] = error;
                continue;
            }
            run_result check = helpcheck(dir, base);
            if (check.status != 0)
                failures[i] = "helpcheck status " + std::to_string(check.status) + "\n" + check.out.substr(0, 2000);
        }
    };
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1U, 6U);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back(work);
    for (std::thread& t : pool)
        t.join();
    for (std::size_t i = 0; i < manuals.size(); ++i)
        EXPECT_EQ(failures[i], "") << manuals[i];
}

} // namespace
