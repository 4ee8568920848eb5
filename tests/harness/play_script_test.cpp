// Play-through scripts: the fixture script passes, failures and typos
// name their file and line, and the app runs scripts with --script.
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "platform/ads/ads_system.h"
#include "platform/harness/play.h"
#include "platform/harness/play_script.h"
#include "platform/input/input_system.h"
#include "platform/prefs/preference_store.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

// Declared ahead because a test further up than its definition already runs the app.
int runApp(const std::string& args, std::string& errors);

// Starts each test in the Playground scene of the input fixture, with a game of its own that
// scripts are run against in-process.
class HarnessScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Class-wide values and the log are shared by the whole process and outlive a Play. They
        // are cleared before the game starts, so that what the scene's own scripts set or log
        // while waking is kept.
        resetAllClassWide();
        log::clear();
        PlayOptions o;
        o.contentDir = fixtureDir("input");
        play = Play::startScene("Playground", std::move(o));
    }
    // An empty result means that the script passed. The name given here stands in for a file name,
    // so describe() begins with "test.play:" and the line number.
    std::optional<ScriptFailure> run(const std::string& text) {
        return runPlayScriptText(*play, text, "test.play");
    }
    std::unique_ptr<Play> play;
};

TEST_F(HarnessScriptTest, TheFixtureScriptTapsOneObjectAndHoldsAnother) {
    std::optional<ScriptFailure> failure =
        runPlayScript(*play, fixtureDir("input") / "playground.play");
    // The streamed text is evaluated only when the expectation fails, so describe() is not called
    // on an empty optional. The same pattern is used throughout these tests.
    EXPECT_FALSE(failure) << failure->describe();
    EXPECT_NE(play->find("Lamp"), nullptr);
}

// The story fixture uses every command that fingers, reads or seeds the
// game, starting from the start-up scene's first frame.
class StoryScriptTest : public ::testing::Test {
protected:
    // Uses startGame rather than startScene, so the test begins in the start-up scene before any
    // frame has run. One test calls this a second time to replace its game with a new one in the
    // same state.
    void SetUp() override {
        resetAllClassWide();
        log::clear();
        PlayOptions o;
        o.contentDir = fixtureDir("harness");
        play = Play::startGame(std::move(o));
    }
    std::unique_ptr<Play> play;
};

TEST_F(StoryScriptTest, TheStoryScriptPasses) {
    std::optional<ScriptFailure> failure =
        runPlayScript(*play, fixtureDir("harness") / "story.play");
    EXPECT_FALSE(failure) << failure->describe();
}

TEST_F(StoryScriptTest, SceneAtFrameZeroRunsTheStartUpScenesFirstFrameFirst) {
    // Loaded straight away, the story loses what the start-up scene keeps
    // from its first frame on.
    play->engine().scenes().loadNow("Story");
    // StoryKeeper asks to persist in Start, not in Awake. With no frame run Start has not
    // happened, so the Keeper goes away with its scene.
    EXPECT_EQ(play->find("Keeper"), nullptr);

    // The first game has already lost its Keeper, so the script needs a new one that still stands
    // at frame 0.
    SetUp();
    ASSERT_FALSE(runPlayScriptText(*play, "scene Story\n", "story.play"));
    EXPECT_NE(play->find("Keeper"), nullptr);
    // Exactly one frame has run: the start-up scene's first, in which the Keeper's Start makes it
    // persist. The scene step adds no further frame of its own.
    EXPECT_EQ(play->engine().time().frameCount, 1);

    // Started in another scene, the start-up scene is loaded for that frame.
    PlayOptions o;
    o.contentDir = fixtureDir("harness");
    // Here the Keeper is not in the scene the game starts in, so finding it active afterwards
    // shows that the scene step brought in the start-up scene by itself.
    play = Play::startScene("Story", std::move(o));
    ASSERT_FALSE(runPlayScriptText(*play, "scene Story\nexpect active Keeper\n", "story.play"));
}

