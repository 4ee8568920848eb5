// Every shared tool loads from scene data under its data name, with its
// scene-set fields (tests/fixtures/tools/scenes/tools_catalogue.yaml).
#include "game/tools/GenerateCustomSpline.h"
#include "game/tools/ObjectLimitRoller.h"
#include "game/tools/SpraySprinkles.h"
#include "game/tools/aloverScript.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

// Adds nothing to the engine fixture; it only gives the test its suite name.
class ToolsCatalogueTest : public EngineTest {};

TEST_F(ToolsCatalogueTest, EveryToolLoadsByItsDataNameWithItsFields) {
    startEngine(fixtureDir("tools"));
    loadScene("ToolsCatalogue");
    frames(1);
    // A clean log is required before any field is looked at, so a loading problem that logs an
    // error shows up with its own text.
    for (const auto& entry : log::entries())
        EXPECT_NE(entry.level, LogLevel::Error) << entry.text;

    auto* clamp = obj("knife2")->getComponent<ObjectLimitRoller>();
    ASSERT_NE(clamp, nullptr);
    EXPECT_EQ(clamp->minY, 2);
    EXPECT_EQ(clamp->maxZ, 0);
    auto* cream = obj("Spline")->getComponent<GenerateCustomSpline>();
    ASSERT_NE(cream, nullptr);
    EXPECT_EQ(cream->layer, 256);
    // References are compared by identity: the loaded field must point at the very component or
    // object that lives in this scene, not merely at something equal to it.
    EXPECT_EQ(cream->ps.get(), obj("stream")->getComponent<ParticleSystem>());
    EXPECT_EQ(cream->new_Scene.get(), obj("newscene_activty2"));
    auto* chopper = obj("chopper")->getComponent<aloverScript>();
    ASSERT_NE(chopper, nullptr);
    EXPECT_FLOAT_EQ(chopper->knifeVal, 0.2f);
    auto* spray = obj("spray")->getComponent<SpraySprinkles>();
    ASSERT_NE(spray, nullptr);
    EXPECT_EQ(spray->TagName, "sprinkle");
    // This and the values above must match the scene file, so a change there needs the same change
    // here.
    EXPECT_EQ(spray->maxPInsAtOnce, 5);
}

}  // namespace
}  // namespace sl::test
