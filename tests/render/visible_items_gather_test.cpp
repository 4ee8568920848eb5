// What the renderer draws of the visible components (spline tubes, world
// texts, text sprites, material slots, line and particle materials and
// order, wind, jelly), read from the Visibles fixture without a GPU.
#ifdef SL_WITH_RENDER

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "platform/render/scene_gather.h"
#include "platform/render/sprite_pictures.h"
#include "platform/render/text_cache.h"
#include "platform/visual/mesh_jelly.h"
#include "platform/visual/particle_system.h"
#include "platform/visual/renderers.h"
#include "platform/visual/spline.h"
#include "platform/visual/sprite_renderer.h"
#include "tests/support/engine_fixture.h"

namespace sl::render {
namespace {

// Gathers the running scene into a draw list and checks the meshes and blended triangle batches in
// it as plain data. Every gather() rereads the scene through the same gatherer and caches, so a
// test can change a component, gather again and compare the two passes. Draws are recognised by
// what they carry, such as a material colour, a sorting order or a mesh address, rather than by
// object name.
class VisibleItemsGatherTest : public test::EngineTest {
protected:
    void SetUp() override {
        startEngine(test::fixtureDir("render"));
        loadScene("Visibles");
        frames(1);
    }
    // The pass is returned by value, so pointers to its elements stay good only while the caller
    // keeps that pass. A list without cameras fails the expectation and gives an empty pass
    // instead of an out-of-range read.
    CameraPass gather() {
        DrawList list;
        gatherer.gather(*engine, 720, 1280, list);
        EXPECT_EQ(list.cameras.size(), 1u);
        return list.cameras.empty() ? CameraPass{} : list.cameras[0];
    }
    // Each channel may differ by 0.01, about 2.5 steps of 255; alpha is not compared.
    static bool near(Color a, const char* hex) {
        float c[4];
        // Skips the # and reads two hex digits per channel, so channel 1 starts at character 3.
        auto channel = [hex](int i) {
            return std::stoi(std::string(hex + 1 + 2 * i, 2), nullptr, 16) / 255.0f;
        };
        for (int i = 0; i < 3; ++i)
            c[i] = channel(i);
        return std::abs(a.r - c[0]) < 0.01f && std::abs(a.g - c[1]) < 0.01f &&
               std::abs(a.b - c[2]) < 0.01f;
    }
    // The extent of a batch along x (axis 0) or y (axis 1).
    static float extent(const TriangleBatch& b, int axis) {
        // The bounds start inverted so that the first vertex sets both; a batch without vertices
        // gives -2e9, not 0.
        float lo = 1e9f, hi = -1e9f;
        for (const Vertex2& v : b.vertices) {
            lo = std::min(lo, v.position[axis]);
            hi = std::max(hi, v.position[axis]);
        }
        return hi - lo;
    }
    static float widthOf(const TriangleBatch& b) { return extent(b, 0); }
    static float heightOf(const TriangleBatch& b) { return extent(b, 1); }