TEST_F(StoryScriptTest, FailingExpectationsSayWhatWasSeen) {
    // The cases below share this one loaded scene. Each of them is expected to fail, and the
    // values quoted in the messages hold only while no earlier case has changed the game.
    ASSERT_FALSE(runPlayScriptText(*play, "scene Story\n", "story.play"));
    // Gives the "expect no log kettle" case a line to find and quote.
    log::info("the kettle sang");
    struct Case {
        std::string line;
        std::string failure;
    };
    // Near misses are chosen so that the message has to show the value really read. For example
    // Jelly is at (0, -1), exactly 1 away from the point (1, -1), which is outside the allowed
    // 0.5.
    const std::vector<Case> cases = {
        {"expect field Notes Probe.counter 5",
         "expected Probe.counter of \"Notes\" to be 5, it is 2"},
        {"expect field Notes Probe.speed 1.6",
         "expected Probe.speed of \"Notes\" to be 1.6, it is 1.5"},
        {"expect field Notes Probe.flag false",
         "expected Probe.flag of \"Notes\" to be false, it is true"},
        {"expect field Notes Probe.offset 0",
         "Probe.offset is a vector [x, y, z], which scripts cannot read"},
        {"expect field Notes Probe.colour red", "Probe declares no field \"colour\""},
        {"expect field Jelly Probe.counter 1", "\"Jelly\" has no Probe"},
        {"set field Notes Probe.counter lots",
         "cannot set Probe.counter of \"Notes\" to lots: expected a whole number, got \"lots\""},
        {"expect classwide StoryKeeper.mood 0.9", "expected StoryKeeper.mood to be 0.9, it is 0.5"},
        {"expect classwide Nobody.home 1", "no class-wide value registered as \"Nobody.home\""},
        {"set classwide StoryKeeper.awakeCount many",
         "cannot set StoryKeeper.awakeCount (a whole number) to many"},
        {"expect parent Jelly Pads",
         "expected the parent of \"Jelly\" to be \"Pads\", it is none (a root)"},
        {"expect position Jelly 0 1 0",
         "expected \"Jelly\" at local (0, 1, 0) within 0.001, it is at (0, -1, 0)"},
        {"expect near Jelly 1 -1 0.5",
         "expected \"Jelly\" near world (1, -1) within 0.5, it is at (0, -1)"},
        {"expect children Pads 3", "expected \"Pads\" to have 3 active children, it has 2"},
        {"expect blend Jelly 0 10", "expected blend shape 0 of \"Jelly\" at 10, it is at 40"},
        {"expect blend Jelly 3 10", "\"Jelly\" has 1 blend shapes, no index 3"},
        {"expect collider Crate off", "expected the collider of \"Crate\" to be off, it is on"},
        {"expect collider Jelly on", "\"Jelly\" has no collider"},
        {"expect interactable Locked",
         "expected \"Locked\" to be interactable, it is not interactable"},
        {"expect not-interactable Go",
         "expected \"Go\" to be not interactable, it is interactable"},
        {"expect text Title Slime tim",
         "expected \"Title\" to show \"Slime tim\", it shows \"Slime time\""},
        {"expect material Jelly Blue",
         "expected \"Jelly\" to draw with \"Blue\", it draws with \"Red\""},
        {"expect no log kettle",
         "expected nothing logged with \"kettle\", the log has \"the kettle sang\""},
        {"instance Nothing", "no resource \"Nothing\" to lay over the scene"},
        {"move to Jelly", "finger 0 is not down"},
        {"release all", "no finger is down"},
        {"key Banana", "no key named \"Banana\" (Escape, Return, Space, ...)"},
        {"tilt 0 -1", "usage: tilt X Y Z"},
    };
    for (const Case& c : cases) {
        std::optional<ScriptFailure> f =
            runPlayScriptText(*play, "\n" + c.line + "\n", "story.play");
        ASSERT_TRUE(f) << c.line;
        EXPECT_EQ(f->line, 2) << c.line;
        // Only as much of the message as the expected text is long gets compared, so a message may
        // go on after it without failing the case.
        EXPECT_EQ(f->message.substr(0, c.failure.size()), c.failure) << c.line;
    }
}

