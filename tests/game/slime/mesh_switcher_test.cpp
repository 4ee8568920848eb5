// MeshSwitcher and the simulated slime: loading a shape (buffers, bounds,
// collider), the clamped shape index, the panels of each shape, the
// decoration fill, the expand toggle and the button colour toggles.
#include <algorithm>
#include <fstream>

#include "game/slime/MeshSwitcher.h"
#include "game/slime/sim/SoftSlime.h"
#include "platform/physics/collider.h"
#include "platform/scene/content_check.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"
#include "tests/game/slime/slime_test_support.h"

namespace sl::test {
namespace {

// The triangle's three corners set it apart from the 16-vertex square that stands for the full
// slime, so a vertex count alone tells which of the two is loaded.
std::shared_ptr<Mesh> triangleMesh(Vec3 a, Vec3 b, Vec3 c) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {a, b, c};
    mesh->triangles = {0, 1, 2};
    mesh->recalculateNormals();
    return mesh;
}

// Builds a slime and a switcher by hand, wiring every reference the tests use. SetUp may be called
// again inside a test: it makes a fresh set of objects and points slime, box, meshCollider and
// switcher at them, so a pointer taken before the call belongs to the earlier set.
class MeshSwitcherTest : public SlimeStageTest {
protected:
    void SetUp() override {
        SlimeStageTest::SetUp();
        GameObject* slimeObject = createObject("Slime");
        auto* filter = slimeObject->addComponent<MeshFilter>();
        // This is the mesh the expand toggle returns to; the expand test expects it to have 4 × 4
        // = 16 vertices.
        filter->sharedMesh = squareMesh(4, 2);
        slimeObject->addComponent<MeshRenderer>();
        box = slimeObject->addComponent<BoxCollider>();
        meshCollider = slimeObject->addComponent<MeshCollider>();
        slime = slimeObject->addComponent<SoftSlime>();

        switcher = createObject("switcher")->addComponent<MeshSwitcher>();
        switcher->m_Slime = slime;
        for (int i = 0; i < 4; ++i) {
            // Each shape has its own size, so its first corner names it: shape 0 starts at x = -1,
            // shape 3 at x = -4. Four are needed because the tests load indices 0 to 3.
            float s = 1.0f + i;
            switcher->m_Meshes.push_back(triangleMesh({-s, 0, 0}, {0, 2 * s, 0}, {s, -1, 0}));
        }
        // Each pair holds the address of a switcher field and an object name. The loop fills the
        // field through the address, and the tests later look the object up by that name.
        for (auto [ref, name] : {std::pair{&switcher->shapePanel, "shapes"},
                                 {&switcher->colorPanel, "colours"},
                                 {&switcher->particlePanel, "decorations"},
                                 {&switcher->slide, "slide"},
                                 {&switcher->UiBtns, "buttons"},
                                 {&switcher->backBtn, "back"},
                                 {&switcher->homeBtn, "home"},
                                 {&switcher->partParent, "emitters"}}) {
            *ref = createObject(name);
        }
        // A decoration number is a child position under partParent, so the order of creation
        // matters: child 1 is emitter1.
        for (int i = 0; i < 3; ++i) {
            GameObject* emitter = createObject("emitter" + std::to_string(i));
            emitter->transform().setParent(&switcher->partParent->transform());
            emitter->addComponent<DecorationSpawner>();
        }
        // Each button gets an Image beside it on the same object, which is where the colour toggle
        // test reads the tint.
        for (auto [ref, name] : {std::pair{&switcher->timeBtn, "time"},
                                 {&switcher->colorBtn, "colour"},
                                 {&switcher->fullBtn, "full"}}) {
            GameObject* o = createObject(name);
            o->addComponent<Image>();
            *ref = o->addComponent<Button>();
        }
        GameObject* sliderObject = createObject("slider");
        switcher->mySlider = sliderObject->addComponent<Slider>();
        switcher->btnImg = createObject("expand")->addComponent<Image>();
        // Two separate sprites, because the expand test tells them apart by pointer.
        switcher->expend = {std::make_shared<Sprite>(), std::make_shared<Sprite>()};
        switcher->lipsMat = std::make_shared<Material>();
        switcher->lipsMat->name = "lips";
        switcher->noseMat = std::make_shared<Material>();
        switcher->noseMat->name = "nose";
        frames(1);
    }
    // Reports the material by name, with an empty result when the renderer has none. Only the lips
    // and nose materials are given names here, so those are the two that can be recognised.
    std::string slimeMaterial() const {
        auto m = slime->gameObject().getComponent<MeshRenderer>()->sharedMaterial();
        return m ? m->name : "";
    }
    // Reads the object's own active flag and ignores its parents, so an object under a hidden
    // parent still counts as shown.
    bool shown(const Ref<GameObject>& o) const { return o->activeSelf(); }

