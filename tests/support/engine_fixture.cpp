/*
 * Creates empty temporary folders, named from prefix, process id and a counter so that test
 * processes running side by side don't share one.
 */
#include "tests/support/engine_fixture.h"

#include <unistd.h>
#include <atomic>

namespace sl::test {

std::filesystem::path makeTempDir(const std::string& prefix) {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // A reused process id could otherwise inherit leftovers.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace sl::test