TEST_F(StoryScriptTest, PressesWaitForTheAdvertOverlaysAnswer) {
    ASSERT_FALSE(runPlayScriptText(*play, "scene Story\n", "story.play"));
    ads::SimulatedAdScreen* screen = play->engine().system<ads::AdsSystem>()->simulatedScreen();
    ASSERT_TRUE(screen);
    // The answer is of no interest here, so the callback does nothing. What matters is that the
    // dialog stays up until the script below accepts it.
    screen->showConsentDialog([](bool) {});
    // Taken once before the loop, so that a frame run by any of the refused steps would show.
    int before = play->engine().time().frameCount;
    // One line for each way of pressing: tap, press, click, hold, drag and several objects
    // together. None of them answers the dialog, so it is still up for the next line.
    for (const char* line : {"tap Crate", "press \"Left Pad\"", "click Go", "hold Crate 0.2",
                             "drag \"Slider Piece\" to Jelly", "press together Crate Jelly"}) {
        std::optional<ScriptFailure> f = runPlayScriptText(*play, line, "story.play");
        ASSERT_TRUE(f) << line;
        EXPECT_NE(f->message.find("the advert consent dialog is on screen and takes every press "
                                  "(answer it with advert accept or advert decline)"),
                  std::string::npos)
            << f->message;
    }
    EXPECT_EQ(play->engine().time().frameCount, before) << "no press reached the game";
    // The first step shows that the refused tap and hold left the Crate alone. The same tap after
    // the answer then switches its collider off, so it was the dialog that held the press back.
    EXPECT_FALSE(runPlayScriptText(*play,
                                   "expect collider Crate on\n"
                                   "advert accept\n"
                                   "tap Crate\n"
                                   "expect collider Crate off\n",
                                   "story.play"));
    // The consent dialog is gone by now, so the refusal that follows can come only from the popup,
    // and the message has to name the right overlay.
    screen->showRatePopup();
    std::optional<ScriptFailure> f = runPlayScriptText(*play, "click Go", "story.play");
    ASSERT_TRUE(f);
    EXPECT_NE(f->message.find("the rate popup is on screen"), std::string::npos) << f->message;
}

TEST_F(StoryScriptTest, ClickMakesTheControlTheCurrentSelection) {
    ASSERT_FALSE(runPlayScriptText(*play, "scene Story\nclick Go\n", "story.play"));
    // Read after the script has ended, so the selection has to outlast the click that made it.
    GameObject* selected = inputSystem(play->engine()).currentSelected();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->name(), "Go");
}

TEST_F(HarnessScriptTest, AFailingStepNamesItsLineAndStopsThere) {
    std::optional<ScriptFailure> failure =
        run("# first a comment\n"
            "\n"
            "tap Bell\n"
            "expect inactive Lamp\n"
            "tap Lever\n");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->describe(),
              "test.play:4: expected \"Lamp\" to be inactive or gone, it is active");
    // Pressing Lever makes the Lever Light active, as the script in EveryVerbRuns expects, so its
    // absence shows that the last tap was not carried out.
    EXPECT_EQ(play->find("Lever Light"), nullptr) << "line 5 never ran";
}

TEST_F(HarnessScriptTest, ExpectationsReadTheGame) {
    // A positive number, a negative one and a string, so that reading covers the minus sign and
    // both types. In a failure the number is shown bare and the string in quotes.
    play->prefs().setInt("stars", 3);
    play->prefs().setInt("debt", -2);
    play->prefs().setString("name", "Pip");
    struct Case {
        std::string line;
        std::string failure;  // empty: passes
    };
    const std::vector<Case> cases = {
        {"expect scene Playground", ""},
        {"expect scene Kitchen", "expected scene \"Kitchen\", the active scene is \"Playground\""},
        {"expect pref stars 3", ""},
        {"expect pref debt -2", ""},
        {"expect pref name Pip", ""},
        {"expect pref stars 4", "expected pref stars to be 4, it is 3"},
        {"expect pref name Bob", "expected pref name to be Bob, it is \"Pip\""},
        {"expect active Bell", ""},
        {"expect active \"Lever Light\"",
         "expected \"Lever Light\" to be active, it is not active"},
        {"expect log Nobody said this", "expected the log to contain \"Nobody said this\""},
    };
    for (const Case& c : cases) {
        std::optional<ScriptFailure> f = run(c.line);
        // A passing step gives no failure, which is turned into an empty string to match the
        // table's mark for success.
        EXPECT_EQ(f ? f->message : "", c.failure) << c.line;
    }
    // Logged only after the table has run. The expectation gives just the end of the message, so a
    // part of a logged line is enough to match.
    log::info("the kettle sang");
    EXPECT_FALSE(run("expect log kettle sang"));
}

