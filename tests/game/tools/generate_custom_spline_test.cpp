// GenerateCustomSpline: the cream line grows by one point per held frame
// where the nozzle's downward ray meets the slime, and the stream runs
// from press to release in the chosen colour.
#include "game/tools/GenerateCustomSpline.h"

#include "game/activities/cosmetic/new_scene.h"
#include "platform/visual/spline.h"
#include "tests/game/tools/tool_stage.h"

namespace sl::test {
namespace {

// The fixture stacks a nozzle at y 3, a glass pane at y 1 and the slime below, and gives the cream
// script a ray mask that holds only the slime's layer. While the finger is down, each frame casts
// a ray from the nozzle, and a hit adds a point to the Spline on the same object. The finger's
// position plays no part in where the cream lands. The colour is chosen through the static
// ChosenColour::matColors, which picks from the controller's palette.
constexpr int kSlimeLayer = 8;

class GenerateCustomSplineTest : public ToolStageTest {
protected:
    void SetUp() override {
        ToolStageTest::SetUp();
        // Centred at y -1 and 0.5 high, so its top is at y -0.75. It reaches from -2 to 2 in x and
        // z.
        GameObject* slime = box("slime", {0, -1, 0}, {4, 0.5f, 4});
        slime->setLayer(kSlimeLayer);
        box("glass", {0, 1, 0}, {4, 0.1f, 4});  // on the default layer, above the slime
        nozzle = empty("nozzle", {0.5f, 3, 0});
        // Kept off the origin so that world and local points differ: a hit at world x 0.5 is
        // stored as -0.5.
        GameObject* line = empty("Spline", {1, 0, 0});
        spline = line->addComponent<Spline>();
        stream = empty("stream")->addComponent<ParticleSystem>();
        creamSound = makeSoundObject("cream");
        cream = line->addComponent<GenerateCustomSpline>();
        cream->raycastStartingPoint = nozzle;
        // A bit mask, not a layer number. With the default layer included, the ray would stop at
        // the glass.
        cream->layer = 1 << kSlimeLayer;
        cream->radius = 0.3f;
        cream->ps = stream;
        cream->creamS = creamSound;
        frames(1);
    }
    GameObject* nozzle = nullptr;
    Spline* spline = nullptr;
    ParticleSystem* stream = nullptr;
    AudioSource* creamSound = nullptr;
    GenerateCustomSpline* cream = nullptr;
};

TEST_F(GenerateCustomSplineTest, EachHeldFrameOverTheSlimeAddsOnePointInTheSplinesSpace) {
    // The press already runs a frame and lays the first point; the move to x -0.5 lays the second,
    // and x 5 misses the slime.
    pressAt({0, 4, 0});
    EXPECT_TRUE(stream->isPlaying());
    EXPECT_TRUE(creamSound->isPlaying());
    nozzle->transform().setPosition({-0.5f, 3, 0.5f});
    frames(1);
    nozzle->transform().setPosition({5, 3, 0});  // beyond the slime
    frames(1);
    release();
    EXPECT_FALSE(stream->isPlaying());
    EXPECT_FALSE(creamSound->isPlaying());

    ASSERT_EQ(spline->pointCount(), 2) << "one point per frame with a hit";
    EXPECT_EQ(cream->pointIndex, 2);
    EXPECT_TRUE(spline->isBSpline());
    // World hits at y -0.75 (the slime's top, under the glass), stored
    // relative to the spline's object at x 1.
    const Vec3 first = spline->getPoint(0), second = spline->getPoint(1);
    EXPECT_NEAR(first.x, -0.5f, 1e-4f);
    EXPECT_NEAR(first.y, -0.75f, 1e-4f);
    EXPECT_NEAR(second.x, -1.5f, 1e-4f);
    EXPECT_NEAR(second.z, 0.5f, 1e-4f);
    // Each point takes the cream's radius as its size.
    EXPECT_NEAR(spline->getSize(1), 0.3f, 1e-6f);

    frames(3);
    EXPECT_EQ(spline->pointCount(), 2) << "nothing is laid without a held finger";
}

TEST_F(GenerateCustomSplineTest, TheStreamTakesTheChosenColourOfTheControllersPalette) {
    GameObject* controllerObject = empty("newscene");
    auto* controller = controllerObject->addComponent<new_scene>();
    auto pink = std::make_shared<Material>();
    auto blue = std::make_shared<Material>();
    controller->mat_colors = {pink, blue};
    cream->new_Scene = controllerObject;
    // Differs from both palette entries, so the first case proves that the material was replaced.
    auto authored = std::make_shared<Material>();
    stream->material = authored;

    struct Case {
        int chosen;
        std::shared_ptr<Material> expected;
        bool warns;
    };
    // The choice counts from 1: 2 is blue and 1 is pink, while 0 and 3 lie outside the palette.
    // The order matters, because the two invalid choices expect the blue left by the first case.
    const Case cases[] = {{2, blue, false}, {0, blue, true}, {3, blue, true}, {1, pink, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Otherwise a warning from an earlier case would satisfy the check in a later one.
        log::clear();
        ChosenColour::matColors = c.chosen;
        pressAt({0, 4, 0});
        release();
        EXPECT_EQ(stream->material, c.expected) << "an unknown colour keeps the last one";
        EXPECT_EQ(warned("mat_colors"), c.warns);
    }
}

}  // namespace
}  // namespace sl::test
