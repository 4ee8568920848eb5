// The random player: it finds a planted dead end and an error on a press,
// and the replay scripts it writes reproduce them (and pass once the fault
// is mended); it favours hints, drops on the nearest collider, plays the
// same game for the same seed, and finds nothing wrong in the shell scenes.
#include "platform/harness/monkey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/scene/scene_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/run_command.h"
#include "tests/support/stub_activities.h"

namespace sl::test {
namespace {

PlayOptions fixtureGame() {
    PlayOptions o;
    o.contentDir = fixtureDir("monkey");
    return o;
}

struct MonkeyRun {
    MonkeyResult result;
    std::string report;
};

MonkeyRun monkeyOn(const std::string& scene, uint64_t seed, double seconds,
             PlayOptions game = fixtureGame(), std::vector<std::string> allowed = {}) {
    MonkeyOptions o;
    o.seed = seed;
    o.seconds = seconds;
    o.allowedErrors = std::move(allowed);
    std::ostringstream report;
    MonkeyResult r = runMonkeyOnFreshGame(std::move(game), scene, o, report);
    return {std::move(r), report.str()};
}

int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// How many steps of the replay start with `prefix`.
int stepsStartingWith(const std::string& script, const std::string& prefix) {
    std::istringstream in(script);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        n += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

TEST(Monkey, FindsThePlantedDeadEndAndItsReplayFailsOnItUntilItIsMended) {
    MonkeyRun run = monkeyOn("Hallway", 5, 60);
    ASSERT_TRUE(run.result.finding) << run.report;
    const MonkeyFinding& f = *run.result.finding;
    EXPECT_EQ(f.kind, "dead-end");
    EXPECT_EQ(f.scene, "Hallway");
    // The door is tapped at once; ten seconds of nothing follow.
    EXPECT_GE(f.at, 10.0);
    EXPECT_LT(f.at, 11.0);
    EXPECT_NE(run.report.find("monkey finding kind=dead-end scene=\"Hallway\""), std::string::npos)
        << run.report;
    EXPECT_NE(run.report.find("seed=5"), std::string::npos);
    EXPECT_NE(run.result.replayScript.find("--seed 5 --content-dir \"" + fixtureDir("monkey").string() +
                                           "\" --scene \"Hallway\" --script"),
              std::string::npos)
        << run.result.replayScript;

    std::optional<ScriptFailure> replay =
        replayOnFreshGame(fixtureGame(), "Hallway", 5, run.result.replayScript);
    ASSERT_TRUE(replay) << run.result.replayScript;
    EXPECT_EQ(replay->line, lineCount(run.result.replayScript)) << replay->describe();
    EXPECT_NE(replay->message.find("expected something to act on"), std::string::npos);

    // Mended: the door stays, so there is always something to press.
    std::filesystem::path mended = makeTempDir("squishlab-monkey-mended");
    std::filesystem::copy(fixtureDir("monkey"), mended, std::filesystem::copy_options::recursive);
    std::ofstream(mended / "scenes" / "hallway.yaml")
        << "objects:\n"
           "  - {name: \"Main Camera\", tag: \"MainCamera\", position: [0, 0, -10],\n"
           "     components: [{Camera: {orthographic: true}}]}\n"
           "  - name: \"Canvas\"\n"
           "    components: [{Canvas: {}}]\n"
           "    children:\n"
           "      - {name: \"Door\", components: [{Image: {}}, {Button: {}}]}\n";
    PlayOptions mendedGame;
    mendedGame.contentDir = mended;
    std::optional<ScriptFailure> after =
        replayOnFreshGame(mendedGame, "Hallway", 5, run.result.replayScript);
    EXPECT_FALSE(after) << after->describe();
    std::filesystem::remove_all(mended);
}

TEST(Monkey, FindsAndReplaysTheDeadEndAtAnyStep) {
    for (float step : {1.0f / 30, 1.0f / 120}) {
        PlayOptions game = fixtureGame();
        game.fixedStep = step;
        MonkeyRun run = monkeyOn("Hallway", 6, 30, game);
        ASSERT_TRUE(run.result.finding) << step;
        EXPECT_EQ(run.result.finding->kind, "dead-end");
        EXPECT_NEAR(run.result.finding->at, 10.3, 0.5) << step;
        std::optional<ScriptFailure> replay =
            replayOnFreshGame(game, "Hallway", 6, run.result.replayScript);
        ASSERT_TRUE(replay) << step;
        EXPECT_EQ(replay->line, lineCount(run.result.replayScript)) << step;
    }
}

TEST(Monkey, ReportsAnErrorLoggedByAPressWithAReplayThatFailsOnIt) {
    MonkeyRun run = monkeyOn("Alarm", 2, 30);
    ASSERT_TRUE(run.result.finding) << run.report;
    EXPECT_EQ(run.result.finding->kind, "script-error");
    EXPECT_EQ(run.result.finding->detail, "Binding Ring: the target object is missing");

    std::optional<ScriptFailure> replay =
        replayOnFreshGame(fixtureGame(), "Alarm", 2, run.result.replayScript);
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->line, lineCount(run.result.replayScript));
    EXPECT_NE(replay->message.find("Binding Ring"), std::string::npos) << replay->describe();

    // An allowed error is reported once and is no finding.
    MonkeyRun allowed = monkeyOn("Alarm", 2, 5, fixtureGame(), {"target object is missing"});
    EXPECT_FALSE(allowed.result.finding) << allowed.report;
    EXPECT_EQ(occurrences(allowed.report, "monkey allowed-error scene=\"Alarm\""), 1)
        << allowed.report;
}

TEST(Monkey, PlaysTheSameGameForTheSameSeed) {
    MonkeyRun a = monkeyOn("Hints", 7, 20);
    MonkeyRun b = monkeyOn("Hints", 7, 20);
    MonkeyRun c = monkeyOn("Hints", 8, 20);
    EXPECT_EQ(a.result.replayScript, b.result.replayScript);
    EXPECT_EQ(a.report, b.report);
    EXPECT_NE(a.result.replayScript, c.result.replayScript);
    EXPECT_GT(a.result.actions, 20);
}

TEST(Monkey, FavoursWhatAHintPointsAt) {
    MonkeyRun run = monkeyOn("Hints", 3, 120);
    ASSERT_FALSE(run.result.finding) << run.report;
    const std::string& s = run.result.replayScript;
    int star = stepsStartingWith(s, "tap Star") + stepsStartingWith(s, "hold Star");
    int all = stepsStartingWith(s, "tap ") + stepsStartingWith(s, "hold ");
    ASSERT_GT(all, 100);
    // Half the turns go to the hint, and the star is one of five otherwise.
    EXPECT_GT(star, all / 2) << star << " of " << all;
}

TEST(Monkey, DragsEndMostlyOnTheNearestCollider) {
    MonkeyRun run = monkeyOn("Kitchen", 4, 120);
    ASSERT_FALSE(run.result.finding) << run.report;
    const std::string& s = run.result.replayScript;
    int toBowl = stepsStartingWith(s, "drag Piece to Bowl");
    int toShelf = stepsStartingWith(s, "drag Piece to Shelf");
    EXPECT_GT(toBowl, 2 * toShelf) << s;
    EXPECT_GT(toShelf, 0);
}

// The shell scenes, a few seeds each, from each shell scene of the build
// list, with the activities they lead to stubbed (stub_activities.h). The
// full sweep is the same test with SL_MONKEY_SEEDS=50 SL_MONKEY_SECONDS=60.
// The download scene's known reports are allowed: offline there is no
// content server, and it logs its cache state at error level.
// The bundle loaders report a refused connection to the local content
// server that is not running, when the request ends before the player
// moves on (it depends on the machine's load).
const std::vector<std::string> kDownloadSceneReports = {"Could not deliver the scene",
                                                        "is in cache", "not in cacshe",
                                                        "Error downloading AssetBundle"};

TEST(Monkey, FindsNothingWrongInTheShellScenes) {
    std::filesystem::path content = makeShellWithStubActivities();
    PlayOptions game;
    game.contentDir = content;
    std::vector<std::string> scenes(std::begin(kShellScenes), std::end(kShellScenes));
    {
        // Every activity is in the list, real or stubbed, and so is every
        // shell scene.
        auto start = Play::startGame(game);
        std::vector<std::string> listed;
        for (int i = 0; i < start->engine().scenes().sceneCount(); ++i)
            listed.push_back(start->engine().scenes().nameAt(i));
        for (const char* scene : kActivityScenes)
            EXPECT_NE(std::find(listed.begin(), listed.end(), scene), listed.end()) << scene;
        for (const std::string& scene : scenes)
            ASSERT_NE(std::find(listed.begin(), listed.end(), scene), listed.end()) << scene;
    }
    // Offline, the download scene's delivery fails and leaves a bar that
    // never fills and nothing to press: a known dead end, left out here.
    std::erase(scenes, "content_download_scene");
    const char* seedsSetting = std::getenv("SL_MONKEY_SEEDS");
    const char* secondsSetting = std::getenv("SL_MONKEY_SECONDS");
    const uint64_t seeds = seedsSetting ? std::strtoull(seedsSetting, nullptr, 10) : 3;
    const double seconds = secondsSetting ? std::strtod(secondsSetting, nullptr) : 15;
    int adverts = 0, endPanels = 0;
    for (const std::string& scene : scenes) {
        for (uint64_t seed = 1; seed <= seeds; ++seed) {
            MonkeyRun run = monkeyOn(scene, seed, seconds, game, kDownloadSceneReports);
            EXPECT_FALSE(run.result.finding) << scene << ", seed " << seed << ":\n" << run.report;
            adverts += stepsStartingWith(run.result.replayScript, "advert ");
            endPanels += run.result.endPanels;
        }
    }
    // On the way the start-up advert and the consent dialog were answered,
    // and activities were reached and finished.
    EXPECT_GT(adverts, 0);
    EXPECT_GT(endPanels, 0);
    log::clear();
    std::filesystem::remove_all(content);
}

TEST(Monkey, TheAppReportsAFindingAndItsReplayScriptReproducesIt) {
    std::filesystem::path dir = makeTempDir("squishlab-monkey-app");
    std::filesystem::path replay = dir / "hallway.play";
    std::string game = squishlab() + " --headless --content-dir " + fixtureDir("monkey").string() +
                       " --scene Hallway --seed 9";
    ProcessResult found = runCommand(game + " --monkey 30 --replay " + replay.string());
    EXPECT_EQ(found.exitCode, 1) << found.output;
    EXPECT_NE(found.output.find("monkey finding kind=dead-end scene=\"Hallway\""), std::string::npos)
        << found.output;
    EXPECT_NE(found.output.find("monkey replay file=\"" + replay.string() + "\""), std::string::npos);
    EXPECT_NE(found.output.find("monkey done seed=9"), std::string::npos);

    ProcessResult replayed = runCommand(game + " --script " + replay.string());
    EXPECT_EQ(replayed.exitCode, 1) << replayed.output;
    EXPECT_NE(replayed.output.find(replay.string() + ":"), std::string::npos);
    EXPECT_NE(replayed.output.find("expected something to act on"), std::string::npos)
        << replayed.output;

    ProcessResult clean = runCommand(game + " --scene Hints --monkey 5");
    EXPECT_EQ(clean.exitCode, 0) << clean.output;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sl::test
