// Command line of the squishlab executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sl::app {

struct RunOptions {
    bool headless = false;
    bool check = false;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::string scene;  // empty: build index 0
    std::string dataDir;
    std::string contentDir;
    std::string settingsFile;
    std::vector<std::pair<std::string, std::string>> settingOverrides;
    uint64_t seed = 1;
    bool help = false;
};

// Parses argv; on a bad argument returns nullopt with the reason in error.
std::optional<RunOptions> parseArguments(int argc, char** argv, std::string& error);
int run(int argc, char** argv);

}  // namespace sl::app
