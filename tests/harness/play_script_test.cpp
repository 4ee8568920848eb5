// Play-through scripts: the fixture script passes, failures and typos
// name their file and line, and the app runs scripts with --script.
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "platform/ads/ads_system.h"
#include "platform/harness/play.h"
#include "platform/harness/play_script.h"
#include "platform/prefs/preference_store.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

class HarnessScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAllClassWide();
        log::clear();
        PlayOptions o;
        o.contentDir = fixtureDir("input");
        play = Play::startScene("Playground", std::move(o));
    }
    std::optional<ScriptFailure> run(const std::string& text) {
        return runPlayScriptText(*play, text, "test.play");
    }
    std::unique_ptr<Play> play;
};

TEST_F(HarnessScriptTest, TheFixtureScriptTapsOneObjectAndHoldsAnother) {
    std::optional<ScriptFailure> failure =
        runPlayScript(*play, fixtureDir("input") / "playground.play");
    EXPECT_FALSE(failure) << failure->describe();
    EXPECT_NE(play->find("Lamp"), nullptr);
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
    EXPECT_EQ(play->find("Lever Light"), nullptr) << "line 5 never ran";
}

TEST_F(HarnessScriptTest, ExpectationsReadTheGame) {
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
        EXPECT_EQ(f ? f->message : "", c.failure) << c.line;
    }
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
         "usage: drag OBJECT to OBJECT [SECONDS] | drag OBJECT by DX DY [SECONDS]"},
        {"drag Bell by 3 up\n", 1, "drag by takes two numbers of pixels, got 3 up"},
        {"tap Bell finger two\n", 1, "finger takes a whole number, got two"},
        {"expect weather sunny\n", 1,
         "unknown expectation \"weather\" (expected scene, pref, active, inactive or log)"},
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
        EXPECT_EQ(play->engine().time().frameCount, before) << c.script;
    }
}

TEST_F(HarnessScriptTest, EveryVerbRuns) {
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
    EXPECT_EQ(play->prefs().getString("name"), "Pip Squeak");
    std::optional<ScriptFailure> missing = runPlayScript(*play, "/nonexistent/x.play");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->describe(), "/nonexistent/x.play:0: cannot read the script");
}

TEST_F(HarnessScriptTest, AdvertAnswersTheSimulatorsDialogsOnlyWhenShown) {
    ads::SimulatedAdScreen* screen = play->engine().system<ads::AdsSystem>()->simulatedScreen();
    ASSERT_TRUE(screen);
    std::vector<bool> answers;
    screen->showConsentDialog([&](bool accepted) { answers.push_back(accepted); });
    EXPECT_FALSE(run("advert decline"));
    screen->showConsentDialog([&](bool accepted) { answers.push_back(accepted); });
    EXPECT_FALSE(run("advert accept"));
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));

    std::optional<bool> rewarded;
    screen->showCard(ads::AdCardKind::Rewarded, "AdMob", 5, [&](bool r) { rewarded = r; });
    EXPECT_FALSE(run("advert close"));
    EXPECT_EQ(rewarded, false) << "closed before the countdown ended";
    screen->showRatePopup();
    EXPECT_FALSE(run("advert close-rate"));
    EXPECT_FALSE(screen->view().ratePopupVisible);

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
    std::filesystem::path errFile = makeTempDir("sl-script-app") / "stderr.txt";
    std::string cmd = sl::binaryDir().string() + "/squishlab --headless --content-dir " +
                      fixtureDir("input").string() + " " + args + " 2>" + errFile.string() +
                      " >/dev/null";
    int status = std::system(cmd.c_str());
    std::ifstream in(errFile);
    errors.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove_all(errFile.parent_path());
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
