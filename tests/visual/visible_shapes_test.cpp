// Splines with sizes and two curve types, blend-shape dents at points,
// meshes with several material slots, and the jelly wobbles of sprites
// and meshes, read from the renderer's fixture scene without a GPU.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/visual/mesh_jelly.h"
#include "platform/visual/renderers.h"
#include "platform/visual/spline.h"
#include "platform/visual/sprite.h"
#include "platform/visual/sprite_renderer.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

// Checks splines, meshes, text sprites and jelly components through the numbers they report, on a
// running engine. Before each test the fixture starts an engine on the render content and loads
// its scene, so changes to a component do not carry over to the next test. Scene objects are
// reached by name, assets by path through the engine's resources. Tests of bad content write their
// own YAML into a temp directory and start the engine again on it. The jelly tests pair a cause,
// such as a poke or a move, with enough frames for it to show or settle.
class VisibleShapesTest : public EngineTest {
protected:
    void SetUp() override {
        startEngine(fixtureDir("render"));
        loadScene("Visibles");
    }
    // A failed load or an asset of another kind gives null here and fails the test with the
    // loader's message. The test still carries on, so callers assert on the result before they use
    // it.
    std::shared_ptr<Mesh> mesh(const std::string& path) {
        std::string error;
        auto m = std::dynamic_pointer_cast<Mesh>(engine->resources().asset("mesh", path, error));
        EXPECT_TRUE(m) << error;
        return m;
    }
};

// --- Splines ------------------------------------------------------------------------

TEST_F(VisibleShapesTest, BSplineTouchesOnlyItsEndsAndCatmullRomPassesEveryPoint) {
    auto* cream = obj("Cream")->getComponent<Spline>();
    ASSERT_TRUE(cream->isBSpline());
    // Five points, so index 4 is the last one and parameter 1 has to land on it.
    const Vec3 first = cream->getPoint(0), last = cream->getPoint(4);
    EXPECT_LT(length(cream->evaluate(0) - first), 1e-5f);
    EXPECT_LT(length(cream->evaluate(1) - last), 1e-5f);
    // The middle point (0, -0.4) is smoothed towards its neighbours: the
    // curve's lowest point stays above it.
    float lowest = 1;
    for (Vec3 p : cream->sample(101))
        lowest = std::min(lowest, p.y);
    // The margin makes the smoothing visible: the curve must stay above -0.35, not merely miss the
    // point at -0.4 by a rounding error.
    EXPECT_GT(lowest, -0.4f + 0.05f);
    EXPECT_NEAR(cream->sizeAt(0), 0.3f, 1e-5f);
    EXPECT_NEAR(cream->sizeAt(1), 0.3f, 1e-5f);

    // Only the type changes; the points and sizes stay. With five points, parameter 0.5 falls on
    // index 0.5 * 4 = 2, which this curve type must pass through exactly.
    cream->setType(Spline::kCatmullRom);
    EXPECT_LT(length(cream->evaluate(0.5f) - cream->getPoint(2)), 1e-5f) << "through the middle";
    EXPECT_NEAR(cream->sizeAt(0.5f), 0.6f, 1e-5f);
    EXPECT_THROW(cream->setType("bezier"), ScriptError);
}

TEST_F(VisibleShapesTest, PointsAndSizesAreSetByIndexInTheSplinesOwnSpace) {
    auto* cream = obj("Cream")->getComponent<Spline>();
    // The object stands at (0, 4.2, 0): a world point is stored locally.
    cream->setPointWorld(5, {3, 4.2f, 0});
    // Index 5 is one past the last point, so the call above appended. The stored value is the
    // world point less the object's place: (3, 4.2, 0) - (0, 4.2, 0) = (3, 0, 0).
    EXPECT_LT(length(cream->getPoint(5) - Vec3{3, 0, 0}), 1e-5f);
    EXPECT_FLOAT_EQ(cream->getSize(5), cream->size) << "a point without a size takes `size`";
    cream->setSize(5, 0.9f);
    EXPECT_FLOAT_EQ(cream->getSize(5), 0.9f);
    // There are now six points, 0 to 5. Index 7 would leave a gap at 6, so it is refused instead
    // of being filled in.
    EXPECT_THROW(cream->setPoint(7, {}), ScriptError);
    EXPECT_THROW(cream->setSize(9, 1), ScriptError);
}

