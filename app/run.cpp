/*
 * Turns the command line into one run of the program and its exit status. parseArguments fills a
 * RunOptions, and run then works through the modes from the cheapest up: help, class list and
 * bundle packing finish before content is looked for, and the content check before a data folder
 * is chosen. What remains shares one engine and one first scene, then goes to the random player, a
 * script, the presented loop or the plain headless loop. Settings, services and data folder must
 * be final before the options are moved into the engine.
 */
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/content_location.h"
#include "app/presentation.h"
#include "app/progress_log.h"
#include "app/run_options.h"
#include "platform/app/app_services.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_output.h"
#include "platform/app/setting_rules.h"
#include "platform/app/build_folders.h"
#include "platform/content/bundle_packer.h"
#include "platform/core/class_info.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/harness/monkey.h"
#include "platform/harness/play.h"
#include "platform/harness/play_script.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene/content_check.h"
#include "platform/scene/scene_manager.h"

namespace sl::app {
namespace {

// Printed to stdout for --help and to stderr after a bad argument. The text is separate from the
// branches in parseArguments, so a new option has to be added in both places.
const char* kUsage =
    "usage: squishlab [options]\n"
    "  --headless            run without a window (scripted runs, tests)\n"
    "  --frames N            stop after N frames\n"
    "  --seconds S           stop after S seconds of game time\n"
    "  --stats               print frame times (update, physics, tweens, render) at exit\n"
    "  --scene NAME          start in scene NAME instead of build index 0\n"
    "  --data-dir DIR        persistent data folder (preferences, downloads)\n"
    "  --content-dir DIR     folder holding scenes/, resources/ and config/\n"
    "  --settings FILE       settings file (default: CONTENT/config/settings.yaml)\n"
    "  --set KEY=VALUE       override one setting, e.g. network.reachable=false\n"
    "  --seed N              seed of the random source\n"
    "  --step S              fixed frame step in seconds, e.g. 1/30 or 0.01 (at most\n"
    "                        1/3; default 1/60) for --headless, --script, --screenshot\n"
    "  --check               load every scene and resource, print every error\n"
    "  --list-classes        print each component class: data name -> source file\n"
    "  --pack-bundle OUT FILES...  pack resource files into the asset bundle OUT\n"
    "  --script FILE         play a play-through script (docs/harness.md), then stop;\n"
    "                        exits 1 with FILE:LINE when a step fails. Without\n"
    "                        --data-dir it runs on a fresh, temporary data folder\n"
    "  --monkey S            let the random player play S seconds (headless), report\n"
    "                        findings and exit 1 on any, with a replay script\n"
    "  --replay FILE         ... written to FILE (default monkey-seedN.play)\n"
    "  --allow-error TEXT    an error containing TEXT is known, not a finding\n"
    "  --screenshot FILE     write a PNG of the screen (repeatable, docs/rendering.md);\n"
    "  --at S                ... at S seconds of game time (default 0); offscreen\n"
    "                        without a display, and the run stops after the last one\n"
    "  --strip FILE          also join the screenshots side by side into FILE\n"
    "  --window WxH          the game's screen size (default 720x1280)\n"
    "  --record-audio FILE   write what the game plays to a WAV file (runs without a\n"
    "                        window; 44.1 kHz stereo, repeatable sample for sample)\n";

// Follows the XDG convention for user data. A variable that is set but empty counts as unset,
// since it would otherwise give a path relative to the current folder.
std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "squishlab";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "squishlab";
    }
    return std::filesystem::temp_directory_path() / "squishlab";
}

// The whole text has to be a number: "2.5" passes, while "2.5s" and the empty string do not. out
// is written even on failure, so callers must look at the result first.
bool parseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && !text.empty();
}

// Checks every --set against the documented settings before taking any:
// a typo or an impossible value stops the start with what is allowed.
int applyOverrides(const RunOptions& o, const std::filesystem::path& contentDir,
                   Settings& settings) {
    if (o.settingOverrides.empty())
        return 0;
    SettingRules rules;
    std::filesystem::path rulesFile = contentDir / "config" / "settings.allowed.yaml";
    std::string error;
    std::error_code ec;
    // Having no rules file is allowed and leaves the rules as constructed; a file that exists but
    // fails to load stops the start.
    if (std::filesystem::exists(rulesFile, ec) && !rules.loadFile(rulesFile, error)) {
        std::fprintf(stderr, "squishlab: %s\n", error.c_str());
        return 2;
    }
    for (const auto& [key, value] : o.settingOverrides) {
        std::string problem = rules.check(settings, key, value);
        if (!problem.empty()) {
            std::fprintf(stderr, "squishlab: --set %s=%s: %s\n", key.c_str(), value.c_str(),
                         problem.c_str());
            return 2;
        }
    }
    // A second pass, so that one bad override leaves the settings untouched. Overrides are applied
    // in command-line order.
    for (const auto& [key, value] : o.settingOverrides)
        settings.set(key, value);
    return 0;
}

