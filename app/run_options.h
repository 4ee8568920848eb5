// Command line of the squishlab executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/desktop.h"

namespace sl::app {

struct RunOptions {
    bool headless = false;
    bool check = false;
    bool listClasses = false;
    bool stats = false;  // --stats: frame times at exit (platform/core/frame_stats.h)  // --list-classes: data name -> file of each class
    std::optional<int> frames;
    std::optional<double> seconds;
    std::string scene;  // empty: build index 0
    std::string dataDir;
    std::string contentDir;
    std::string settingsFile;
    std::string recordAudio;  // --record-audio FILE
    std::string script;  // play-through script to run (platform/harness/play_script.h)
    std::optional<double> monkeySeconds;  // --monkey S: the random player (harness/monkey.h)
    std::string replayFile;               // --replay FILE: where its finding's replay goes
    std::vector<std::string> allowedErrors;  // --allow-error TEXT: known, not findings
    std::vector<std::pair<std::string, std::string>> settingOverrides;
    uint64_t seed = 1;
    std::optional<float> step;  // --step: the fixed frame step in seconds
    bool help = false;
    // --pack-bundle OUT FILES...: pack resource files into an asset bundle.
    std::string packBundleOut;
    std::vector<std::string> packBundleFiles;
    // --screenshot FILE --at S (repeatable) and --window WxH (app/presentation.h).
    std::vector<render::ScreenshotRequest> screenshots;
    std::string stripFile;  // --strip FILE: the screenshots side by side
    int windowWidth = 720;
    int windowHeight = 1280;
    bool windowSizeGiven = false;
};

// "1/30" or "0.02": a frame step, positive and at most 1/3 s; nullopt when
// the text is none.
std::optional<float> parseFrameStep(const std::string& text);

// Parses argv; on a bad argument returns nullopt with the reason in error.
std::optional<RunOptions> parseArguments(int argc, char** argv, std::string& error);
int run(int argc, char** argv);

}  // namespace sl::app
