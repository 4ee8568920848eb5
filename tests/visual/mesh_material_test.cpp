// Meshes, blend shapes and materials: procedural shapes, OBJ files, copies
// that leave the shared asset alone, and per-renderer material instances.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/visual/material.h"
#include "platform/visual/mesh.h"
#include "platform/visual/renderers.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

// Loads the Visuals scene, whose two slimes share one mesh and one material; the material tests
// build on the same setup.
class MeshTest : public EngineTest {
protected:
    void SetUp() override {
        startEngine(fixtureDir("ui"));
        loadScene("Visuals");
    }
};

// Needs no engine: a primitive is built from its recipe alone.
TEST(MeshPrimitiveTest, EveryPrimitiveIsWellFormedAndSized) {
    struct Case {
        const char* primitive;
        Vec3 size;
        bool closedRound;  // normals point away from the centre
    } cases[] = {
        {"box", {1, 2, 3}, true},      {"sphere", {1, 1, 1}, true}, {"capsule", {1, 2, 1}, true},
        {"cylinder", {1, 2, 1}, true}, {"plane", {4, 0, 2}, false}, {"quad", {2, 1, 0}, false},
        {"blob", {1, 0.6f, 1}, false}, {"bowl", {2, 0.6f, 1.5f}, false},
        {"tube", {0.4f, 1.5f, 0.4f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.primitive);
        PrimitiveRecipe recipe;
        recipe.primitive = c.primitive;
        recipe.size = c.size;
        auto m = makePrimitive(recipe);
        ASSERT_TRUE(m);
        ASSERT_GT(m->triangleCount(), 0);
        // One normal and one uv per vertex. The loops below index the normals by vertex number, so
        // a shorter array would be read past its end.
        ASSERT_EQ(m->normals.size(), m->vertices.size());
        ASSERT_EQ(m->uvs.size(), m->vertices.size());
        for (int i : m->triangles)
            ASSERT_TRUE(i >= 0 && i < m->vertexCount());
        for (Vec3 n : m->normals)
            ASSERT_NEAR(length(n), 1, 1e-4);
        Vec3 lo, hi;
        m->boundsOf(lo, hi);
        // The blob and the capsule are left out, so their bounds are not held to the recipe's size
        // here.
        if (std::string(c.primitive) != "blob" && std::string(c.primitive) != "capsule") {
            EXPECT_NEAR(hi.x - lo.x, c.size.x, 1e-4);
            EXPECT_NEAR(hi.y - lo.y, c.size.y, 1e-4);
            EXPECT_NEAR(hi.z - lo.z, c.size.z, 1e-4);
        }
        if (c.closedRound) {
            // These shapes are centred on the origin, so a vertex position doubles as the
            // direction away from the centre. A negative dot product means an inward normal; the
            // small tolerance only absorbs rounding.
            for (int i = 0; i < m->vertexCount(); ++i)
                ASSERT_GT(dot(m->normals[i], m->vertices[i]), -1e-4) << i;
        }
    }
    // An unknown name gives null, not an exception or a fallback shape.
    EXPECT_FALSE(makePrimitive(PrimitiveRecipe{"teapot"}));
}

TEST(MeshPrimitiveTest, OpenShellsFaceOutwardsWithAFloorAndWallsRimThick) {
    for (const char* primitive : {"bowl", "tube"}) {
        SCOPED_TRACE(primitive);
        PrimitiveRecipe recipe;
        recipe.primitive = primitive;
        // With an outer radius of 1, a height of 1 and a rim of 0.15, the inner wall meets the rim
        // at radius 0.85, and the bowl's inside floor lies at y = -0.5 + 0.15 = -0.35.
        recipe.size = {2, 1, 2};
        recipe.rim = 0.15f;
        auto m = makePrimitive(recipe);
        ASSERT_TRUE(m);
        // Each triangle's winding agrees with its corners' normals, so the
        // renderer and the lighting see the same side.
        for (int t = 0; t < m->triangleCount(); ++t) {
            const int* tri = &m->triangles[t * 3];
            // The cross product of two edges points to the side the winding faces, and its length
            // is twice the triangle's area. Near zero that direction is only rounding noise, so
            // such triangles are skipped.
            const Vec3 face = cross(m->vertices[tri[1]] - m->vertices[tri[0]],
                                    m->vertices[tri[2]] - m->vertices[tri[0]]);
            if (length(face) < 1e-7f)
                continue;  // the sliver at a pole
            for (int k = 0; k < 3; ++k)
                ASSERT_GT(dot(face, m->normals[tri[k]]), 0) << "triangle " << t;
        }
        // The inside floor is rim-thick above the bottom and faces up; the
        // rim is flat and rim wide.
        bool floor = false, rimInner = false;
        // Several vertices can sit at the same place with different normals, as at a hard edge, so
        // one upward-facing vertex at each sought position is enough. A normal with y above 0.99
        // counts as facing up.
        for (int i = 0; i < m->vertexCount(); ++i) {
            const Vec3 v = m->vertices[i];
            if (std::hypot(v.x, v.z) < 1e-5f && std::fabs(v.y - (-0.5f + 0.15f)) < 1e-5f)
                floor = floor || m->normals[i].y > 0.99f;
            if (std::fabs(std::hypot(v.x, v.z) - 0.85f) < 1e-4f && std::fabs(v.y - 0.5f) < 1e-5f)
                rimInner = rimInner || m->normals[i].y > 0.99f;
        }
        EXPECT_TRUE(floor);
        EXPECT_TRUE(rimInner);
    }
}

TEST(MeshPrimitiveTest, FlatShapesFaceTheirExpectedSide) {
    auto quad = makePrimitive(PrimitiveRecipe{"quad"});
    auto plane = makePrimitive(PrimitiveRecipe{"plane"});
    // Both shapes are flat, so the first normal stands for the whole side.
    EXPECT_EQ(quad->normals[0], (Vec3{0, 0, -1}));  // towards a camera looking along +z
    EXPECT_EQ(plane->normals[0], (Vec3{0, 1, 0}));
}

TEST(MeshObjTest, ObjQuadsAreFannedAndIndicesMayCountFromTheEnd) {
    std::string error;
    // The -1 names the last vertex read, number 4, so the face is 1 2 3 4. Fanned from its first
    // corner it becomes two triangles that share their corners, which keeps the vertex count at 4.
    auto m = parseObj("sq", "v 0 0 0\nv 0 1 0\nv 1 1 0\nv 1 0 0\nf 1 2 3 -1\n", error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->triangleCount(), 2);
    EXPECT_EQ(m->vertexCount(), 4);
    // The corners run up and then right, so the edges (0, 1, 0) and (1, 1, 0) give a cross product
    // of (0, 0, -1).
    EXPECT_EQ(m->normals[0], (Vec3{0, 0, -1}));  // recomputed: the file has none
    struct Bad {
        const char* text;
        const char* reason;
    } bad[] = {
        {"v 0 0 0\nf 1 2 3\n", "index out of range"},
        {"v 0 0 0\nv 1 0 0\nf 1 2\n", "three corners"},
        {"v 0 0 0\n", "no faces"},
    };
    // A refused text gives null and puts the reason in the error string: a face naming vertices 2
    // and 3 when only one exists, a face with two corners, and a file without faces.
    for (const Bad& b : bad) {
        EXPECT_FALSE(parseObj("bad", b.text, error));
        EXPECT_NE(error.find(b.reason), std::string::npos) << error;
    }
}

TEST_F(MeshTest, MeshesLoadFromYamlAndObjResources) {
    std::string error;
    // The loader returns a general asset pointer. The cast gives null both for a failed load and
    // for an asset of another type, so one assertion covers both.
    auto tri =
        std::dynamic_pointer_cast<Mesh>(engine->resources().asset("mesh", "meshes/tri", error));
    ASSERT_TRUE(tri) << error;
    EXPECT_EQ(tri->uvs[2], (Vec2{1, 1}));
    auto blob = obj("Slime A")->getComponent<MeshFilter>()->sharedMesh;
    ASSERT_TRUE(blob);
    EXPECT_EQ(blob->blendShapeIndex("Lift"), 1);
}

TEST_F(MeshTest, WritableCopyLeavesTheSharedMeshAndOtherObjectsAlone) {
    auto* a = obj("Slime A")->getComponent<MeshFilter>();
    auto* b = obj("Slime B")->getComponent<MeshFilter>();
    // Without a common mesh to begin with, the checks on the second slime would hold trivially.
    ASSERT_EQ(a->sharedMesh, b->sharedMesh);
    // Copied by value, so it keeps the old position whatever happens to the mesh.
    const Vec3 original = a->sharedMesh->vertices[5];
    // The first call makes this object's private copy, and from then on that copy is what is
    // drawn. Code that only reads should use sharedMesh or drawnMesh(), or it creates a copy for
    // nothing.
    Mesh* own = a->mesh();
    EXPECT_EQ(a->mesh(), own);  // the same copy on every call
    own->vertices[5] = {9, 9, 9};
    own->recalculateNormals();
    EXPECT_EQ(a->drawnMesh()->vertices[5], (Vec3{9, 9, 9}));
    EXPECT_EQ(a->sharedMesh->vertices[5], original);
    EXPECT_EQ(b->drawnMesh()->vertices[5], original);
    EXPECT_FALSE(b->hasOwnMesh());
}

TEST_F(MeshTest, BlendShapeWeightsAreKeptUnclampedAndMorphProportionally) {
    auto* skin = obj("Squishy")->getComponent<SkinnedMeshRenderer>();
    ASSERT_EQ(skin->blendShapeCount(), 2);
    // Weights below 0 and above 100 must read back exactly as set, so any limit is up to the
    // caller.
    for (float w : {150.0f, -20.0f, 100.0f, 0.0f, 400.0f}) {
        skin->setBlendShapeWeight(1, w);
        EXPECT_FLOAT_EQ(skin->getBlendShapeWeight(1), w);
    }
    skin->setBlendShapeWeight(1, 150);
    const auto baked = skin->bakedVertices();
    // A weight of 100 applies a shape's full offset. Vertex 3 is moved up by 1 in this shape, so
    // 150 moves it by 1.5.
    EXPECT_NEAR(baked[3].y, skin->sharedMesh->vertices[3].y + 1.5f, 1e-5);
    // With two shapes the valid indices are 0 and 1; one past the end and a negative index both
    // throw, for setting and for reading.
    EXPECT_THROW(skin->setBlendShapeWeight(2, 1), ScriptError);
    EXPECT_THROW(skin->getBlendShapeWeight(-1), ScriptError);
}

TEST_F(MeshTest, ProceduralBlendShapeKindsMoveVerticesTheExpectedWay) {
    auto sphere = makePrimitive(PrimitiveRecipe{"sphere"});
    struct Case {
        const char* kind;
        int top;  // sign of the top vertex's y change
    } cases[] = {{"squash", -1}, {"stretch", 1}, {"inflate", 1}, {"dent", -1}};
    for (const Case& c : cases) {
        BlendShapeRecipe recipe;
        recipe.kind = c.kind;
        std::string error;
        ASSERT_TRUE(addProceduralBlendShape(*sphere, recipe, error)) << error;
        // The shapes pile up on the one sphere, so the last one is the shape just added. Its last
        // offset belongs to the last vertex.
        const float dy = sphere->blendShapes.back().deltas.back().y;  // the top pole
        // Only the direction is compared, so a kind's strength may change freely, but a shape that
        // leaves the pole in place fails.
        EXPECT_EQ(dy > 0 ? 1 : (dy < 0 ? -1 : 0), c.top) << c.kind;
    }
    BlendShapeRecipe bad;
    bad.kind = "twirl";
    std::string error;
    EXPECT_FALSE(addProceduralBlendShape(*sphere, bad, error));
}

// --- Materials ---------------------------------------------------------------------

class MaterialTest : public MeshTest {};

TEST_F(MaterialTest, PerRendererMaterialLeavesTheSharedOneUntouched) {
    auto* a = obj("Slime A")->getComponent<MeshRenderer>();
    auto* b = obj("Slime B")->getComponent<MeshRenderer>();
    // Taken before material() is called, so the later checks compare against the original asset
    // and not the copy.
    std::shared_ptr<Material> shared = a->sharedMaterial();
    ASSERT_EQ(shared, b->sharedMaterial());
    const Color green = shared->color;
    // Makes the renderer's own copy on the first call and returns the same one afterwards. Edits
    // to it show on this renderer only.
    Material* own = a->material();
    own->color = {1, 0, 0, 1};
    own->setFloat("_WindStrength", 0.9f);
    EXPECT_EQ(a->material(), own);
    EXPECT_EQ(a->drawnMaterials()[0].get(), own);
    EXPECT_EQ(shared->color, green);
    EXPECT_FLOAT_EQ(shared->getFloat("_WindStrength"), 0.2f);
    EXPECT_EQ(b->drawnMaterials()[0], shared);
    EXPECT_EQ(b->drawnMaterials()[0]->color, green);
    EXPECT_EQ(own->name, "slime (Instance)");
}

TEST_F(MaterialTest, MaterialPropertiesComeFromData) {
    auto m = obj("Slime A")->getComponent<MeshRenderer>()->sharedMaterial();
    // The green channel comes from two hex digits: 0xdd is 221, and 221 / 255 is about 0.867.
    EXPECT_NEAR(m->color.g, 0xdd / 255.0f, 1e-6);
    EXPECT_EQ(m->texture, "sprites/dot");
    EXPECT_FALSE(m->transparent);
    EXPECT_FALSE(m->hasFloat("_Missing"));
    // The second argument is what a missing property reads as.
    EXPECT_FLOAT_EQ(m->getFloat("_Missing", 3), 3);
    EXPECT_EQ(m->getVector("_Tint"), (Vec4{1, 0.5f, 0.5f, 1}));
}

TEST_F(MaterialTest, SettingASharedMaterialDropsTheOwnCopy) {
    auto* a = obj("Slime A")->getComponent<MeshRenderer>();
    // Creates an own copy first, so that there is something for the new shared material to
    // replace.
    a->material()->color = Color::black();
    auto fresh = std::make_shared<Material>();
    a->setSharedMaterial(fresh);
    EXPECT_EQ(a->drawnMaterials()[0], fresh);
}

TEST_F(MaterialTest, GlobalShaderVectorsAreOneTableResetBetweenRuns) {
    // A name that was never set reads as the zero vector, and the reset brings it back to that.
    EXPECT_EQ(Shader::globalVector("_Slime_Bounds"), Vec4{});
    Shader::setGlobalVector("_Slime_Bounds", {1, 2, 3, 4});
    EXPECT_EQ(Shader::globalVector("_Slime_Bounds"), (Vec4{1, 2, 3, 4}));
    resetAllClassWide();
    EXPECT_EQ(Shader::globalVector("_Slime_Bounds"), Vec4{});
}

// Has no SetUp, because the test must write its data files before the engine starts on them.
class MaterialLookTest : public EngineTest {};

TEST_F(MaterialLookTest, LooksGlossShadowAndSecondColourComeFromDataAndBadOnesAreRefused) {
    const auto dir = makeTempDir("looks");
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "resources/materials");
    // An empty scene list will do, since no scene is loaded here.
    std::ofstream(dir / "scenes/build.yaml") << "scenes: []\n";
    struct Case {
        const char* file;
        const char* body;
        MaterialLook look;
        bool transparent;
        const char* error;  // a part of the load error, or empty when it loads
    } cases[] = {
        {"plain", "material: {color: \"#ffffff\"}", MaterialLook::plain, false, ""},
        {"wet", "material: {color: \"#5fe0a0\", look: wet, gloss: 3, shadow: 0.4}",
         MaterialLook::wet, false, ""},
        {"clear", "material: {color: \"#c8f4ff\", look: clear}", MaterialLook::clear, true, ""},
        {"cloth", "material: {look: cloth, color2: \"#ff0000\"}", MaterialLook::cloth, false, ""},
        {"shiny", "material: {look: shiny}", MaterialLook::plain, false,
         "unknown look \"shiny\" (plain, wet, glitter, metal, clear, wall, cloth, wood)"},
        {"badcolour", "material: {look: wall, color2: \"pink-ish\"}", MaterialLook::plain, false,
         "bad color2"},
    };
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the engine starts.
    for (const Case& c : cases)
        std::ofstream(dir / "resources/materials" / (std::string(c.file) + ".yaml")) << c.body;
    startEngine(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        auto m = std::dynamic_pointer_cast<Material>(
            engine->resources().asset("material", std::string("materials/") + c.file, error));
        // A non-empty text marks a row that must be refused; its look and transparency are then
        // not compared.
        if (*c.error) {
            EXPECT_FALSE(m);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(m) << error;
        EXPECT_EQ(m->look, c.look);
        // The "clear" data says nothing about transparency, yet the material must be transparent:
        // the look alone switches it on.
        EXPECT_EQ(m->transparent, c.transparent);
    }
    std::string error;
    auto wet = std::dynamic_pointer_cast<Material>(
        engine->resources().asset("material", "materials/wet", error));
    // The data asks for a gloss of 3, which is lowered to 1 and not refused, unlike an unknown
    // look or a bad colour.
    EXPECT_FLOAT_EQ(wet->gloss, 1) << "clamped to 0..1";
    EXPECT_FLOAT_EQ(wet->shadow, 0.4f);
    EXPECT_EQ(wet->instanceCopy()->look, MaterialLook::wet) << "an own copy keeps the look";
    auto cloth = std::dynamic_pointer_cast<Material>(
        engine->resources().asset("material", "materials/cloth", error));
    EXPECT_FLOAT_EQ(cloth->color2.r, 1);
    EXPECT_FLOAT_EQ(cloth->color2.g, 0);
}

}  // namespace
}  // namespace sl::test
