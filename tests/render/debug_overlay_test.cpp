// The developer overlay's content: the scene tree, the selection's
// components, the frame time.
#ifdef SL_WITH_RENDER

#include "platform/render/debug_overlay.h"

#include "platform/visual/renderers.h"
#include "tests/support/engine_fixture.h"

namespace sl::render {
namespace {

// Compares the overlay's text and selection with a live scene. The fixture starts the engine,
// loads Clicks and runs one frame, so every fixture test begins from the same tree, while the
// frame time text needs no engine.
class DebugOverlayTest : public test::EngineTest {
protected:
    void SetUp() override {
        startEngine(test::fixtureDir("render"));
        loadScene("Clicks");
        frames(1);
    }
};

TEST_F(DebugOverlayTest, TheTreeListsTheSceneDepthFirstWithInactiveObjectsMarked) {
    std::vector<TreeLine> lines = sceneTreeLines(*engine);
    std::vector<std::string> texts;
    for (const TreeLine& l : lines)
        texts.push_back(l.text);
    // Two spaces of indent stand for one level. The heading takes index 0, so objects start at 1
    // and Box is lines[2].
    EXPECT_EQ(texts, (std::vector<std::string>{"Scene \"Clicks\"", "  Main Camera", "  Box",
                                               "  Box Lamp (inactive)", "  Canvas", "    Button",
                                               "      Label", "    Button Lamp (inactive)"}));
    EXPECT_EQ(lines[0].object, nullptr) << "a heading";
    EXPECT_EQ(lines[2].object, obj("Box"));
}

TEST_F(DebugOverlayTest, TheSelectionsComponentsShowWhetherTheyAreOn) {
    GameObject* box = obj("Box");
    box->getComponent<MeshRenderer>()->setEnabled(false);
    std::vector<std::string> lines = componentLines(*box);
    EXPECT_THAT(lines, ::testing::Contains("MeshRenderer (off)"));
    EXPECT_THAT(lines, ::testing::Contains("BoxCollider"));
}

TEST_F(DebugOverlayTest, PageKeysStepThroughObjectsAndWrapAround) {
    DebugOverlay overlay;
    // With nothing selected yet, one step lands on the first object, not on the heading.
    overlay.step(*engine, 1);
    EXPECT_EQ(overlay.selected(), obj("Main Camera"));
    // From index 0 to 2: inactive objects count as stops too.
    overlay.step(*engine, 2);
    EXPECT_EQ(overlay.selected()->name(), "Box Lamp");
    // Index 2 - 3 = -1 wraps to 6, the last of the seven objects.
    overlay.step(*engine, -3);
    EXPECT_EQ(overlay.selected()->name(), "Button Lamp") << "wrapped to the end";
}

TEST(DebugOverlayText, FrameTimeInMillisecondsAndFramesPerSecond) {
    EXPECT_EQ(frameTimeText(1.0f / 60), "16.7 ms (60 fps)");
    EXPECT_EQ(frameTimeText(0.05f), "50.0 ms (20 fps)");
    // A zero frame time has no finite rate, so it must read as 0 fps.
    EXPECT_EQ(frameTimeText(0), "0.0 ms (0 fps)");
}

}  // namespace
}  // namespace sl::render

#endif  // SL_WITH_RENDER