TEST_F(VisibleShapesTest, TheTubeFollowsTheCurveAtItsSizesAndIsRebuiltOnlyOnChange) {
    auto* cream = obj("Cream")->getComponent<Spline>();
    const Mesh& tube = cream->tube();
    ASSERT_FALSE(tube.vertices.empty());
    // One normal per vertex, so the two arrays can be read with the same index.
    ASSERT_EQ(tube.normals.size(), tube.vertices.size());
    // Every ring vertex of the first ring lies at the first size's radius
    // around the first point.
    for (int k = 0; k < cream->sides; ++k)
        EXPECT_NEAR(length(tube.vertices[k] - cream->getPoint(0)), 0.15f, 1e-4f);
    // Asking for the version twice without a change must give the same number; a number that moved
    // by itself would make its reader treat an unchanged tube as new.
    const uint64_t version = cream->tubeVersion();
    EXPECT_EQ(cream->tubeVersion(), version);
    Vec3 lo, hi;
    cream->tube().boundsOf(lo, hi);
    const float before = hi.y - lo.y;
    cream->setSize(2, 1.2f);
    EXPECT_NE(cream->tubeVersion(), version);
    // The tube is fetched again after the size change, so these bounds belong to the rebuilt mesh.
    // The curve blends the new size with its neighbours', hence a minimum growth instead of an
    // exact height.
    cream->tube().boundsOf(lo, hi);
    EXPECT_GT(hi.y - lo.y, before + 0.2f) << "the thicker middle shows in the tube";
}

// --- Dents and material slots ---------------------------------------------------------

TEST_F(VisibleShapesTest, DentsPushInOnlyWithinTheRadiusOfTheirCentres) {
    std::shared_ptr<Mesh> slime = mesh("meshes/long_slime");
    ASSERT_TRUE(slime);
    // Shape 0 holds all five dents together; shapes 1 and 2 are the split ones, each limited to
    // one side of x = 0.
    ASSERT_EQ(slime->blendShapes.size(), 3u);
    EXPECT_EQ(slime->blendShapes[1].name, "Press 1");
    EXPECT_EQ(slime->blendShapes[2].name, "Press 2");
    const std::vector<Vec3> centres = {
        {-1.4f, 0.45f, 0}, {-0.7f, 0.45f, 0}, {0, 0.45f, 0}, {0.7f, 0.45f, 0}, {1.4f, 0.45f, 0}};
    const BlendShape& fingers = slime->blendShapes[0];
    int dented = 0;
    for (size_t i = 0; i < slime->vertices.size(); ++i) {
        float nearest = 1e9f;
        for (Vec3 c : centres)
            nearest = std::min(nearest, length(slime->vertices[i] - c));
        const float push = length(fingers.deltas[i]);
        // Outside the radius of 0.3 the push must be exactly zero, and within 0.1 of a centre it
        // must exceed 0.2. Between the two the dent fades, so only its direction is checked there.
        if (nearest >= 0.3f) {
            ASSERT_EQ(push, 0) << "vertex " << i << " is outside every dent";
        } else if (nearest < 0.1f) {
            EXPECT_GT(push, 0.2f) << "vertex " << i << " near a centre";
        }
        if (push > 0) {
            ++dented;
            // A negative dot product means the delta points against the surface normal, that is,
            // into the body.
            EXPECT_LT(dot(fingers.deltas[i], slime->normals[i]), 0) << "pushed in, not out";
        }
    }
    // Requires more than 20 dented vertices, so the direction check above cannot pass merely
    // because no vertex moved.
    EXPECT_GT(dented, 5 * 4) << "all five dents have vertices";
    // Split shapes dent one end each.
    for (size_t i = 0; i < slime->vertices.size(); ++i) {
        // Strict comparisons on both sides leave vertices at exactly x = 0 free to move in either
        // split shape.
        if (slime->vertices[i].x > 0) {
            ASSERT_EQ(length(slime->blendShapes[1].deltas[i]), 0);
        }
        if (slime->vertices[i].x < 0) {
            ASSERT_EQ(length(slime->blendShapes[2].deltas[i]), 0);
        }
    }
}

