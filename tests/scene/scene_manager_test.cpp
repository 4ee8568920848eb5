// Loading scenes by name and index: deferred, last request wins, quit wins,
// unknown scenes change nothing, persistent objects survive.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/engine_fixture.h"
#include "tests/support/probe_scripts.h"

namespace sl::test {
namespace {

// Drives the engine's SceneManager through load requests and checks which scene is active
// afterwards. Every test begins with "Start" loaded. A request made with load or reloadActive
// takes effect only when frames advances the engine, so the tests make requests, run one frame and
// then look at the active scene, the log or the count of completed loads.
class SceneManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // This is the first completed load, the baseline for the loadsCompleted checks below.
        loadScene("Start");
    }
    SceneManager& scenes() { return engine->scenes(); }
};

TEST_F(SceneManagerTest, LoadIsDeferredAndCodeAfterTheRequestKeepsRunning) {
    scenes().load("Other");
    Prefs::setInt("written_after_load", 1);
    EXPECT_EQ(scenes().activeName(), "Start");
    frames(1);
    EXPECT_EQ(scenes().activeName(), "Other");
    EXPECT_EQ(scenes().activeBuildIndex(), 2);
    EXPECT_EQ(Prefs::getInt("written_after_load"), 1);
}

TEST_F(SceneManagerTest, LastRequestOfAFrameWinsAndQuitWinsOverLoads) {
    scenes().load("Other");
    // Index 1 is "Lifecycle" and "Other" is index 2, so the two requests name different scenes and
    // the result shows which one won.
    scenes().load(1);
    frames(1);
    EXPECT_EQ(scenes().activeName(), "Lifecycle");

    scenes().load("Other");
    App::quit();
    frames(1);
    EXPECT_TRUE(engine->hasQuit());
    EXPECT_EQ(scenes().activeName(), "Lifecycle");
}

TEST_F(SceneManagerTest, UnknownSceneLogsAndChangesNothing) {
    scenes().load("Other");
    // A refused request must not clear or replace the pending one, so "Other" still loads.
    scenes().load("No Such Scene");
    scenes().load(99);
    frames(1);
    EXPECT_EQ(scenes().activeName(), "Other") << "the earlier valid request still stands";
    EXPECT_TRUE(log::contains("Scene 'No Such Scene' couldn't be loaded", LogLevel::Error));
    EXPECT_TRUE(log::contains("build index 99", LogLevel::Error));
}

TEST_F(SceneManagerTest, SceneFileThatCannotBeUsedKeepsTheCurrentScene) {
    auto dir = makeTempDir("unusable-scenes");
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file at all
        const char* logged;
    };
    const Case cases[] = {
        {"Unparsable", "objects:\n  - name: [Oops\n", "Unparsable.yaml:"},
        {"NoObjectsList", "things: []\n", "needs an \"objects\" list"},
        {"Missing", nullptr, "cannot read the file"},
    };
    for (const Case& c : cases) {
        std::filesystem::path file = dir / (std::string(c.name) + ".yaml");
        if (c.text)
            std::ofstream(file) << c.text;
        // Registering the name makes the lookup succeed, so the failure comes from the file itself
        // and not from an unknown scene.
        scenes().addScene(c.name, file);
        log::clear();
        scenes().load(c.name);
        frames(1);
        EXPECT_EQ(scenes().activeName(), "Start") << c.name;
        EXPECT_NE(obj("Start Probe"), nullptr) << c.name << ": the current scene was unloaded";
        EXPECT_TRUE(log::contains(c.logged, LogLevel::Error)) << c.name;
        EXPECT_TRUE(log::contains("Scene '" + std::string(c.name) + "' couldn't be loaded",
                                  LogLevel::Error))
            << c.name;
        // loadNow returns its result at once, so the same failure is checked without running a
        // frame.
        EXPECT_FALSE(scenes().loadNow(c.name)) << c.name;
    }
    // Three deferred and three immediate attempts have failed, and only the load of "Start" from
    // SetUp counts.
    EXPECT_EQ(scenes().loadsCompleted(), 1);
    std::filesystem::remove_all(dir);
}

TEST_F(SceneManagerTest, ReloadActiveRebuildsTheScene) {
    Ref<GameObject> before(obj("Start Probe"));
    // The id is copied now because the reload destroys the object and empties the Ref. Comparing
    // ids also holds up if the new object happens to reuse the old address.
    uint64_t beforeId = before->instanceId();
    scenes().reloadActive();
    frames(1);
    GameObject* after = obj("Start Probe");
    ASSERT_NE(after, nullptr);
    EXPECT_FALSE(before);
    EXPECT_NE(after->instanceId(), beforeId);
    EXPECT_EQ(scenes().loadsCompleted(), 2);
}

TEST_F(SceneManagerTest, PersistentObjectsSurviveLoadsAndAreFoundAfterSceneObjects) {
    GameObject* keeper = createObject("Keeper");
    dontDestroyOnLoad(keeper);
    scenes().load("Other");
    frames(1);
    // The same pointer must come back, so the object was kept and not rebuilt.
    EXPECT_EQ(find("Keeper"), keeper);
    EXPECT_EQ(keeper->scene(), &engine->persistentScene());
}

}  // namespace
}  // namespace sl::test
