#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/presentation.h"
#include "app/progress_log.h"
#include "app/run_options.h"
#include "platform/app/app_services.h"
#include "platform/app/build_folders.h"
#include "platform/content/bundle_packer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/harness/play.h"
#include "platform/harness/play_script.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene/content_check.h"
#include "platform/scene/scene_manager.h"

namespace sl::app {
namespace {

const char* kUsage =
    "usage: squishlab [options]\n"
    "  --headless            run without a window (scripted runs, tests)\n"
    "  --frames N            stop after N frames\n"
    "  --seconds S           stop after S seconds of game time\n"
    "  --scene NAME          start in scene NAME instead of build index 0\n"
    "  --data-dir DIR        persistent data folder (preferences, downloads)\n"
    "  --content-dir DIR     folder holding scenes/, resources/ and config/\n"
    "  --settings FILE       settings file (default: CONTENT/config/settings.yaml)\n"
    "  --set KEY=VALUE       override one setting, e.g. network.reachable=false\n"
    "  --seed N              seed of the random source\n"
    "  --check               load every scene and resource, print every error\n"
    "  --pack-bundle OUT FILES...  pack resource files into the asset bundle OUT\n"
    "  --script FILE         play a play-through script (docs/harness.md), then stop;\n"
    "                        exits 1 with FILE:LINE when a step fails. Without\n"
    "                        --data-dir it runs on a fresh, temporary data folder\n"
    "  --screenshot FILE     write a PNG of the screen (repeatable, docs/rendering.md);\n"
    "  --at S                ... at S seconds of game time (default 0); offscreen\n"
    "                        without a display, and the run stops after the last one\n"
    "  --strip FILE          also join the screenshots side by side into FILE\n"
    "  --window WxH          the game's screen size (default 720x1280)\n";

std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "squishlab";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "squishlab";
    }
    return std::filesystem::temp_directory_path() / "squishlab";
}

bool parseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && !text.empty();
}

}  // namespace

std::optional<RunOptions> parseArguments(int argc, char** argv, std::string& error) {
    RunOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        double n = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--pack-bundle") {
            if (!value(o.packBundleOut))
                return std::nullopt;
            while (i + 1 < argc)
                o.packBundleFiles.emplace_back(argv[++i]);
        } else if (a == "--frames") {
            if (!value(v))
                return std::nullopt;
            if (!parseNumber(v, n) || n < 0) {
                error = "--frames takes a whole number, got " + v;
                return std::nullopt;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--seconds") {
            if (!value(v))
                return std::nullopt;
            if (!parseNumber(v, n) || n < 0) {
                error = "--seconds takes a number, got " + v;
                return std::nullopt;
            }
            o.seconds = n;
        } else if (a == "--seed") {
            if (!value(v))
                return std::nullopt;
            if (!parseNumber(v, n) || n < 0) {
                error = "--seed takes a whole number, got " + v;
                return std::nullopt;
            }
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--scene") {
            if (!value(o.scene))
                return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir))
                return std::nullopt;
        } else if (a == "--content-dir") {
            if (!value(o.contentDir))
                return std::nullopt;
        } else if (a == "--settings") {
            if (!value(o.settingsFile))
                return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(v))
                return std::nullopt;
            o.screenshots.push_back({v, 0.0});
        } else if (a == "--at") {
            if (!value(v))
                return std::nullopt;
            if (o.screenshots.empty()) {
                error = "--at follows the --screenshot it times";
                return std::nullopt;
            }
            if (!parseNumber(v, n) || n < 0) {
                error = "--at takes seconds, got " + v;
                return std::nullopt;
            }
            o.screenshots.back().atSeconds = n;
        } else if (a == "--strip") {
            if (!value(o.stripFile))
                return std::nullopt;
        } else if (a == "--window") {
            if (!value(v))
                return std::nullopt;
            if (!parseWindowSize(v, o.windowWidth, o.windowHeight)) {
                error = "--window takes WIDTHxHEIGHT, e.g. 720x1280, got " + v;
                return std::nullopt;
            }
            o.windowSizeGiven = true;
        } else if (a == "--script") {
            if (!value(o.script))
                return std::nullopt;
        } else if (a == "--set") {
            if (!value(v))
                return std::nullopt;
            size_t eq = v.find('=');
            if (eq == std::string::npos || eq == 0) {
                error = "--set takes KEY=VALUE, got " + v;
                return std::nullopt;
            }
            o.settingOverrides.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else {
            error = "unknown argument " + a;
            return std::nullopt;
        }
    }
    return o;
}

