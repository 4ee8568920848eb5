// The sandbox played through as a child would on the 720x1280 screen:
// every object a finger can use lies well inside the screen (and on
// other portrait screens), pressing the
// slime dents it (and the dent heals after the finger lifts), and pressing
// the lid grows it while held and completes a press when lifted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "game/slime/PressableButton.h"
#include "platform/harness/play.h"
#include "platform/visual/mesh_jelly.h"
#include "platform/visual/renderers.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/play_steps.h"

namespace sl::test {
namespace {

class SandboxSquishPlaythrough : public SteppedTest {
protected:
    void SetUp() override {
        resetAllClassWide();
        log::clear();
        play = Play::startScene("SandboxSquish", playOptions());
        play->frames(2);
    }
    // How far the slime's vertices are from where they were at the start.
    float largestDent() {
        const Mesh* mesh = play->object("slime").getComponent<MeshFilter>()->drawnMesh();
        float most = 0;
        for (size_t i = 0; i < mesh->vertices.size(); ++i)
            most = std::max(most, length(mesh->vertices[i] - rest[i]));
        return most;
    }
    std::unique_ptr<Play> play;
    std::vector<Vec3> rest;
};

TEST(SandboxSquishFraming, EveryInteractiveObjectIsWellInsideEachPortraitScreen) {
    for (auto [width, height] : {std::pair{720, 1280}, std::pair{1080, 2340}, std::pair{600, 800}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        resetAllClassWide();
        PlayOptions options;
        options.settings.set("screen.width", std::to_string(width));
        options.settings.set("screen.height", std::to_string(height));
        auto play = Play::startScene("SandboxSquish", options);
        play->frames(1);
        // A lid half a unit round, seen from about 8 units, is ~60 pixels
        // round at 720 wide: its centre that far in keeps all of it on screen.
        const float margin = 0.1f * static_cast<float>(width);
        for (const char* name : {"slime", "lid"}) {
            const Vec2 p = play->screenPointOf(name);
            EXPECT_GT(p.x, margin) << name;
            EXPECT_LT(p.x, width - margin) << name;
            EXPECT_GT(p.y, margin) << name;
            EXPECT_LT(p.y, height - margin) << name;
        }
    }
}

TEST_F(SandboxSquishPlaythrough, PressingTheSlimeDentsItAndTheDentHealsAfterRelease) {
    rest = play->object("slime").getComponent<MeshFilter>()->drawnMesh()->vertices;
    play->press("slime");
    play->frames(20);
    EXPECT_GT(largestDent(), 0.05f) << "a visible crater under the finger";
    play->release();
    // Let go, it springs up taller than its breathing ever makes it, drawn
    // only: the transform the scripts see keeps its scale.
    const auto* jelly = play->object("slime").getComponent<MeshJelly>();
    float tallest = 0;
    for (int i = 0; i < 30; ++i) {
        play->frames(1);
        tallest = std::max(tallest, jelly->drawnScale().y);
    }
    EXPECT_GT(tallest, 1 + jelly->idleAmount + 0.02f);
    EXPECT_EQ(play->object("slime").transform().localScale(), (Vec3{1, 1, 1}));
    play->seconds(2);
    EXPECT_LT(largestDent(), 0.02f) << "healed";
}

TEST_F(SandboxSquishPlaythrough, PressingTheLidGrowsItAndLiftingCompletesThePress) {
    auto* lid = play->object("lid").getComponent<PressableButton>();
    int pressed = 0;
    lid->ButtonPressedEvent.subscribe([&](PressableButton&) { ++pressed; });
    play->press("lid");
    play->frames(10);
    EXPECT_GT(play->object("lid").transform().localScale().x, 1.05f);
    play->release();
    play->seconds(1);
    EXPECT_EQ(pressed, 1);
    EXPECT_NEAR(play->object("lid").transform().localScale().x, 1.0f, 0.01f);
}

}  // namespace
}  // namespace sl::test