TEST_F(VisibleShapesTest, BadDentCentresAreReportedWithTheLine) {
    const auto dir = makeTempDir("dents");
    std::filesystem::create_directories(dir / "resources" / "meshes");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the engine reads it. The short centre sits on the fourth line of the YAML, which is
    // the line the error must name.
    std::ofstream(dir / "resources" / "meshes" / "bad.yaml")
        << "mesh:\n  primitive: sphere\n  blendShapes:\n    - {kind: dent, centers: [[0, 1]]}\n";
    // From here on the engine is the one for the temp directory, and objects of the scene loaded
    // in SetUp are no longer to be used.
    startEngine(dir);
    std::string error;
    EXPECT_FALSE(engine->resources().asset("mesh", "meshes/bad", error));
    EXPECT_NE(error.find("line 4"), std::string::npos) << error;
    EXPECT_NE(error.find("three numbers"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

TEST_F(VisibleShapesTest, TextSpritesEstimateTheirSizeAndReportBadSettings) {
    std::string error;
    auto plus = std::dynamic_pointer_cast<Sprite>(
        engine->resources().asset("sprite", "sprites/plus_one", error));
    ASSERT_TRUE(plus) << error;
    EXPECT_TRUE(plus->isText());
    // Both sizes are cut to whole pixels: 0.6 * 64 * 2 and 1.2 * 64 are each 76.8, so width and
    // height both come to 76.
    EXPECT_EQ(plus->width, static_cast<int>(0.6f * 64 * 2));
    EXPECT_EQ(plus->height, static_cast<int>(1.2f * 64));
    EXPECT_FALSE(plus->bold) << "the regular face unless asked";

    const auto dir = makeTempDir("text_sprites");
    std::filesystem::create_directories(dir / "resources" / "sprites");
    struct Case {
        const char* body;
        const char* message;
    };
    const Case cases[] = {
        {"sprite: {text: \"\"}", "an empty text"},
        {"sprite: {text: \"a\", fontSize: 1000}", "fontSize 1000 outside 4 to 512"},
        {"sprite: {text: \"a\", color: \"pink-ish\"}", "bad colour"},
    };
    // The file number is the index into the cases, which is how the loop below pairs each file
    // with its expected message.
    for (size_t i = 0; i < std::size(cases); ++i)
        std::ofstream(dir / "resources" / "sprites" / ("bad" + std::to_string(i) + ".yaml"))
            << cases[i].body << "\n";
    std::ofstream(dir / "resources" / "sprites" / "bold.yaml")
        << "sprite: {text: \"S\", bold: true}\n";
    startEngine(dir);
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Without this, a message left by the previous case could satisfy the search for this one.
        error.clear();
        EXPECT_FALSE(engine->resources().asset("sprite", "sprites/bad" + std::to_string(i), error));
        EXPECT_NE(error.find(cases[i].message), std::string::npos) << error;
    }
    auto bold = std::dynamic_pointer_cast<Sprite>(
        engine->resources().asset("sprite", "sprites/bold", error));
    ASSERT_TRUE(bold) << error;
    EXPECT_TRUE(bold->bold);
    std::filesystem::remove_all(dir);
}

TEST_F(VisibleShapesTest, PartsAndUsemtlMakeOneSubmeshPerMaterialSlot) {
    std::shared_ptr<Mesh> bottle = mesh("meshes/bottle");
    ASSERT_TRUE(bottle);
    ASSERT_EQ(bottle->subMeshCount(), 2);
    EXPECT_EQ(bottle->subMesh(0).firstIndex, 0);
    EXPECT_EQ(bottle->subMesh(0).indexCount, 36) << "the box's twelve triangles";
    EXPECT_EQ(bottle->subMesh(1).firstIndex, 36);
    // The two ranges together cover the whole index list: the second starts where the first ends,
    // and no triangle is left without a slot.
    EXPECT_EQ(bottle->subMesh(0).indexCount + bottle->subMesh(1).indexCount,
              static_cast<int>(bottle->triangles.size()));
    // The cap is moved up by its offset.
    Vec3 lo, hi;
    bottle->boundsOf(lo, hi);
    EXPECT_NEAR(hi.y, 1.0f, 1e-4f);

    std::string error;
    // This local hides the fixture's obj() helper for the rest of the test. Each usemtl line opens
    // a new range: two faces give 6 indices from 0, then one face gives 3 from index 6.
    std::shared_ptr<Mesh> obj = parseObj("two", R"(v 0 0 0
v 1 0 0
v 0 1 0
v 1 1 0
usemtl body
f 1 2 3
f 2 4 3
usemtl cap
f 1 3 4
)",
                                         error);
    ASSERT_TRUE(obj) << error;
    ASSERT_EQ(obj->subMeshCount(), 2);
    EXPECT_EQ(obj->subMesh(0).indexCount, 6);
    EXPECT_EQ(obj->subMesh(1).firstIndex, 6);
    EXPECT_EQ(obj->subMesh(1).indexCount, 3);
}

// --- Jelly ---------------------------------------------------------------------------

TEST_F(VisibleShapesTest, SpriteJellyWobblesWhileEnabledAndCalmsAsSpeedIsLowered) {
    GameObject* card = obj("Card");
    auto* jelly = card->addComponent<SpriteJelly>();
    // Starting at the rest scale of 1 means that only a real widening can raise the maximum.
    float widest = 1;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        widest = std::max(widest, jelly->wobbleScale().x);
    }
    EXPECT_GT(widest, 1 + jelly->amount * 0.8f) << "a steady wobble without any poke";

    jelly->setEnabled(false);
    EXPECT_EQ(jelly->wobbleScale(), (Vec2{1, 1})) << "disabled, nothing wobbles";
    // A poke on a disabled component must not show in the drawn scale either.
    jelly->poke();
    EXPECT_EQ(jelly->wobbleScale(), (Vec2{1, 1}));
    jelly->setEnabled(true);

    // A script lowers the speed to nothing: the sprite comes to rest.
    engine->callMethod(*jelly, "SetSpeed", Value{0.0f});
    frames(300);
    EXPECT_EQ(jelly->wobbleScale(), (Vec2{1, 1}));
    // Speed governs only the steady wobble. The poke has its own spring, which still works at
    // speed 0.
    jelly->poke();
    frames(2);
    EXPECT_GT(jelly->wobbleScale().x, 1) << "a poke still squashes";
}

