// Preset tweens from scene data: play, pause, resume, restart and rewind by
// id, completed presets, completion bindings and field errors.
#include <gtest/gtest.h>

#include "platform/scene/scene_loader.h"
#include "platform/tween/color_targets.h"
#include "platform/tween/tween_preset.h"
#include "tests/support/probe_scripts.h"
#include "tests/tween/tween_fixture.h"

namespace sl::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// A component with a colour, found by colour and fade presets.
struct Tinted : Component {
    Color tint{1, 0, 0, 1};
};
SL_REGISTER_AS(Tinted, "TweenTestTinted");
const bool tintedFound = registerColorTarget([](GameObject& o) -> std::optional<ColorTarget> {
    auto* t = o.getComponent<Tinted>();
    if (!t)
        return std::nullopt;
    return ColorTarget{*t, [t] { return t->tint; }, [t](Color c) { t->tint = c; }};
});

class TweenPresetTest : public TweenTestBase {
protected:
    void SetUp() override {
        TweenTestBase::SetUp();
        loadScene("Presets");
        cam = obj("Cam");
        frames(1);  // the controller's Start
        journal().clear();
    }
    Vec3 camAt() const { return cam->transform().localPosition(); }
    GameObject* cam = nullptr;
};

TEST_F(TweenPresetTest, PlayPauseResumeRewindAndRestartById) {
    seconds(0.5);
    EXPECT_EQ(camAt(), Vec3{});  // not autoplay
    EXPECT_EQ(TweenPreset::playOn(*cam, "move_1"), 1);
    seconds(0.5);
    EXPECT_NEAR(camAt().y, 1, 1e-3f);
    EXPECT_EQ(camAt().x, 0);  // the other preset was not played

    EXPECT_EQ(TweenPreset::pauseOn(*cam, "move_1"), 1);
    seconds(0.5);
    EXPECT_NEAR(camAt().y, 1, 1e-3f);
    TweenPreset::playOn(*cam, "move_1");  // resumes where it was
    seconds(0.25);
    EXPECT_NEAR(camAt().y, 1.5f, 1e-3f);

    TweenPreset::rewindOn(*cam, "move_1");
    EXPECT_EQ(camAt(), Vec3{});
    seconds(0.5);
    EXPECT_EQ(camAt(), Vec3{});  // rewound presets wait

    TweenPreset::restartOn(*cam, "move_1");
    seconds(0.25);
    EXPECT_NEAR(camAt().y, 0.5f, 1e-3f);
    seconds(0.85);
    EXPECT_EQ(camAt(), (Vec3{0, 2, 0}));
}

TEST_F(TweenPresetTest, PlayOnACompletedPresetDoesNothingButRestartReplays) {
    auto* preset = cam->getComponent<TweenPreset>();
    preset->play();
    seconds(1.1);
    EXPECT_TRUE(preset->isComplete());
    cam->transform().setLocalPosition({0, 5, 0});
    preset->play();
    seconds(0.5);
    EXPECT_EQ(camAt(), (Vec3{0, 5, 0}));
    // Restart rewinds to the start values read the first time.
    preset->restart();
    EXPECT_EQ(camAt(), Vec3{});
    seconds(0.5);
    EXPECT_NEAR(camAt().y, 1, 1e-3f);
}

TEST_F(TweenPresetTest, OperationsByNameReachOnlyThePresetWithTheId) {
    EXPECT_EQ(cam->sendMessage("PlayById", Value{"move_2"}), 2);  // both handle, one acts
    seconds(0.45);
    EXPECT_EQ(camAt(), Vec3{});  // in its delay
    seconds(0.3);
    EXPECT_NE(camAt().x, 0);
    EXPECT_EQ(camAt().y, 0);
    cam->sendMessage("PauseById", Value{"move_2"});
    float held = camAt().x;
    seconds(0.5);
    EXPECT_EQ(camAt().x, held);
    cam->sendMessage("RewindById", Value{"move_2"});
    EXPECT_EQ(camAt().x, 0);
    cam->sendMessage("Play");  // every preset of the object
    seconds(1.1);
    EXPECT_EQ(camAt(), (Vec3{4, 2, 0}));
}

TEST_F(TweenPresetTest, CompletionBindingsFromSceneDataCallByName) {
    TweenPreset::playOn(*cam, "move_2");
    seconds(0.9);
    EXPECT_TRUE(journal().empty());
    seconds(0.2);
    EXPECT_THAT(journal(), ElementsAre("Controller.ping", "Controller.text:3", "Controller.int:7"));
    EXPECT_EQ(camAt().x, 4);
    // Restarted, it completes and calls again.
    TweenPreset::restartOn(*cam, "move_2");
    seconds(1.1);
    EXPECT_EQ(journal().size(), 6u);
}

TEST_F(TweenPresetTest, AutoplayPathAndEndlessYoyo) {
    Transform& slider = obj("Slider")->transform();
    Transform& spinner = obj("Spinner")->transform();
    seconds(1 - 1.0 / 60);  // one frame ran in SetUp
    // Equal segments: a third of the time reaches the first waypoint.
    expectNear(slider.localPosition(), {1, 1, 0}, 1e-2f);
    seconds(2.1);
    EXPECT_EQ(slider.localPosition(), (Vec3{2, 0, 0}));
    seconds(0.4);  // 3.5 s: half way back on the fourth leg
    EXPECT_NEAR(spinner.localEulerAngles().y, 45, 0.1f);
}

TEST_F(TweenPresetTest, ColourAndFadePresetsFindTheObjectsColour) {
    GameObject* sign = obj("Sign");
    Tinted* tinted = sign->getComponent<Tinted>();
    TweenPreset::playOn(*sign, "hide");
    seconds(0.5);
    EXPECT_NEAR(tinted->tint.a, 0.5f, 1e-3f);
    seconds(0.6);
    EXPECT_EQ(tinted->tint, (Color{1, 0, 0, 0}));
    TweenPreset::playOn(*sign, "green");
    seconds(1.1);
    EXPECT_EQ(tinted->tint, (Color{0, 1, 0, 1}));
}

TEST_F(TweenPresetTest, DiesSilentlyWhenTheSceneUnloads) {
    TweenPreset::playOn(*cam, "move_2");
    seconds(0.6);
    loadScene("Empty");
    seconds(1);
    EXPECT_THAT(journal(), Not(Contains("Controller.ping")));
    EXPECT_FALSE(log::contains("TweenPreset"));
}

TEST_F(TweenPresetTest, FieldErrorsNameTheLineAndTheChoices) {
    LoadReport report;
    SceneLoader loader(*engine, report);
    loader.loadScene(fixtureDir("tween") / "bad_presets.yaml");
    auto has = [&](const std::string& text) {
        for (const std::string& e : report.errors) {
            if (e.find(text) != std::string::npos)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(has(":6:")) << ::testing::PrintToString(report.errors);
    EXPECT_TRUE(has("Wobble"));
    EXPECT_TRUE(has("OutBackwards"));
    EXPECT_TRUE(has("InOutBack"));  // the list of easings
    EXPECT_TRUE(has("PingPong"));
    EXPECT_TRUE(has("needs an operation"));
    EXPECT_TRUE(has("Nowhere"));
}

}  // namespace
}  // namespace sl::test
