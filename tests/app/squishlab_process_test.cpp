// The executable as a newcomer runs it: headless runs, the data check and
// the list of classes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/bad_asset_names.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/run_command.h"

namespace sl::test {
namespace {

// Runs the real program and returns its exit code and output. The arguments are appended as they
// stand, without quoting.
ProcessResult runSquishlab(const std::string& args) {
    return runCommand(squishlab() + " " + args);
}

TEST(SquishlabProcess, HeadlessRunOfTheStartUpSceneExitsCleanly) {
    // The run gets a data folder of its own, so it neither reads nor changes what another run has
    // saved.
    auto data = makeTempDir("squishlab-run");
    ProcessResult r = runSquishlab("--headless --seconds 2 --data-dir " + data.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Two seconds make 120 frames, so the default step is 1/60 of a second.
    EXPECT_NE(r.output.find("Stopped after 120 frames"), std::string::npos) << r.output;
    std::filesystem::remove_all(data);
}

TEST(SquishlabProcess, StatsReportFramesAndEachPartOfTheFrameAtExit) {
    auto data = makeTempDir("squishlab-stats");
    ProcessResult r = runSquishlab("--headless --frames 30 --stats --data-dir " + data.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("stats: 30 frames, "), std::string::npos) << r.output;
    // Each part of the frame needs a line of its own in the report, "frame" being one of them.
    for (const char* part : {"update", "tweens", "physics", "render", "frame"})
        EXPECT_NE(r.output.find(std::string("stats: ") + part), std::string::npos) << part;
    EXPECT_NE(r.output.find("p99"), std::string::npos) << r.output;
    std::filesystem::remove_all(data);
}

TEST(SquishlabProcess, CheckPassesOnTheGameAndFailsOnABrokenFixtureWithFileAndLine) {
    ProcessResult good = runSquishlab("--check");
    EXPECT_EQ(good.exitCode, 0) << good.output;
    ProcessResult bad = runSquishlab("--check --content-dir " + fixtureDir("broken").string());
    // Exit code 1 means the content has errors; arguments and settings that are refused give 2 in
    // the tests below.
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("resources/Bad.yaml:3: expected [x, y, z], got a list of 2"),
              std::string::npos)
        << bad.output;
}

TEST(SquishlabProcess, ListClassesNamesEachDataNameWithItsFile) {
    ProcessResult r = runSquishlab("--list-classes");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The names are those used in data, which may differ from the file name: BannerHider lives in
    // HideBanner.cpp. The line break at the end makes sure the path stops there.
    for (const char* line : {"Splash -> game/shell/Splash.cpp\n",
                             "BannerHider -> game/ads/HideBanner.cpp\n",
                             "MeshDeformerMultiInputDIY -> "
                             "game/activities/diy/MeshDeformerMultiInputDIY.cpp\n",
                             "Camera -> platform/camera/camera.cpp\n"})
        EXPECT_NE(r.output.find(line), std::string::npos) << line << r.output;
}

TEST(SquishlabProcess, CheckSaysWhatItChecked) {
    ProcessResult good = runSquishlab("--check");
    EXPECT_NE(good.output.find("check passed: "), std::string::npos) << good.output;
    // The leading space matters: without it a count such as "10 scene(s)" would match too.
    EXPECT_EQ(good.output.find(" 0 scene(s)"), std::string::npos) << good.output;
    auto empty = makeTempDir("empty-content");
    std::filesystem::create_directories(empty / "scenes");
    // A valid but empty build list, so the missing scenes are the only thing to complain about.
    std::ofstream(empty / "scenes" / "build.yaml") << "scenes: []\n";
    ProcessResult none = runSquishlab("--check --content-dir " + empty.string());
    // Content with nothing in it fails the check instead of passing for lack of errors.
    EXPECT_EQ(none.exitCode, 1) << none.output;
    EXPECT_NE(none.output.find("0 scene(s), 0 resource(s), 0 play script(s)"), std::string::npos)
        << none.output;
    std::ofstream(empty / "typo.play") << "frames 2\ntapp Bell\n";
    ProcessResult typo = runSquishlab("--check --content-dir " + empty.string());
    EXPECT_NE(typo.output.find("typo.play:2: unknown command \"tapp\""), std::string::npos)
        << typo.output;
    EXPECT_NE(typo.output.find("1 play script(s)"), std::string::npos) << typo.output;
    // Looks at the earlier run again, made before typo.play was written.
    EXPECT_NE(none.output.find("no scene was found"), std::string::npos) << none.output;
    std::filesystem::remove_all(empty);
}

// A bad override or a missing content folder ends the program with code 2 and a message that
// repeats what was typed.
TEST(SquishlabProcess, RefusedSettingsAndFoldersStopTheStartWithTheReason) {
    struct Case {
        std::string args;
        std::string said;
    };
    const Case cases[] = {
        {"--set network.reachble=true", "--set network.reachble=true: unknown setting"},
        {"--set screen.width=0", "--set screen.width=0: expected a value from 16 to 8192"},
        {"--set physics.fixed_step=-1", "expected a value from 0.001 to 0.1"},
        {"--set content.max_download_bytes=1e99", "expected a whole number"},
        {"--content-dir /no/such/folder", "content folder /no/such/folder does not exist"},
    };
    for (const Case& c : cases) {
        // One frame is enough: if a bad value were accepted, the run would end quickly and show
        // the wrong exit code.
        ProcessResult r = runSquishlab("--headless --frames 1 " + c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.said), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST(SquishlabProcess, ScriptRunFailsWhenASceneItLoadsHasErrors) {
    auto dir = makeTempDir("script-scene-errors");
    // The script itself is faultless, so the failure can only come from the scene that the broken
    // content loads.
    std::ofstream(dir / "story.play") << "frames 2\n";
    ProcessResult r = runSquishlab("--headless --content-dir " + fixtureDir("broken").string() +
                                   " --script " + (dir / "story.play").string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("scenes/broken.yaml:"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("reported"), std::string::npos) << r.output;
    std::filesystem::remove_all(dir);
}

// Bad names must be reported as ordinary errors with exit code 1, and the check must still reach
// its closing summary.
TEST(SquishlabProcess, CheckReportsBadAssetNamesInsteadOfAborting) {
    auto content = makeTempDir("squishlab-bad-names");
    writeBadAssetContent(content);
    ProcessResult r = runSquishlab("--check --content-dir " + content.string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    // Every bad name has to be reported at its own line, so the check may not stop at the first
    // one.
    for (size_t i = 0; i < badAssetNames().size(); ++i) {
        std::string at = "scenes/bad_names.yaml:" + std::to_string(badAssetLine(i)) + ": ";
        EXPECT_NE(r.output.find(at), std::string::npos) << badAssetNames()[i].what << r.output;
    }
    EXPECT_NE(r.output.find("check failed: "), std::string::npos) << r.output;
    std::filesystem::remove_all(content);
}

TEST(SquishlabProcess, BadArgumentsExplainThemselves) {
    // The steps cover each way out of the range: -1/30 is negative, 1/2 is more than 1/3, 1/0 has
    // no value and "fast" is no number. An option at the end of the line without its value is
    // caught as well.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--frames many", "--frames takes a whole number, got many"},
        {"--step 0", "--step takes seconds per frame, above 0 and at most 1/3"},
        {"--step -1/30", "got -1/30"},
        {"--step 1/2", "got 1/2"},
        {"--step 1/0", "got 1/0"},
        {"--step fast", "got fast"},
        {"--step", "--step needs a value"},
    };
    for (const auto& [args, message] : cases) {
        ProcessResult r = runSquishlab(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.output.find(message), std::string::npos) << args << "\n" << r.output;
    }
}

// The scripted first launch (the README's tour) passes at each frame step
// the game supports, and a step given as a number counts like a fraction.
TEST(SquishlabProcess, TheScriptedTourPassesAtEachFrameStep) {
    // 0.0125 seconds is 80 frames a second, a step that none of the fractions gives.
    for (const char* step : {"1/30", "1/60", "1/120", "0.0125"}) {
        ProcessResult r = runSquishlab("--headless --step " + std::string(step) + " --script " +
                                       (sourceDir() / "docs/screenshots/tour.play").string());
        EXPECT_EQ(r.exitCode, 0) << step << "\n" << r.output;
    }
    // The same two seconds give 60 frames here instead of the default 120, which shows that the
    // step is really used.
    ProcessResult r = runSquishlab("--headless --step 1/30 --seconds 2");
    EXPECT_NE(r.output.find("Stopped after 60 frames"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace sl::test