TEST_F(HarnessScriptTest, TyposAreReportedBeforeAnythingRuns) {
    struct Case {
        std::string script;
        int line;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"tap Bell\nfrmes 3\n", 2, "unknown command \"frmes\""},
        {"tap Bell\nframes lots\n", 2, "usage: frames N"},
        {"hold Lever\n", 1, "usage: hold OBJECT SECONDS [finger N]"},
        {"tap \"Lever Light\n", 1, "a quote is not closed"},
        {"drag Bell over Lever\n", 1,
         "usage: drag OBJECT to OBJECT [SECONDS] | drag OBJECT by DX DY [SECONDS] | drag OBJECT "
         "through A B ... [SECONDS]"},
        {"drag Bell by 3 up\n", 1, "drag by takes two numbers of pixels, got 3 up"},
        {"tap Bell finger two\n", 1, "finger takes a whole number, got two"},
        {"expect weather sunny\n", 1,
         "unknown expectation \"weather\" (docs/harness.md lists them)"},
        {"scene\n", 1, "usage: scene NAME"},
        {"pref coins\n", 1, "usage: pref KEY VALUE"},
        {"advert skip\n", 1, "usage: advert accept|decline|close|close-rate"},
    };
    for (const Case& c : cases) {
        int before = play->engine().time().frameCount;
        std::optional<ScriptFailure> f = run(c.script);
        ASSERT_TRUE(f) << c.script;
        EXPECT_EQ(f->line, c.line) << c.script;
        EXPECT_EQ(f->message, c.message) << c.script;
        // An unchanged frame count shows that the valid steps ahead of the typo were not played
        // either.
        EXPECT_EQ(play->engine().time().frameCount, before) << c.script;
    }
}

TEST_F(HarnessScriptTest, EveryVerbRuns) {
    // Finger 1 stays down while the Lever Light is checked, and is let go by number. The later
    // press names no finger, and its release ends over another object than the one pressed.
    std::optional<ScriptFailure> f =
        run("frames 2\n"
            "seconds 0.1\n"
            "press Lever finger 1\n"
            "expect active \"Lever Light\"\n"
            "release finger 1\n"
            "press Bell\n"
            "release on Lever\n"
            "drag Bell to Lever 0.1\n"
            "drag Bell by 10 -10\n"
            "back 2\n"
            "scene Pointer\n"
            "expect scene Pointer\n"
            "pref coins 500\n"
            "pref name \"Pip Squeak\"\n");
    EXPECT_FALSE(f) << f->describe();
    EXPECT_EQ(play->prefs().getInt("coins"), 500);
    // The quotes in the script keep the two words together as one value and are not stored with
    // it.
    EXPECT_EQ(play->prefs().getString("name"), "Pip Squeak");
}

TEST_F(HarnessScriptTest, APathThatIsNoReadableFileFailsWithThePathAndTheReason) {
    std::filesystem::path folder = makeTempDir("sl-script-folder");
    // These fail before there is any step to blame, so describe() gives the path and the reason
    // with no line number between them.
    const std::vector<std::pair<std::filesystem::path, std::string>> cases = {
        {"/nonexistent/x.play",
         "/nonexistent/x.play: cannot read the script: No such file or directory"},
        {folder, folder.string() + ": cannot read the script: it is a folder"},
        {"/dev/null", "/dev/null: cannot read the script: it is not a regular file"},
    };
    for (const auto& [path, failure] : cases) {
        std::optional<ScriptFailure> f = runPlayScript(*play, path);
        ASSERT_TRUE(f) << path;
        EXPECT_EQ(f->describe(), failure);
    }
    std::filesystem::path empty = folder / "empty.play";
    // A script with only a comment is valid and passes, but it checks nothing, so a warning in the
    // log is what tells it from a real pass.
    std::ofstream(empty) << "# nothing to do yet\n";
    EXPECT_FALSE(runPlayScript(*play, empty));
    EXPECT_TRUE(log::contains(empty.string() + " ran no step", LogLevel::Warning));
    std::string errors;
    // The app has to turn the same failure into exit status 1 and print the same text on stderr.
    EXPECT_EQ(runApp("--script " + folder.string(), errors), 1);
    EXPECT_NE(errors.find(folder.string() + ": cannot read the script: it is a folder"),
              std::string::npos)
        << errors;
    std::filesystem::remove_all(folder);
}

