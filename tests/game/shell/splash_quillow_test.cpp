// The three-character splash on a fixture scene: the bar fills 0.002 a
// frame, the characters slide in, blink and leave, and the next scene
// depends on whether play was ever pressed ("scene_val").
#include <gtest/gtest.h>

#include "game/shell/Splash_quillow.h"
#include "platform/ui/graphic.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

class SplashQuillowTest : public EngineTest {
protected:
    void SetUp() override { startEngine(fixtureDir("shell")); }
    float barFill() { return obj("Canvas/Bar")->getComponent<Image>()->fillAmount(); }
    Vec3 placeOf(const std::string& name) {
        GameObject* o = obj(name);
        EXPECT_TRUE(o) << name;
        return o ? o->transform().localPosition() : Vec3{};
    }
    Splash_quillow& splash() { return *obj("Splash")->getComponent<Splash_quillow>(); }
};

TEST_F(SplashQuillowTest, CharactersSlideInBlinkAndTheBarFillsInFiveHundredAndOneFrames) {
    loadScene("QuillowSplash");
    frames(1);
    EXPECT_TRUE(obj("Characters/Base")) << "the base picture is shown at start";

    // Each overlay closes the eyes at least once within its longest first
    // wait plus a closed time, and the eyes open again afterwards.
    const char* overlays[] = {"Characters/PipEyesShut", "Characters/BlobEyesShut",
                              "Characters/GloopEyesShut"};
    int shutFrames[3] = {};
    for (int f = 0; f < 180; ++f) {
        frames(1);
        for (int i = 0; i < 3; ++i)
            shutFrames[i] += obj(overlays[i]) != nullptr;
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(shutFrames[i], 0) << overlays[i];
        EXPECT_LT(shutFrames[i], 180) << overlays[i];
    }
    // 3 s in, every character has arrived where its slide ends.
    EXPECT_NEAR(placeOf("Characters/Blob").x, 0.316f, 1e-4f);
    EXPECT_NEAR(placeOf("Characters/Pip").x, -2.001f, 1e-4f);
    EXPECT_NEAR(placeOf("Characters/Gloop").y, -2.01f, 1e-4f);
    EXPECT_NEAR(placeOf("Characters/Title1").y, 1.99f, 1e-4f);

    frames(500 - 181);
    EXPECT_LT(barFill(), 1.0f) << "500 frames of 0.002 fall just short of full in float";
    EXPECT_FALSE(splash().fill_it);
    frames(1);
    EXPECT_GE(barFill(), 1.0f);
    EXPECT_TRUE(splash().fill_it);
    frames(30);
    EXPECT_GT(placeOf("Characters/Gloop").x, 2.58f) << "the characters leave to the right";
}

struct NextSceneCase {
    int sceneVal;
    const char* expected;
};

class SplashQuillowRouteTest : public SplashQuillowTest,
                               public ::testing::WithParamInterface<NextSceneCase> {};

TEST_P(SplashQuillowRouteTest, LeavesZeroPointNineSecondsAfterTheBarIsFull) {
    engine->prefs().setInt("scene_val", GetParam().sceneVal);
    loadScene("QuillowSplash");
    // Full on the 501st frame; the scene changes 0.9 s (54 frames) later.
    frames(501 + 53);
    EXPECT_EQ(engine->scenes().activeName(), "QuillowSplash");
    frames(2);
    EXPECT_EQ(engine->scenes().activeName(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(SceneVal, SplashQuillowRouteTest,
                         ::testing::Values(NextSceneCase{0, "GDPR Consent"},
                                           NextSceneCase{1, "main_menu_s"},
                                           NextSceneCase{-3, "main_menu_s"}));

}  // namespace
}  // namespace sl::test