int run(int argc, char** argv) {
    std::string error;
    std::optional<RunOptions> parsed = parseArguments(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "squishlab: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    RunOptions& o = *parsed;
    if (o.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!o.packBundleOut.empty()) {
        std::vector<std::filesystem::path> files(o.packBundleFiles.begin(),
                                                 o.packBundleFiles.end());
        return packBundle(o.packBundleOut, files, std::cout, std::cerr);
    }

    EngineOptions options;
    options.contentDir = o.contentDir.empty() ? sl::sourceDir()
                                              : std::filesystem::path(o.contentDir);
    options.seed = o.seed;
    std::filesystem::path settingsFile = o.settingsFile.empty()
                                             ? options.contentDir / "config" / "settings.yaml"
                                             : std::filesystem::path(o.settingsFile);
    if (std::filesystem::exists(settingsFile) || !o.settingsFile.empty()) {
        options.settings.loadFile(settingsFile);
    }
    for (auto& [k, v] : o.settingOverrides)
        options.settings.set(k, v);

    if (o.check) {
        // A check touches no persistent data.
        options.prefs = makeMemoryPreferenceStore();
        Engine engine(std::move(options));
        LoadReport report = checkContent(engine);
        for (const std::string& e : report.errors)
            std::fprintf(stderr, "%s\n", e.c_str());
        std::fprintf(stderr, "%s: %zu error(s)\n", report.ok() ? "check passed" : "check failed",
                     report.errors.size());
        return report.ok() ? 0 : 1;
    }

    // A script run must not touch the player's saved progress. The folder
    // goes after the engine (declared below) has closed it.
    struct RemoveOnExit {
        std::filesystem::path dir;
        ~RemoveOnExit() {
            std::error_code ec;
            if (!dir.empty())
                std::filesystem::remove_all(dir, ec);
        }
    } scriptDataDir;
    if (!o.script.empty() && o.dataDir.empty()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "squishlab-script-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "squishlab: cannot create a data folder for the script\n");
            return 1;
        }
        scriptDataDir.dir = pattern;
        o.dataDir = pattern;
    }
    options.dataDir = o.dataDir.empty() ? defaultDataDir() : std::filesystem::path(o.dataDir);
    options.services = makeDesktopAppServices(options.settings.getBool("network.reachable", false));
    PresentationChoice presentation = choosePresentation(o);
    if (!presentation.problem.empty()) {
        std::fprintf(stderr, "squishlab: %s\n", presentation.problem.c_str());
        return 1;
    }
    if (o.windowSizeGiven) {
        options.settings.set("screen.width", std::to_string(o.windowWidth));
        options.settings.set("screen.height", std::to_string(o.windowHeight));
    }
    if (!o.headless && o.script.empty() && presentation.mode == Presentation::Headless) {
        std::fprintf(stderr,
                     "squishlab: this build has no window yet; running headless "
                     "(pass --headless to say so, --seconds S to choose how long)\n");
        if (!o.frames && !o.seconds)
            o.seconds = 10;
    }
    Engine engine(std::move(options));
    std::unique_ptr<render::Desktop> desktop;
    if (presentation.mode != Presentation::Headless) {
        desktop = openPresentation(engine, o, presentation.mode);
        if (!desktop)
            return 1;
    }
    SceneManager& scenes = engine.scenes();
    if (!scenes.loadBuildList() || scenes.sceneCount() == 0) {
        std::fprintf(stderr, "squishlab: no scenes to run\n");
        return 1;
    }
    std::string first = o.scene.empty() ? scenes.nameAt(0) : o.scene;
    if (!scenes.loadNow(first))
        return 1;

    if (!o.script.empty()) {
        int status = 0;
        {
            Play play(engine);
            if (std::optional<ScriptFailure> failure = runPlayScript(play, o.script)) {
                std::fprintf(stderr, "%s\n", failure->describe().c_str());
                status = 1;
            } else {
                log::info("Script " + o.script + " passed in scene \"" + scenes.activeName() +
                          "\" after " + std::to_string(engine.time().frameCount) + " frames");
            }
        }
        return status;
    }

    long frameLimit = -1;
    if (o.frames)
        frameLimit = *o.frames;
    if (o.seconds) {
        long f = static_cast<long>(*o.seconds / engine.fixedStep() + 0.5);
        frameLimit = frameLimit < 0 ? f : std::min(frameLimit, f);
    }
    if (desktop)
        return runPresented(engine, *desktop, o, frameLimit);
    ProgressLog progress;
    for (long f = 0; (frameLimit < 0 || f < frameLimit) && !engine.hasQuit(); ++f) {
        engine.step();
        progress.afterFrame(engine);
    }
    log::info("Stopped after " + std::to_string(engine.time().frameCount) + " frames in scene \"" +
              scenes.activeName() + "\"");
    return 0;
}

}  // namespace sl::app