TEST_F(HarnessScriptTest, AdvertAnswersTheSimulatorsDialogsOnlyWhenShown) {
    ads::SimulatedAdScreen* screen = play->engine().system<ads::AdsSystem>()->simulatedScreen();
    ASSERT_TRUE(screen);
    std::vector<bool> answers;
    // Each answer is appended, so the comparison below checks the order as well as the values, and
    // that each callback ran exactly once.
    screen->showConsentDialog([&](bool accepted) { answers.push_back(accepted); });
    EXPECT_FALSE(run("advert decline"));
    screen->showConsentDialog([&](bool accepted) { answers.push_back(accepted); });
    EXPECT_FALSE(run("advert accept"));
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));

    // Left empty until the callback runs. An empty optional does not equal false, so the check
    // below fails if closing the card never calls back.
    std::optional<bool> rewarded;
    // The card asks for a countdown of 5 and the script closes it at once, so the reward must be
    // refused.
    screen->showCard(ads::AdCardKind::Rewarded, "AdMob", 5, [&](bool r) { rewarded = r; });
    EXPECT_FALSE(run("advert close"));
    EXPECT_EQ(rewarded, false) << "closed before the countdown ended";
    screen->showRatePopup();
    EXPECT_FALSE(run("advert close-rate"));
    EXPECT_FALSE(screen->view().ratePopupVisible);

    // Relies on the steps above having dismissed every overlay they opened. Each answer now has
    // nothing to act on and must fail, not pass quietly.
    const std::vector<std::pair<std::string, std::string>> nothingShown = {
        {"advert accept", "no consent dialog is on screen"},
        {"advert close", "no advert card is on screen"},
        {"advert close-rate", "no rate popup is on screen"},
    };
    for (const auto& [line, failure] : nothingShown) {
        std::optional<ScriptFailure> f = run(line);
        EXPECT_EQ(f ? f->message : "", failure) << line;
    }
}

// Runs the app; returns its exit status and what it wrote to stderr.
int runApp(const std::string& args, std::string& errors) {
    // Each call gets a temporary folder of its own, because std::system hands back only a status
    // and stderr has to go through a file.
    std::filesystem::path errFile = makeTempDir("sl-script-app") / "stderr.txt";
    std::string cmd = sl::binaryDir().string() + "/squishlab --headless --content-dir " +
                      fixtureDir("input").string() + " " + args + " 2>" + errFile.string() +
                      " >/dev/null";
    int status = std::system(cmd.c_str());
    std::ifstream in(errFile);
    // Replaces whatever an earlier call left in the string, so a test can use one string for
    // several runs. The file must be read before its folder is removed.
    errors.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove_all(errFile.parent_path());
    // The exit code may be read from the status only after a normal exit. Otherwise -1 is
    // returned, which matches neither the 0 nor the 1 that the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HarnessApp, RunsAScriptAndFailsWithFileAndLine) {
    std::string errors;
    std::filesystem::path good = fixtureDir("input") / "playground.play";
    EXPECT_EQ(runApp("--script " + good.string(), errors), 0) << errors;

    std::filesystem::path bad = makeTempDir("sl-script-bad") / "bad.play";
    std::ofstream(bad) << "scene Playground\ntap Bell\nexpect inactive Lamp\n";
    EXPECT_EQ(runApp("--script " + bad.string(), errors), 1);
    EXPECT_NE(errors.find(bad.string() + ":3: expected \"Lamp\" to be inactive"), std::string::npos)
        << errors;
    std::filesystem::remove_all(bad.parent_path());
}

}  // namespace
}  // namespace sl::test