TEST_F(VisibleShapesTest, MeshJellySquashesWhenMovedOrPressedAndLeavesTheTransformAlone) {
    GameObject* bottle = obj("Bottle");
    auto* jelly = bottle->getComponent<MeshJelly>();
    frames(5);
    EXPECT_EQ(jelly->drawnScale(), (Vec3{1, 1, 1})) << "standing still, it rests";

    // Moving the transform is the only cause here; nothing calls poke. The squash shows in the
    // drawn scale, while the object's own scale, which other code may read, stays at 1.
    bottle->transform().setPosition(bottle->transform().position() + Vec3{0.5f, 0, 0});
    frames(3);
    EXPECT_TRUE(jelly->isWobbling());
    EXPECT_LT(jelly->drawnScale().y, 1);
    EXPECT_EQ(bottle->transform().localScale(), (Vec3{1, 1, 1}));
    frames(300);
    // The wobble from the move has to be over first, or the press below would prove nothing.
    EXPECT_FALSE(jelly->isWobbling());

    jelly->OnMouseDown();  // a finger presses its collider
    frames(2);
    EXPECT_TRUE(jelly->isWobbling());
    // Disabling in mid-wobble returns the drawn scale to rest at once, with no frames in between.
    jelly->setEnabled(false);
    EXPECT_EQ(jelly->drawnScale(), (Vec3{1, 1, 1}));
    // Enabling again takes the current place as rest: no poke by itself.
    bottle->transform().setPosition({-3, 0, 0});
    jelly->setEnabled(true);
    frames(2);
    EXPECT_FALSE(jelly->isWobbling());
}

TEST_F(VisibleShapesTest, MeshJellyBreathesAtRestAndSpringsTallerWhenTheFingerLifts) {
    GameObject* bottle = obj("Bottle");
    auto* jelly = bottle->getComponent<MeshJelly>();
    jelly->idleAmount = 0.02f;
    jelly->idleSpeed = 1;
    jelly->releaseStrength = 0.2f;
    float lowest = 1, highest = 1;
    // At an idle speed of 1, sixty frames take in both extremes, 1 - 0.02 and 1 + 0.02. The
    // tolerance allows for frames that fall just beside the peak.
    for (int i = 0; i < 60; ++i) {  // one breath
        frames(1);
        lowest = std::min(lowest, jelly->drawnScale().y);
        highest = std::max(highest, jelly->drawnScale().y);
    }
    EXPECT_NEAR(lowest, 0.98f, 0.003f);
    EXPECT_NEAR(highest, 1.02f, 0.003f);

    // Breathing must be off here: it alone reaches 0.98, which would already satisfy the check for
    // less than 0.99 below.
    jelly->idleAmount = 0;
    // The release works without a press before it, so the stretch measured here comes from the
    // release alone.
    jelly->OnMouseUp();
    float tallest = 1, flattest = 1;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        tallest = std::max(tallest, jelly->drawnScale().y);
        flattest = std::min(flattest, jelly->drawnScale().y);
    }
    EXPECT_GT(tallest, 1.05f) << "springs up first";
    EXPECT_LT(flattest, 0.99f) << "and overshoots the other way";
    frames(300);
    EXPECT_FALSE(jelly->isWobbling());
    EXPECT_EQ(bottle->transform().localScale(), (Vec3{1, 1, 1}));
}

}  // namespace
}  // namespace sl::test
