// Scene transitions: the self-driven loading bar and the back key.
#include <gtest/gtest.h>

#include "game/shell/FadeScreenLodingScreen.h"
#include "platform/input/input_system.h"
#include "platform/ui/graphic.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

// Runs fixture scenes for an exact number of frames and checks which scene is active afterwards.
// The loading bar tests change the loader's fields between loading the scene and the first frame,
// then compare the scene and the bar's fill with a table. The back-key test drives the engine's
// input device directly and follows the active build index from frame to frame.
class TransitionsTest : public EngineTest {
protected:
    void SetUp() override { startEngine(fixtureDir("shell")); }
    InputDevice& device() { return engine->system<InputSystem>()->device(); }
};

// One run of the loading bar. The fill limits are read only if the run ends in LoadingBar, so the
// case that reaches Deep carries a plain 0 to 1.
struct BarCase {
    float speed;
    const char* sceneName;
    int framesToRun;
    const char* expectedScene;
    float expectedFillAtLeast;
    float expectedFillAtMost;
};

class LoadingBarTest : public TransitionsTest, public ::testing::WithParamInterface<BarCase> {};

// At speed 0.5 each frame adds 0.5 / 60, about 0.00833, so 85 frames give 0.708, the level at
// which the bar rests. With an empty scene name the bar goes on filling after the rest: 230 frames
// are 25 past frame 205, giving about 0.917, and no scene is loaded.
TEST_P(LoadingBarTest, FillsPausesAtSeventyPercentThenLoads) {
    const BarCase& c = GetParam();
    loadScene("LoadingBar");
    auto* loader = obj("Loader")->getComponent<FadeScreenLodingScreen>();
    loader->speed = c.speed;
    loader->sceneName = c.sceneName;
    frames(c.framesToRun);
    EXPECT_EQ(engine->scenes().activeName(), c.expectedScene);
    if (engine->scenes().activeName() == "LoadingBar") {
        float fill = obj("Canvas/Bar")->getComponent<Image>()->fillAmount();
        EXPECT_GE(fill, c.expectedFillAtLeast);
        EXPECT_LE(fill, c.expectedFillAtMost);
    }
}

// At 0.5 per second and 60 Hz the bar passes 0.7 on frame 85, rests 2 s
// (120 frames) and loads on the first frame after the rest: frame 206.
INSTANTIATE_TEST_SUITE_P(Cases, LoadingBarTest,
                         ::testing::Values(BarCase{0.5f, "Deep", 205, "LoadingBar", 0.70f, 0.72f},
                                           BarCase{0.5f, "Deep", 206, "Deep", 0, 1},
                                           BarCase{0.5f, "Deep", 100, "LoadingBar", 0.70f, 0.71f},
                                           BarCase{0.5f, "", 230, "LoadingBar", 0.91f, 0.925f},
                                           BarCase{0.0f, "Deep", 300, "LoadingBar", 0, 0}));

TEST_F(TransitionsTest, SetSceneNameAfterThePauseLoadsOnTheNextFrame) {
    loadScene("LoadingBar");
    auto* loader = obj("Loader")->getComponent<FadeScreenLodingScreen>();
    loader->sceneName.clear();
    // Well past frame 206, where a named scene would have loaded, so only the empty name is
    // holding the loader back.
    frames(250);
    loader->SetSceneName("Deep");
    frames(1);
    EXPECT_EQ(engine->scenes().activeName(), "Deep");
}

TEST_F(TransitionsTest, BackKeyQuitsAtZeroGoesToZeroFromOneAndToOneFromDeeper) {
    loadScene("Index0");  // the back-key object survives every later load
    frames(1);
    // Puts a scene deeper than build index 1 in place at once, so that the first key press has
    // somewhere to go back from.
    engine->scenes().loadNow("Deep");
    device().keyDown(KeyCode::Escape);
    frames(1);
    EXPECT_EQ(engine->scenes().activeBuildIndex(), 1) << "deeper goes to 1";
    frames(1);
    EXPECT_EQ(engine->scenes().activeBuildIndex(), 0) << "still held: acts again, 1 goes to 0";
    device().keyUp(KeyCode::Escape);
    // With the key up, index 0 must not quit by itself; this separates arriving there from
    // pressing the key there.
    frames(2);
    EXPECT_FALSE(engine->hasQuit());
    device().keyDown(KeyCode::Escape);
    frames(1);
    EXPECT_TRUE(engine->hasQuit()) << "held at build index 0 quits";
}

}  // namespace
}  // namespace sl::test