    TextCache texts;
    SpritePictures sprites;
    // Must stay declared after the two caches it is built from, since members are initialised in
    // declaration order.
    SceneGatherer gatherer{texts, sprites};
};

// The runs are counted in indices, not triangles: 36 indices are 12 triangles, and the blue run
// starts at 36, where the red one ends. The red draw must also come first in the pass.
TEST_F(VisibleItemsGatherTest, EachMaterialSlotIsItsOwnDrawOfItsRunOfTriangles) {
    CameraPass pass = gather();
    std::vector<const MeshDraw*> bottle;
    for (const MeshDraw& m : pass.meshes) {
        if (near(m.color, "#e02020") || near(m.color, "#2050ff"))
            bottle.push_back(&m);
    }
    ASSERT_EQ(bottle.size(), 2u);
    EXPECT_TRUE(near(bottle[0]->color, "#e02020"));
    EXPECT_EQ(bottle[0]->firstIndex, 0);
    EXPECT_EQ(bottle[0]->indexCount, 36);
    EXPECT_TRUE(near(bottle[1]->color, "#2050ff"));
    EXPECT_EQ(bottle[1]->firstIndex, 36);
    EXPECT_EQ(bottle[0]->key, bottle[1]->key) << "one mesh on the GPU";
}

TEST_F(VisibleItemsGatherTest, LinesAndParticlesSortByTheirOrderAndTakeTheirMaterialsTint) {
    auto* ps = engine->createObject("Puff")->addComponent<ParticleSystem>();
    // The fixture's line has order 5, so 7 lets each batch be found by its order alone.
    ps->sortingOrder = 7;
    std::string error;
    ps->material = std::dynamic_pointer_cast<Material>(
        engine->resources().asset("material", "materials/blue", error));
    // White leaves the material as the only source of the blue expected in the vertices.
    ps->startColor = Color::white();
    ps->play();
    // No frame runs before the gather, so the three particles must be there straight after emit.
    ps->emit(3);
    CameraPass pass = gather();
    const TriangleBatch* line = nullptr;
    const TriangleBatch* puff = nullptr;
    for (const TriangleBatch& b : pass.blended) {
        if (b.sortingOrder == 5)
            line = &b;
        if (b.sortingOrder == 7)
            puff = &b;
    }
    ASSERT_TRUE(line);
    EXPECT_TRUE(near(line->vertices[0].color, "#ff7a00")) << "white line, orange material";
    ASSERT_TRUE(puff);
    EXPECT_TRUE(near(puff->vertices[0].color, "#2050ff"));
}

TEST_F(VisibleItemsGatherTest, WorldTextAndTextSpritesArePicturesOfTheirWords) {
    std::string fontProblem;
    // Asserted first so that a font problem is reported in its own words, not as missing text.
    ASSERT_TRUE(texts.ready(fontProblem)) << fontProblem;
    CameraPass pass = gather();
    std::vector<const TriangleBatch*> words;
    for (const TriangleBatch& b : pass.blended) {
        if (b.sortingOrder == 1)
            words.push_back(&b);
    }
    ASSERT_EQ(words.size(), 2u);
    // Both batches have sorting order 1 and may come in either sequence, so the green one is taken
    // as the title.
    const TriangleBatch* title = near(words[0]->vertices[0].color, "#44ff66") ? words[0] : words[1];
    const TriangleBatch* plus = title == words[0] ? words[1] : words[0];
    ASSERT_NE(title->texture.rgba, nullptr);
    // characterSize 0.2 at font size 32: a line about 0.75 units high,
    // centred on the object; six letters are wider than high.
    EXPECT_NEAR(heightOf(*title), 0.75f, 0.2f);
    EXPECT_GT(widthOf(*title), 2 * heightOf(*title));
    EXPECT_TRUE(near(plus->vertices[0].color, "#33ccff"));
    // The expected height comes from the picture itself, whatever the font's metrics: 80 pixels
    // would have to be drawn 0.8 units high.
    ASSERT_NE(plus->texture.rgba, nullptr);
    // 64-pixel text at 100 pixels per unit: the picture's own size.
    EXPECT_NEAR(heightOf(*plus), plus->texture.height / 100.0f, 1e-4f);
}

// The address of the spline's tube is the draw's key and stays the same through an edit, so only
// the version can tell that the shape has changed.
TEST_F(VisibleItemsGatherTest, SplineIsALitTubeInItsMaterialsColourCachedUntilItChanges) {
    auto* cream = obj("Cream")->getComponent<Spline>();
    CameraPass pass = gather();
    auto tube = std::find_if(pass.meshes.begin(), pass.meshes.end(),
                             [&](const MeshDraw& m) { return m.key == &cream->tube(); });
    ASSERT_NE(tube, pass.meshes.end());
    EXPECT_TRUE(near(tube->color, "#ffd21f"));
    EXPECT_TRUE(tube->lit);
    EXPECT_FALSE(tube->transparent);
    const uint64_t version = tube->version;
    // Gathering an unchanged scene again gives the same count, so draws do not pile up in the
    // gatherer.
    EXPECT_EQ(gather().meshes.size(), pass.meshes.size());
    cream->setPoint(5, {3, 1, 0});
    CameraPass again = gather();
    for (const MeshDraw& m : again.meshes) {
        if (m.key == &cream->tube()) {
            EXPECT_NE(m.version, version);
        }
    }
    // Without its own material, a renderer's on the object colours it.
    cream->material = nullptr;
    auto* renderer = obj("Cream")->addComponent<MeshRenderer>();
    // In bytes this is 51, 230, 77, the #33e64d looked for below.
    renderer->material()->color = {0.2f, 0.9f, 0.3f, 1};
    bool recoloured = false;
    for (const MeshDraw& m : gather().meshes)
        recoloured = recoloured || (m.key == &cream->tube() && near(m.color, "#33e64d"));
    EXPECT_TRUE(recoloured);
    cream->setEnabled(false);
    // The first count was taken before the MeshRenderer was added, so one fewer means that the
    // tube is gone and the renderer adds no draw of its own.
    EXPECT_EQ(gather().meshes.size(), pass.meshes.size() - 1);
}

TEST_F(VisibleItemsGatherTest, WindStrengthSwaysOnlyItsMaterialsMeshes) {
    CameraPass pass = gather();
    int swaying = 0;
    for (const MeshDraw& m : pass.meshes) {
        if (near(m.color, "#30d040")) {
            ++swaying;
            EXPECT_FLOAT_EQ(m.wind, 3);
            EXPECT_NEAR(m.windBase, -0.8f, 1e-4f);
            EXPECT_NEAR(m.windHeight, 1.6f, 1e-4f);
        } else {
            // Compared exactly: a mesh of another material must carry no wind at all, not a small
            // remainder.
            EXPECT_EQ(m.wind, 0);
        }
    }
    // Makes sure the green branch above ran, and for one mesh only.
    EXPECT_EQ(swaying, 1);
}

TEST_F(VisibleItemsGatherTest, JellyScalesTheDrawingOnlyWhileEnabled) {
    auto* jelly = obj("Card")->addComponent<SpriteJelly>();
    // Even at speed 0 the poke must still show three frames later, as a width above 1.01 against 1
    // at rest.
    jelly->speed = 0;
    jelly->poke();
    frames(3);
    auto cardWidth = [this] {
        // The range-for keeps the temporary pass alive for the whole loop. If no batch has order
        // 2, the 0 returned below fails both width checks.
        for (const TriangleBatch& b : gather().blended) {
            if (b.sortingOrder == 2)
                return widthOf(b);
        }
        return 0.0f;
    };
    EXPECT_GT(cardWidth(), 1.01f);
    jelly->setEnabled(false);
    // No frame runs after the switch-off, so whether the jelly is enabled has to be looked up at
    // gather time.
    EXPECT_NEAR(cardWidth(), 1.0f, 1e-4f);

    GameObject* bottle = obj("Bottle");
    // A jump of 0.6 units in one step sets the mesh jelly wobbling without a poke.
    bottle->transform().setPosition(bottle->transform().position() + Vec3{0, 0.6f, 0});
    frames(3);
    ASSERT_TRUE(bottle->getComponent<MeshJelly>()->isWobbling());
    for (const MeshDraw& m : gather().meshes) {
        if (near(m.color, "#e02020")) {
            // The wobble belongs in the draw's matrix only, so a point one unit above the origin
            // lands elsewhere than the object's own transform puts it.
            EXPECT_NE(m.model.transformPoint({0, 1, 0}),
                      bottle->transform().localToWorld().transformPoint({0, 1, 0}));
        }
    }
}

TEST_F(VisibleItemsGatherTest, ALookReachesTheDrawAndAShadowedMeshGetsASoftShadowUnderIt) {
    GameObject* blob = engine->createObject("Blob");
    blob->transform().setPosition({1, 2, 0});
    std::string error;
    blob->addComponent<MeshFilter>()->sharedMesh = std::dynamic_pointer_cast<Mesh>(
        engine->resources().asset("mesh", "meshes/sphere", error));
    auto* renderer = blob->addComponent<MeshRenderer>();
    renderer->sharedMaterials = {std::dynamic_pointer_cast<Material>(
        engine->resources().asset("material", "materials/wet_blue", error))};
    auto countShadows = [this] {
        CameraPass pass = gather();
        // INT_MIN is the lowest order an int can hold, so no batch can sort beneath a soft shadow.
        return std::count_if(pass.blended.begin(), pass.blended.end(),
                             [](const TriangleBatch& b) { return b.sortingOrder == INT_MIN; });
    };
    // Blob is already in the scene but its shadow strength is not set yet, so the later difference
    // comes from that value alone, however many shadows the fixture has.
    const auto shadowsBefore = countShadows();

    renderer->material()->shadow = 0.5f;
    CameraPass pass = gather();
    const MeshDraw* drawn = nullptr;
    // The model matrix takes the local origin to the object's position, so the sphere is the mesh
    // whose origin lies at height 2.
    for (const MeshDraw& d : pass.meshes)
        drawn = std::abs(d.model.transformPoint({}).y - 2) < 1e-4f ? &d : drawn;
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->look, static_cast<int>(MaterialLook::wet));
    EXPECT_NEAR(drawn->gloss, 0.8f, 1e-6f);
    ASSERT_EQ(countShadows(), shadowsBefore + 1);
    const TriangleBatch* shadow = nullptr;
    for (const TriangleBatch& b : pass.blended)
        shadow = b.sortingOrder == INT_MIN ? &b : shadow;
    ASSERT_TRUE(shadow);
    // Flat at the sphere's foot (radius 0.8 about y = 2), a little wider than it, dark.
    for (const Vertex2& v : shadow->vertices)
        EXPECT_NEAR(v.position.y, 1.2f, 0.02f);
    // The sphere is 2 * 0.8 = 1.6 wide; the shadow may reach up to one and a half times that, 2.4.
    EXPECT_GT(extent(*shadow, 0), 1.6f);
    EXPECT_LT(extent(*shadow, 0), 2.4f);
    // The material's shadow strength arrives unchanged as the vertex alpha.
    EXPECT_NEAR(shadow->vertices[0].color.a, 0.5f, 1e-6f);
}

}  // namespace
}  // namespace sl::render

#endif  // SL_WITH_RENDER