// The play scripts kept with the content (docs, fixtures), read and checked
// line by line without running them; build folders are passed over.
int checkPlayScripts(const std::filesystem::path& contentDir, LoadReport& report) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    // The error_code forms of the constructor and of increment keep an unreadable folder from
    // throwing; an error ends the walk, and the files found so far are still checked.
    for (auto it = fs::recursive_directory_iterator(contentDir, fs::directory_options::none, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (it->is_directory(ec) && (name == "build" || name.starts_with("."))) {
            // Skipping the entry alone would not be enough, because the next increment would still
            // go down into the folder.
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(ec) && it->path().extension() == ".play")
            files.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the errors come out in the same order from one
    // run to the next.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        if (std::optional<ScriptFailure> failure = checkPlayScript(f))
            report.errors.push_back(failure->describe());
    }
    // The number of scripts found, not the number that passed; failures reach the caller only
    // through report.
    return static_cast<int>(files.size());
}

// --record-audio: the recording output replaces the silent one for the run,
// and the file is written when the run ends.
class AudioRecording {
public:
    // Without a file name or an audio system the object stays inert, and save just hands back the
    // status it was given. That lets run create one unconditionally.
    AudioRecording(Engine& engine, std::string file) : file_(std::move(file)) {
        AudioSystem* audio = engine.system<AudioSystem>();
        if (file_.empty() || !audio)
            return;
        auto output = std::make_unique<RecordingAudioOutput>();
        // The audio system takes ownership in the next step, so this plain pointer is valid only
        // while that system keeps the output. save has to be called while the engine is still
        // alive.
        output_ = output.get();
        audio->setOutput(std::move(output));
    }
    int save(int status) const {
        if (!output_)
            return status;
        std::string error;
        if (!output_->writeWav(file_, error)) {
            std::fprintf(stderr, "squishlab: %s\n", error.c_str());
            // A failed write turns success into 1 but does not hide an earlier failure status.
            return status ? status : 1;
        }
        // The samples of the two channels are stored together, so 88200 values make 44100 sample
        // frames, one second at 44.1 kHz.
        log::info("Recorded " + std::to_string(output_->stereo().size() / 2) +
                  " sample frames of sound to " + file_);
        return status;
    }

private:
    std::string file_;
    RecordingAudioOutput* output_ = nullptr;
};

// The random player on the game just started; the replay's instructions
// repeat the options that start the same game.
int runMonkeyInApp(Engine& engine, const RunOptions& o) {
    MonkeyOptions monkey;
    monkey.seconds = *o.monkeySeconds;
    monkey.seed = o.seed;
    monkey.allowedErrors = o.allowedErrors;
    // With seed 7 and no --replay the file is monkey-seed7.play, so runs with different seeds do
    // not overwrite each other's replay.
    monkey.replayFile = o.replayFile.empty() ? "monkey-seed" + std::to_string(o.seed) + ".play"
                                             : o.replayFile;
    // The pairs refer to the strings in o rather than copying them. Options left empty are
    // omitted, and values are quoted because paths may contain spaces, giving for example
    // --content-dir "my game" --scene "Menu".
    for (const auto& [flag, v] : {std::pair<const char*, const std::string&>{"--content-dir", o.contentDir},
                                  {"--settings", o.settingsFile},
                                  {"--scene", o.scene}}) {
        if (!v.empty())
            monkey.launchArguments += std::string(monkey.launchArguments.empty() ? "" : " ") +
                                      flag + " \"" + v + "\"";
    }
    for (const auto& [key, v] : o.settingOverrides)
        monkey.launchArguments += (monkey.launchArguments.empty() ? "--set " : " --set ") + key +
                                  "=" + v;
    Play play(engine);
    MonkeyResult result = runMonkey(play, monkey, std::cout);
    std::cout.flush();
    // Any finding makes the status 1, so a calling script can tell without reading the report.
    return result.finding ? 1 : 0;
}

}  // namespace

