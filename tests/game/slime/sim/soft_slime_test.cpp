// The simulated slime in a scene, through the input layer: a finger that
// lands on it pulls the surface under it and a tap leaves a dent; two
// fingers pull at once; the stretch sound follows the pull; decoration
// pieces ride the surface and a fill change keeps the pieces already out.
#include <gtest/gtest.h>

#include "game/slime/sim/DecorationSpawner.h"
#include "game/slime/sim/SoftSlime.h"
#include "tests/game/slime/slime_test_support.h"

namespace sl::test {
namespace {

class SoftSlimeTest : public SlimeStageTest {
protected:
    void SetUp() override {
        SlimeStageTest::SetUp();
        GameObject* o = createObject("Slime");
        auto* filter = o->addComponent<MeshFilter>();
        PrimitiveRecipe recipe;
        recipe.primitive = "pillow";
        recipe.size = {4, 4, 2};
        recipe.segments = 40;
        recipe.rings = 12;
        filter->sharedMesh = makePrimitive(recipe);
        o->addComponent<MeshRenderer>();
        stretch = makeSoundObject("stretch");
        slime = o->addComponent<SoftSlime>();
        slime->stretchSound = stretch;
        frames(1);
    }
    // The vertex of the front nearest the world point.
    int frontVertexNear(Vec3 world) const {
        int best = 0;
        for (int v = 0; v < slime->body().vertexCount(); ++v)
            if (distance(slime->body().vertexPosition(v), world) <
                distance(slime->body().vertexPosition(best), world))
                best = v;
        return best;
    }
    SoftSlime* slime = nullptr;
    AudioSource* stretch = nullptr;
};

TEST_F(SoftSlimeTest, AFingerOnTheSlimePullsItAndATapDentsIt) {
    const Vec3 top{0, 1, -0.87f};  // on the front surface
    const int v = frontVertexNear(top);
    const Vec3 start = slime->body().vertexPosition(v);
    device().fingerDown(0, screenOf(start));
    frames(2);
    EXPECT_TRUE(slime->body().holding(0));
    for (int f = 1; f <= 30; ++f) {
        device().fingerMove(0, screenOf(start + Vec3{0, 0.05f * f, 0}));
        frames(1);
    }
    frames(30);
    EXPECT_GT(slime->body().vertexPosition(v).y - start.y, 1.0f);
    EXPECT_TRUE(stretch->isPlaying());
    device().fingerUp(0);
    frames(240);
    EXPECT_LT(distance(slime->body().vertexPosition(v), start), 0.05f);
    EXPECT_FALSE(stretch->isPlaying());

    // A quick tap leaves a dent that heals.
    device().fingerDown(0, screenOf(start));
    frames(3);
    device().fingerUp(0);
    frames(6);
    EXPECT_GT(slime->body().vertexPosition(v).z - start.z, 0.05f);
    frames(400);
    EXPECT_LT(slime->body().vertexPosition(v).z - start.z, 0.02f);
}

TEST_F(SoftSlimeTest, AFingerOffTheSlimeGrabsNothingAndTwoFingersPullAtOnce) {
    device().fingerDown(5, screenOf({5, 5, 0}));
    frames(2);
    EXPECT_EQ(slime->body().fingersDown(), 0);
    device().fingerUp(5);
    const Vec3 left{-1, 0, -0.8f}, right{1, 0, -0.8f};
    const int l = frontVertexNear(left), r = frontVertexNear(right);
    const float before = slime->body().vertexPosition(r).x - slime->body().vertexPosition(l).x;
    device().fingerDown(0, screenOf(slime->body().vertexPosition(l)));
    device().fingerDown(1, screenOf(slime->body().vertexPosition(r)));
    frames(1);
    EXPECT_EQ(slime->body().fingersDown(), 2);
    for (int f = 1; f <= 20; ++f) {
        device().fingerMove(0, screenOf(left + Vec3{-0.05f * f, 0, 0}));
        device().fingerMove(1, screenOf(right + Vec3{0.05f * f, 0, 0}));
        frames(1);
    }
    frames(30);
    EXPECT_GT(slime->body().vertexPosition(r).x - slime->body().vertexPosition(l).x, before + 1.4f);
}

TEST_F(SoftSlimeTest, DecorationsRideTheSurfaceAndAFillChangeKeepsThePiecesOut) {
    GameObject* o = createObject("Glitter");
    auto* renderer = o->addComponent<MeshRenderer>();
    renderer->sharedMaterials = {std::make_shared<Material>(), std::make_shared<Material>()};
    auto* glitter = o->addComponent<DecorationSpawner>();
    glitter->maxPieces = 100;
    glitter->setFill(0.3f);
    frames(1);
    ASSERT_EQ(glitter->placedCount(), 30);
    std::vector<int> triangles;
    for (int k = 0; k < 30; ++k)
        triangles.push_back(glitter->pieceTriangle(k));

    // Pull the slime: each piece is still on its triangle as it is now.
    const Vec3 start = slime->body().vertexPosition(frontVertexNear({0, 0, -1}));
    device().fingerDown(0, screenOf(start));
    for (int f = 1; f <= 20; ++f) {
        device().fingerMove(0, screenOf(start + Vec3{0.04f * f, 0.04f * f, 0}));
        frames(1);
    }
    const std::vector<int>& tris = slime->triangles;
    for (int k = 0; k < 30; ++k) {
        const int t = glitter->pieceTriangle(k);
        const Vec3 a = slime->body().vertexPosition(tris[3 * t]);
        const Vec3 b = slime->body().vertexPosition(tris[3 * t + 1]);
        const Vec3 c = slime->body().vertexPosition(tris[3 * t + 2]);
        const Vec3 n = normalize(cross(b - a, c - a));
        EXPECT_NEAR(dot(glitter->pieceAnchor(k) - a, n), 0.0f, 1e-4f);
    }
    // The drawn pieces: one submesh per material, every piece drawn.
    const Mesh& drawn = *o->getComponent<MeshFilter>()->drawnMesh();
    EXPECT_EQ(drawn.subMeshCount(), 2);
    EXPECT_EQ(drawn.vertexCount(), 30 * 5);  // a fleck: centre and four corners

    glitter->setFill(0.6f);
    frames(1);
    EXPECT_EQ(glitter->placedCount(), 60);
    glitter->setFill(0.1f);
    frames(1);
    ASSERT_EQ(glitter->placedCount(), 10);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(glitter->pieceTriangle(k), triangles[k]);
}

}  // namespace
}  // namespace sl::test