    SoftSlime* slime = nullptr;
    BoxCollider* box = nullptr;
    MeshCollider* meshCollider = nullptr;
    MeshSwitcher* switcher = nullptr;
};

TEST_F(MeshSwitcherTest, ShapeFillsTheSlimeAndPublishesItsScaledBounds) {
    switcher->m_Scale = 2;
    // With a scale of 2 the corners become (-2, 1, 6), (4, -2, 0) and (1, 8, 2), the numbers the
    // checks below use.
    switcher->SetFromMesh(*triangleMesh({-1, 0.5f, 3}, {2, -1, 0}, {0.5f, 4, 1}));
    ASSERT_EQ(slime->vertexCount(), 3);
    EXPECT_EQ(slime->positions[0], (Vec3{-2, 1, 6}));
    EXPECT_EQ(slime->restPositions[1], (Vec3{4, -2, 0}));
    EXPECT_EQ(slime->targetPositions[2], (Vec3{1, 8, 2}));
    // The first two uv components carry the scaled x and y of the vertex; z is not passed on.
    EXPECT_EQ(slime->uv0[2], (Vec4{1, 8, 0, 0}));
    EXPECT_EQ(slime->elasticity[1], 1.0f);
    EXPECT_EQ(slime->lockWeight[1], 1.0f);
    EXPECT_EQ(slime->triangles, (std::vector<int>{0, 1, 2}));
    // Packed as lowest x, lowest y, highest x, highest y. The lowest y comes from the second
    // corner and the highest from the third, so no single vertex gives the answer.
    EXPECT_EQ(Shader::globalVector("_Slime_Bounds"), (Vec4{-2, -2, 4, 8}));
    EXPECT_EQ(box->size, (Vec3{100, 100, 0.1f}));
    // Uploaded into the object's own mesh and its collider rebuilt.
    auto* filter = slime->gameObject().getComponent<MeshFilter>();
    EXPECT_EQ(filter->mesh()->vertices.size(), 3u);
    EXPECT_EQ(meshCollider->triangleCount(), 1);

    // An empty mesh has no lowest or highest corner, so the bounds must be set to zero outright
    // and not left at the last shape's values.
    switcher->SetFromMesh(Mesh{});
    EXPECT_EQ(Shader::globalVector("_Slime_Bounds"), (Vec4{0, 0, 0, 0}));
    EXPECT_EQ(slime->vertexCount(), 0);
}

TEST_F(MeshSwitcherTest, ShapeIndexBeyondTheListLoadsShapeZero) {
    switcher->changeMesh(7);
    EXPECT_EQ(switcher->m_Index, 0);
    EXPECT_EQ(slime->positions[0], (Vec3{-1, 0, 0})) << "shape 0, not past the list";
    // Shape 0 chosen properly leads to the decorations, so the colour panel here shows that the
    // panel follows the requested number 7, while the mesh and m_Index follow the fallback.
    EXPECT_TRUE(shown(switcher->colorPanel)) << "an unknown shape goes to the colours";
    EXPECT_FALSE(shown(switcher->shapePanel));
    EXPECT_TRUE(log::entries().empty() || !log::contains("out of range", LogLevel::Error));
}

// A colour or decoration number from a button that is past its list logs
// and changes nothing (the panels stay as they were).
TEST_F(MeshSwitcherTest, AColourOrDecorationPastItsListChangesNothing) {
    switcher->changeMesh(2);
    auto panels = [&] {
        return std::vector<bool>{shown(switcher->colorPanel), shown(switcher->particlePanel),
                                 shown(switcher->slide)};
    };
    const std::vector<bool> before = panels();
    // Cleared so that the warning found afterwards can only come from the next call.
    log::clear();
    // count() is the first number past the end, the nearest one that must be refused. childCount()
    // plays the same part below: with three emitters, 0 to 2 are valid and 3 is not.
    switcher->changeMat(switcher->colorMat.count());
    EXPECT_EQ(panels(), before);
    EXPECT_TRUE(log::contains("no colour", LogLevel::Warning));
    log::clear();
    switcher->changeParticles(switcher->partParent->transform().childCount());
    EXPECT_EQ(panels(), before);
    EXPECT_TRUE(log::contains("no decoration", LogLevel::Warning));
}

// The data check refuses a shape list too short for the nose.
TEST_F(MeshSwitcherTest, TheCheckWantsFourShapes) {
    std::filesystem::path content = makeTempDir("sl-few-shapes");
    std::filesystem::create_directories(content / "scenes");
    std::filesystem::create_directories(content / "resources");
    // A whole content folder with a single flaw: the scene is listed and its shape resource
    // exists, so the short m_Meshes list is the one thing left to report.
    std::ofstream(content / "scenes" / "build.yaml")
        << "scenes:\n  - {name: \"Few\", file: few.yaml}\n";
    std::ofstream(content / "resources" / "shape.yaml")
        << "mesh: {primitive: pillow, outline: heart}\n";
    std::ofstream(content / "scenes" / "few.yaml")
        << "objects:\n  - name: \"Switch\"\n    components:\n"
           "      - MeshSwitcher: {m_Meshes: [\"shape\", \"shape\"]}\n";
    startEngine(content);
    LoadReport report = checkContent(*engine);
    ASSERT_EQ(report.errors.size(), 1u) << ::testing::PrintToString(report.errors);
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // rest of the message free to change.
    EXPECT_EQ(report.errors[0].rfind("scenes/few.yaml: MeshSwitcher on \"Switch\": needs at least four", 0), 0u)
        << report.errors[0];
    std::filesystem::remove_all(content);
}

TEST_F(MeshSwitcherTest, EachShapeShowsItsPanelAndHidesItsButtons) {
    struct Case {
        int shape;
        const char* panel;
        const char* material;
        std::vector<const char*> hidden;
        bool regenerates;
    };
    const Case cases[] = {
        {0, "decorations", "lips", {"colour", "full"}, true},
        {1, "colours", "", {"time", "full"}, false},
        {2, "colours", "", {}, true},
        {3, "colours", "nose", {"full"}, true},
    };
    for (const Case& c : cases) {
        // Rebuilt for each case so that buttons hidden, materials set or transforms moved by one
        // shape cannot leak into the next.
        SetUp();
        switcher->changeMesh(c.shape);
        frames(10);
        EXPECT_EQ(switcher->m_Index, c.shape);
        EXPECT_TRUE(obj(c.panel) != nullptr) << c.shape << " shows " << c.panel;
        EXPECT_EQ(slimeMaterial(), c.material) << c.shape;
        for (const char* name : {"time", "colour", "full"}) {
            // Comparing with a string_view matches the text; two plain const char pointers would
            // compare addresses.
            bool hidden = std::find(c.hidden.begin(), c.hidden.end(), std::string_view(name)) !=
                          c.hidden.end();
            // obj() gives null for a hidden object, so this one comparison fails both when a
            // button wrongly stays and when it wrongly goes.
            EXPECT_EQ(obj(name) == nullptr, hidden) << c.shape << " " << name;
        }
        EXPECT_EQ(slime->regenerateOverTime, c.regenerates) << c.shape;
        EXPECT_FALSE(shown(switcher->homeBtn));
        EXPECT_TRUE(shown(switcher->backBtn));
        float y = slime->transform().localPosition().y;
        // Only the nose is raised, and in the next check only shape 1 is shrunk. The ten frames
        // above leave time for a movement spread over several frames to end.
        EXPECT_NEAR(y, c.shape == 3 ? 1.1f : 0.0f, 1e-4f) << c.shape;
        EXPECT_NEAR(slime->transform().localScale().x, c.shape == 1 ? 0.8f : 1.0f, 1e-6f);
    }
}

TEST_F(MeshSwitcherTest, DecorationChoiceAndFillSlider) {
    switcher->changeMesh(2);
    switcher->changeParticles(1);
    auto* spawner =
        switcher->partParent->transform().child(1)->gameObject().getComponent<DecorationSpawner>();
    EXPECT_FLOAT_EQ(spawner->fill, MeshSwitcher::kStartFill);
    EXPECT_EQ(obj("emitter0"), nullptr);
    EXPECT_NE(obj("emitter1"), nullptr);
    EXPECT_TRUE(shown(switcher->slide));
    EXPECT_TRUE(shown(switcher->UiBtns));
    // Set without notifying, so the fill changes only through the explicit call below. The
    // slider's range covers half the fill: 0.6 gives 0.3.
    switcher->mySlider->setValueWithoutNotify(0.6f);
    switcher->changePartVal();
    EXPECT_FLOAT_EQ(spawner->fill, 0.3f);

    switcher->clickBack();
    EXPECT_EQ(obj("emitter1"), nullptr);
    EXPECT_TRUE(shown(switcher->shapePanel));
    EXPECT_FALSE(shown(switcher->slide));
}

TEST_F(MeshSwitcherTest, ExpandTogglesBetweenTheFullMeshAndTheShape) {
    switcher->changeMesh(3);
    frames(10);
    switcher->changeToFull();
    EXPECT_EQ(switcher->count, 1);
    // 16 vertices mean the full mesh and 3 mean shape 3's triangle, so the second press must
    // restore the chosen shape and not merely flip count.
    EXPECT_EQ(slime->vertexCount(), 16) << "the full 4 × 4 mesh";
    EXPECT_EQ(switcher->btnImg->sprite, switcher->expend[0]);
    switcher->changeToFull();
    EXPECT_EQ(switcher->count, 0);
    EXPECT_EQ(slime->vertexCount(), 3);
    EXPECT_EQ(switcher->btnImg->sprite, switcher->expend[1]);
}

TEST_F(MeshSwitcherTest, ButtonColourTogglesRedThenGreen) {
    Image* time = switcher->timeBtn->gameObject().getComponent<Image>();
    switcher->changeTimeColor();
    EXPECT_EQ(time->color, (Color{1, 0, 0, 1}));
    switcher->changeTimeColor();
    EXPECT_EQ(time->color, (Color{0, 1, 0, 1}));
    Image* full = switcher->fullBtn->gameObject().getComponent<Image>();
    switcher->changeFullBtnColor();
    EXPECT_EQ(full->color, (Color{1, 0, 0, 1}));
    // The two buttons keep separate counters: two presses bring countclr back to 0, while the
    // single press on the other leaves countclr2 at 1.
    EXPECT_EQ(switcher->countclr, 0);
    EXPECT_EQ(switcher->countclr2, 1);
}

// A dent in the rest shape heals towards the target with regeneration on
// and stays with it off.
TEST_F(MeshSwitcherTest, SoftSlimeRegeneratesTowardsItsTargets) {
    for (bool regenerate : {true, false}) {
        slime->regenerateOverTime = regenerate;
        // Starts each pass from an undented mesh, so the first pass cannot affect the second.
        slime->rebuildFullMesh(true);
        const Vec3 target = slime->targetPositions[5];
        // Both the rest and current positions move, leaving the target as the only record of the
        // old place. If the rest position stayed, the vertex would spring back to it even with
        // regeneration off.
        slime->restPositions[5] = slime->positions[5] = target + Vec3{0, 0, -1};
        slime->upload();
        frames(300);
        // The remaining depth of the dent: 1 at the start, 0 once healed.
        const float left = target.z - slime->body().vertexPosition(5).z;
        if (regenerate)
            EXPECT_NEAR(left, 0.0f, 1e-2f);
        else
            EXPECT_GT(left, 0.5f);
    }
}

}  // namespace
}  // namespace sl::test