// Accepts a plain number or one fraction: "0.02" gives 0.02 and "1/50" the same. "1/2/3" fails
// because what follows the first slash, "2/3", is not a number, and a zero divisor is refused
// before the division.
std::optional<float> parseFrameStep(const std::string& text) {
    double value = 0;
    size_t slash = text.find('/');
    if (slash == std::string::npos) {
        if (!parseNumber(text, value))
            return std::nullopt;
    } else {
        double top = 0, bottom = 0;
        if (!parseNumber(text.substr(0, slash), top) ||
            !parseNumber(text.substr(slash + 1), bottom) || bottom == 0)
            return std::nullopt;
        value = top / bottom;
    }
    // Written as !(value > 0) so that NaN is refused as well, since comparisons with NaN are
    // false. The 1e-9 is slack for rounding right at the upper limit of 1/3.
    if (!(value > 0) || value > 1.0 / 3.0 + 1e-9)
        return std::nullopt;
    return static_cast<float>(value);
}

// Reads the arguments from left to right and stops at the first bad one, with error set. Repeating
// a single-valued option keeps the last value, while screenshots, overrides and allowed errors add
// up. Conflicts between options are not judged here but later, in run and choosePresentation.
std::optional<RunOptions> parseArguments(int argc, char** argv, std::string& error) {
    RunOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument whatever it looks like, so "--scene --stats" makes "--stats" the
        // scene name. It moves the loop's own index on, which keeps the value from being read as
        // an option afterwards.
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
        if (a == "--stats") {
            o.stats = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--list-classes") {
            o.listClasses = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--pack-bundle") {
            if (!value(o.packBundleOut))
                return std::nullopt;
            // Takes everything left on the command line as files, so other options have to come
            // before --pack-bundle.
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
        } else if (a == "--step") {
            if (!value(v))
                return std::nullopt;
            // parseFrameStep's empty result doubles as the error signal; o.step is otherwise empty
            // only when --step was not given, and then the engine keeps its default.
            o.step = parseFrameStep(v);
            if (!o.step) {
                error =
                    "--step takes seconds per frame, above 0 and at most 1/3 (e.g. 1/30 or "
                    "0.02), got " +
                    v;
                return std::nullopt;
            }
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
            // Due at 0 s unless an --at follows.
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
            // Times only the latest screenshot: in "--screenshot a.png --screenshot b.png --at 2",
            // a.png is due at 0 s and b.png at 2 s.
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
            // Remembered separately because the width and height have defaults; run overrides the
            // screen settings only when a size was really asked for.
            o.windowSizeGiven = true;
        } else if (a == "--record-audio") {
            if (!value(o.recordAudio))
                return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script))
                return std::nullopt;
        } else if (a == "--monkey") {
            if (!value(v))
                return std::nullopt;
            // Zero is refused here, though --seconds accepts it: a random player with no time to
            // play would have nothing to report.
            if (!parseNumber(v, n) || n <= 0) {
                error = "--monkey takes seconds of play, got " + v;
                return std::nullopt;
            }
            o.monkeySeconds = n;
        } else if (a == "--allow-error") {
            if (!value(v))
                return std::nullopt;
            o.allowedErrors.push_back(v);
        } else if (a == "--replay") {
            if (!value(o.replayFile))
                return std::nullopt;
        } else if (a == "--set") {
            if (!value(v))
                return std::nullopt;
            // Splits at the first equals sign, so "a=b=c" sets a to "b=c". An empty value is
            // accepted, an empty key is not.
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

// Returns 0 for success, 1 when the run or a check failed, and 2 mostly for a command line or
// setup that cannot be used. The order of the local objects below matters, because they are
// destroyed in reverse on each of the many returns.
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
    const ClassRegistry& classes = ClassRegistry::instance();
    // Printed before the clash test, so the list is there to help find a clash. Together with
    // --check the run goes on to the check instead of stopping after the list.
    if (o.listClasses) {
        for (const ClassInfo* info : classes.byName())
            std::printf("%s -> %s\n", info->name.c_str(), info->file.c_str());
    }
    if (!classes.clashes().empty()) {
        for (const std::string& clash : classes.clashes())
            std::fprintf(stderr, "squishlab: %s\n", clash.c_str());
        return 1;
    }
    if (o.listClasses && !o.check)
        return 0;
    // Packing works only on the files named, so it comes before the search for content and runs
    // without any.
    if (!o.packBundleOut.empty()) {
        std::vector<std::filesystem::path> files(o.packBundleFiles.begin(),
                                                 o.packBundleFiles.end());
        return packBundle(o.packBundleOut, files, std::cout, std::cerr);
    }

    EngineOptions options;
    std::string contentProblem;
    std::optional<std::filesystem::path> content = locateContent(o.contentDir, contentProblem);
    if (!content) {
        std::fprintf(stderr, "squishlab: %s\n", contentProblem.c_str());
        return 2;
    }
    options.contentDir = *content;
    options.seed = o.seed;
    if (o.step)
        options.fixedStep = *o.step;
    std::filesystem::path settingsFile = o.settingsFile.empty()
                                             ? options.contentDir / "config" / "settings.yaml"
                                             : std::filesystem::path(o.settingsFile);
    // The default file may be missing without complaint; one named with --settings goes to
    // loadFile even when it does not exist.
    if (std::filesystem::exists(settingsFile) || !o.settingsFile.empty()) {
        options.settings.loadFile(settingsFile);
    }
    // Comes after the file is loaded, so --set wins over what the file says.
    if (int status = applyOverrides(o, options.contentDir, options.settings))
        return status;

    if (o.check) {
        // A check touches no persistent data.
        options.prefs = makeMemoryPreferenceStore();
        Engine engine(std::move(options));
        ContentCounts counts;
        LoadReport report = checkContent(engine, &counts);
        // Adds its failures to the same report, so it has to run before the errors are printed and
        // the verdict is taken.
        const int scripts = checkPlayScripts(engine.contentDir(), report);
        for (const std::string& e : report.errors)
            std::fprintf(stderr, "%s\n", e.c_str());
        // Finding no scene at all fails the check; otherwise a wrong or empty content folder would
        // pass with zero errors.
        const bool passed = report.ok() && counts.scenes > 0;
        std::fprintf(stderr,
                     "%s: %d scene(s), %d resource(s), %d play script(s) in %s; %zu error(s)%s\n",
                     passed ? "check passed" : "check failed", counts.scenes, counts.resources,
                     scripts, engine.contentDir().c_str(), report.errors.size(),
                     counts.scenes == 0 ? "; no scene was found to check" : "");
        return passed ? 0 : 1;
    }

    // A script run must not touch the player's saved progress. The folder
    // goes after the engine (declared below) has closed it.
    struct RemoveOnExit {
        std::filesystem::path dir;
        ~RemoveOnExit() {
            std::error_code ec;
            // dir is set only for a folder created below, so one the user names with --data-dir is
            // left in place. The error_code keeps the destructor from throwing.
            if (!dir.empty())
                std::filesystem::remove_all(dir, ec);
        }
    } scriptDataDir;
    if (o.monkeySeconds && !o.script.empty()) {
        std::fprintf(stderr, "squishlab: --monkey and --script do not go together\n");
        return 2;
    }
    // A run without a person at the controls: a script or the random player.
    const bool playsAlone = !o.script.empty() || o.monkeySeconds;
    if (playsAlone && o.dataDir.empty()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "squishlab-script-XXXXXX").string();
        // mkdtemp creates the folder and writes its final name over the X characters in pattern,
        // so it needs a writable buffer and pattern is the real path afterwards.
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "squishlab: cannot create a data folder for the script\n");
            return 1;
        }
        scriptDataDir.dir = pattern;
        o.dataDir = pattern;
    }
    options.dataDir = o.dataDir.empty() ? defaultDataDir() : std::filesystem::path(o.dataDir);
    options.services = makeDesktopAppServices(options.settings.getBool("network.reachable", false));
    if (o.monkeySeconds) {
        // Thousands of random taps must not open a browser page each.
        auto services = std::make_unique<RecordingAppServices>();
        // The same setting as for the desktop services, so the game sees the same network state
        // under the random player.
        services->reachable = options.settings.getBool("network.reachable", false);
        options.services = std::move(services);
        // Has to be set before choosePresentation reads it, or the random player could end up in a
        // window.
        o.headless = true;
    }
    PresentationChoice presentation = choosePresentation(o);
    if (!presentation.problem.empty()) {
        std::fprintf(stderr, "squishlab: %s\n", presentation.problem.c_str());
        return 1;
    }
    // The desktop takes its size from the run options, while the game reads these settings;
    // setting both keeps them in agreement. It must happen before options is moved into the
    // engine.
    if (o.windowSizeGiven) {
        options.settings.set("screen.width", std::to_string(o.windowWidth));
        options.settings.set("screen.height", std::to_string(o.windowHeight));
    }
    // Headless without being asked for, and with no problem reported, means the backend has no way
    // to open a window.
    if (!o.headless && o.script.empty() && presentation.mode == Presentation::Headless) {
        std::fprintf(stderr,
                     "squishlab: this build has no window yet; running headless "
                     "(pass --headless to say so, --seconds S to choose how long)\n");
        // Nobody can close a run without a window, so it gets an end: 10 s, or 600 frames at a
        // step of 1/60.
        if (!o.frames && !o.seconds)
            o.seconds = 10;
    }
    // A window run uses the audio output for playing, and the recording would take its place.
    if (!o.recordAudio.empty() && presentation.mode == Presentation::Window) {
        std::fprintf(stderr, "squishlab: --record-audio records runs without a window "
                             "(add --headless)\n");
        return 2;
    }
    // Declared after scriptDataDir and therefore destroyed before it, so the temporary folder is
    // still there while the engine shuts down.
    Engine engine(std::move(options));
    // Printed however the run below ends, before the engine goes.
    struct PrintStatsAtExit {
        FrameStats* stats;
        ~PrintStatsAtExit() {
            if (stats)
                std::fputs(stats->report().c_str(), stdout);
        }
    };
    // Declared before printStats so that it still exists when that object's destructor prints the
    // report.
    FrameStats frameStats;
    PrintStatsAtExit printStats{o.stats ? &frameStats : nullptr};
    if (o.stats)
        engine.setFrameStats(&frameStats);
    // Declared after the engine it was opened on, so it is destroyed first.
    std::unique_ptr<render::Desktop> desktop;
    if (presentation.mode != Presentation::Headless) {
        desktop = openPresentation(engine, o, presentation.mode);
        if (!desktop)
            return 1;
    }
    // Set up before the first scene loads, so that sounds played at its start are in the recording
    // too.
    AudioRecording recording(engine, o.recordAudio);
    SceneManager& scenes = engine.scenes();
    if (!scenes.loadBuildList() || scenes.sceneCount() == 0) {
        std::fprintf(stderr, "squishlab: no scenes to run\n");
        return 1;
    }
    // Index 0 exists here because an empty build list has already ended the run.
    std::string first = o.scene.empty() ? scenes.nameAt(0) : o.scene;
    if (!scenes.loadNow(first))
        return 1;

    if (o.monkeySeconds)
        return runMonkeyInApp(engine, o);
    if (!o.script.empty()) {
        int status = 0;
        {
            // The inner block ends the Play object before the recording is saved.
            Play play(engine);
            if (std::optional<ScriptFailure> failure = runPlayScript(play, o.script)) {
                std::fprintf(stderr, "%s\n", failure->describe().c_str());
                status = 1;
            } else if (int errors = scenes.loadErrors()) {
                std::fprintf(stderr,
                             "squishlab: script %s: the scenes it loaded reported %d error(s) "
                             "(logged above)\n",
                             o.script.c_str(), errors);
                status = 1;
            } else {
                log::info("Script " + o.script + " passed in scene \"" + scenes.activeName() +
                          "\" after " + std::to_string(engine.time().frameCount) + " frames");
            }
        }
        return recording.save(status);
    }

    // -1 stands for no limit, which leaves the run going until the game quits or the presented
    // loop finds its own reason to stop.
    long frameLimit = -1;
    if (o.frames)
        frameLimit = *o.frames;
    if (o.seconds) {
        // Adding 0.5 rounds to the nearest frame. 10 s divided by a step of 1/60 can come out just
        // under 600, and the cast alone would then cut it to 599.
        long f = static_cast<long>(*o.seconds / engine.fixedStep() + 0.5);
        // With both limits given the shorter one wins: --seconds 2 at 1/60 is 120 frames, so
        // --frames 50 stops the run at 50.
        frameLimit = frameLimit < 0 ? f : std::min(frameLimit, f);
    }
    // runPresented may replace this limit for a window; its status goes through save, so an
    // offscreen recording is written even when the pictures failed.
    if (desktop)
        return recording.save(runPresented(engine, *desktop, o, frameLimit));
    ProgressLog progress;
    // The headless loop uses the engine's own step and no clock, so the number of frames does not
    // depend on the machine's speed.
    for (long f = 0; (frameLimit < 0 || f < frameLimit) && !engine.hasQuit(); ++f) {
        engine.step();
        progress.afterFrame(engine);
    }
    log::info("Stopped after " + std::to_string(engine.time().frameCount) + " frames in scene \"" +
              scenes.activeName() + "\"");
    // Reaching the limit and the game quitting both count as success; only a recording that cannot
    // be written changes the status.
    return recording.save(0);
}

}  // namespace sl::app
