// Two small scene scripts: the slime viewer (a finished look on the slime
// with its camera and light, or the second view with one slime layer) and
// a level's squish settings for the main camera's squish input.
#include <gtest/gtest.h>

#include "game/shell/ScreeenActivator.h"
#include "game/shell/SlimeScene.h"
#include "game/slime/MeshDeformerInput.h"
#include "platform/camera/camera.h"
#include "platform/visual/renderers.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

// Builds the objects the two scripts need by hand in an empty scene and checks what the scripts
// switch on, off or overwrite. SetUp wires a viewer to two cameras, two lights, a second slime
// object and three looks and layers, keeping the named objects in a map so that a test can ask by
// name whether one is active. The squish test ignores the viewer and adds its own main camera.
// Both scripts take numbers that start at 1, and a number without an entry must leave the state
// alone and log a warning.
class SlimeViewerTest : public EngineTest {
protected:
    void SetUp() override {
        startEngine(fixtureDir("slime"));
        loadScene("Empty");
        viewer = createObject("Viewer")->addComponent<SlimeScene>();
        viewer->SlimeObj = Ref<GameObject>(createObject("SlimeObj"));
        viewer->SlimeObj->addComponent<MeshRenderer>();
        for (const char* name : {"cam1", "cam2", "newSlime", "light1", "light2"})
            objects[name] = createObject(name);
        viewer->cam1 = Ref<GameObject>(objects["cam1"]);
        viewer->cam2 = Ref<GameObject>(objects["cam2"]);
        viewer->newSlime = Ref<GameObject>(objects["newSlime"]);
        viewer->light1 = Ref<GameObject>(objects["light1"]);
        viewer->light2 = Ref<GameObject>(objects["light2"]);
        // Names start at 1 while the lists start at 0, so look2 sits at index 1 and is what
        // SlimeSelect(2) must draw.
        for (int i = 0; i < 3; ++i) {
            auto m = std::make_shared<Material>();
            m->name = "look" + std::to_string(i + 1);
            viewer->SlimeList.push_back(m);
            viewer->SlimeLayer.push_back(Ref<GameObject>(createObject("layer" + std::to_string(i + 1))));
        }
    }
    // Works only for the five names created in SetUp: for another name operator[] would insert a
    // null pointer, and activeSelf would be called through it.
    bool on(const char* name) { return objects[name]->activeSelf(); }
    SlimeScene* viewer = nullptr;
    std::map<std::string, GameObject*> objects;
};

TEST_F(SlimeViewerTest, ALookOrALayerShowsItsViewAndHidesTheOther) {
    viewer->SlimeSelect(2);
    EXPECT_EQ(viewer->SlimeObj->getComponent<MeshRenderer>()->drawnMaterials().front()->name, "look2");
    EXPECT_TRUE(on("cam1"));
    EXPECT_FALSE(on("newSlime"));
    EXPECT_TRUE(on("light1"));
    EXPECT_FALSE(on("light2"));

    // Starts from the state the first selection left, so the switch between views is tested and
    // not just a fresh set-up. Number 3 means SlimeLayer[2].
    viewer->SlimeSelect_new(3);
    EXPECT_TRUE(on("newSlime"));
    EXPECT_TRUE(on("cam2"));
    EXPECT_FALSE(on("cam1"));
    EXPECT_FALSE(viewer->SlimeObj->activeSelf());
    EXPECT_FALSE(viewer->SlimeLayer[0]->activeSelf());
    EXPECT_TRUE(viewer->SlimeLayer[2]->activeSelf());
    EXPECT_TRUE(on("light2"));
    EXPECT_FALSE(on("light1"));

    // Numbers past the lists change nothing.
    viewer->SlimeSelect(4);
    // 0 lies just below the first number as 4 lies just above the last, so both ends of the range
    // are covered. The view must still be the one from SlimeSelect_new(3).
    viewer->SlimeSelect_new(0);
    EXPECT_TRUE(on("newSlime"));
    EXPECT_TRUE(viewer->SlimeLayer[2]->activeSelf());
    EXPECT_TRUE(log::contains("no slime look 4", LogLevel::Warning));
    EXPECT_TRUE(log::contains("no slime layer 0", LogLevel::Warning));
}

TEST_F(SlimeViewerTest, ALevelSetsTheCameraSquishForceAndOffset) {
    GameObject* camera = createObject("Main Camera");
    // The level is never handed the input component, so the tag and the Camera component are what
    // mark this object as the main camera.
    camera->setTag("MainCamera");
    camera->addComponent<Camera>();
    auto* input = camera->addComponent<MeshDeformerInputSlime>();
    struct Case {
        int level;
        float force, offset;
    };
    for (const Case& c : {Case{1, 8, 0.2f}, Case{2, 14, 0.05f}, Case{3, 14, 0.05f}}) {
        // The three passes share one input, so its values are put back each time. Level 1 leaves 8
        // and 0.2, while level 3 has no entry in CameraVal and must leave the 14 and 0.05 set
        // here.
        input->force = 14;
        input->forceOffset = 0.05f;
        auto* level = createObject("Level")->addComponent<ScreeenActivator>();
        level->CameraVal.push_back({8, 0.2f});
        level->CameraVal.push_back({14, 0.05f});
        // The settings are filled in after addComponent and before the frame runs, so the script
        // must not apply them before that frame.
        level->LevelValue = c.level;
        frames(1);
        EXPECT_FLOAT_EQ(input->force, c.force) << c.level;
        EXPECT_FLOAT_EQ(input->forceOffset, c.offset) << c.level;
    }
    EXPECT_TRUE(log::contains("no level 3", LogLevel::Warning));
}

}  // namespace
}  // namespace sl::test
