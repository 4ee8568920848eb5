// The soft body under the simulated slime: a pull follows the finger and
// springs back (healing with regeneration on, staying with it off), two
// fingers stretch the slime between them, a press keeps the volume and
// bulges the rest, a poke leaves a dent, and the result does not depend on
// the frame step.
#include <gtest/gtest.h>

#include <cmath>

#include "game/slime/sim/soft_body.h"
#include "platform/visual/mesh.h"

namespace slime {
namespace {

using sl::Vec3;

std::shared_ptr<sl::Mesh> blob() {
    sl::PrimitiveRecipe recipe;
    recipe.primitive = "pillow";
    recipe.size = {2, 2, 1};
    recipe.segments = 40;
    recipe.rings = 12;
    return sl::makePrimitive(recipe);
}

struct BodyTest : ::testing::Test {
    void SetUp() override {
        mesh = blob();
        body.setMesh(mesh->vertices, mesh->triangles);
    }
    void run(float seconds, float dt = 1.0f / 60.0f) {
        for (float t = 0; t < seconds - 1e-6f; t += dt)
            body.step(dt);
    }
    // The front's top-most vertex near x = 0, and its particle.
    int frontTop() const {
        int best = 0;
        for (int v = 0; v < mesh->vertexCount(); ++v) {
            const Vec3 p = mesh->vertices[v];
            if (std::fabs(p.x) < 0.15f && p.z < -0.1f && p.y > mesh->vertices[best].y)
                best = v;
        }
        return best;
    }
    std::shared_ptr<sl::Mesh> mesh;
    SoftBody body;
};

TEST_F(BodyTest, APullFollowsTheFingerAndSpringsBack) {
    for (bool regenerate : {true, false}) {
        SCOPED_TRACE(regenerate ? "regenerating" : "not regenerating");
        SetUp();
        body.regenerationOn = regenerate;
        const int v = frontTop();
        const Vec3 start = mesh->vertices[v];
        body.grab(0, start);
        body.moveFinger(0, start + Vec3{0, 1.2f, 0});
        run(1.5f);
        // The grabbed vertex is most of the way to the finger, and its
        // neighbourhood came along, less far.
        EXPECT_GT(body.vertexPosition(v).y - start.y, 0.9f);
        EXPECT_LT(body.vertexPosition(v).y - start.y, 1.3f);
        body.release(0);
        run(4);
        const float left = sl::distance(body.vertexPosition(v), start);
        if (regenerate)
            EXPECT_LT(left, 0.03f);
        else
            EXPECT_GT(left, 0.1f);  // the held pull left its mark
    }
}

TEST_F(BodyTest, AReleaseOvershootsALittle) {
    const int v = frontTop();
    const Vec3 start = mesh->vertices[v];
    body.grab(0, start);
    body.moveFinger(0, start + Vec3{0, 0.3f, 0});
    run(0.3f);
    body.release(0);
    float lowest = 1e9f;
    for (int frame = 0; frame < 120; ++frame) {
        body.step(1.0f / 60.0f);
        lowest = std::min(lowest, body.vertexPosition(v).y - start.y);
    }
    EXPECT_LT(lowest, -0.002f);  // it swung past its rest place
    EXPECT_GT(lowest, -0.1f);    // by a little
}

TEST_F(BodyTest, TwoFingersPullingApartStretchTheSlimeBetweenThem) {
    auto width = [&] {
        float low = 1e9f, high = -1e9f;
        for (int v = 0; v < body.vertexCount(); ++v) {
            low = std::min(low, body.vertexPosition(v).x);
            high = std::max(high, body.vertexPosition(v).x);
        }
        return high - low;
    };
    const float before = width();
    body.grab(0, {-0.6f, 0, -0.4f});
    body.grab(1, {0.6f, 0, -0.4f});
    EXPECT_EQ(body.fingersDown(), 2);
    body.moveFinger(0, {-1.6f, 0, -0.4f});
    body.moveFinger(1, {1.6f, 0, -0.4f});
    run(1);
    EXPECT_GT(width(), before + 0.8f);
    EXPECT_GT(body.particlePosition(body.nearestParticle({1.6f, 0, -0.4f})).x -
                  body.particlePosition(body.nearestParticle({-1.6f, 0, -0.4f})).x,
              2.6f);
    // The middle came along, less than the ends: it is stretched, not moved.
    const int middle = body.nearestParticle({0, 0, -0.5f});
    EXPECT_LT(std::fabs(body.particlePosition(middle).x), 0.2f);
}

TEST_F(BodyTest, APressKeepsTheVolumeAndBulgesElsewhere) {
    const float volume = body.volume();
    body.grab(0, {0, 0, -0.5f});
    body.moveFinger(0, {0, 0, 0});  // pressed half its depth in
    run(1);
    EXPECT_NEAR(body.volume(), volume, 0.03f * volume);
    // The rim swelled outwards.
    const int rim = body.nearestParticle({1, 0, 0});
    EXPECT_GT(body.particlePosition(rim).x, 1.005f);
}

TEST_F(BodyTest, APokeLeavesADentThatHealsOnlyWithRegeneration) {
    for (bool regenerate : {true, false}) {
        SetUp();
        body.regenerationOn = regenerate;
        const int v = body.nearestParticle({0, 0, -0.5f});
        body.poke({0, 0, -0.5f}, {0, 0, 1}, 0.2f, 0.4f);
        run(0.5f);
        const float dent = body.particlePosition(v).z + 0.5f;
        EXPECT_GT(dent, 0.05f);
        run(5);
        const float later = body.particlePosition(v).z + 0.5f;
        if (regenerate)
            EXPECT_LT(later, 0.01f);
        else
            EXPECT_GT(later, 0.05f);
    }
}

TEST_F(BodyTest, TheFrameStepDoesNotChangeTheResult) {
    std::vector<std::vector<Vec3>> results;
    for (float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 120.0f}) {
        SetUp();
        const int v = frontTop();
        const Vec3 start = mesh->vertices[v];
        body.grab(0, start);
        // The finger moves steadily up, as a drag does, for 0.5 s, then holds.
        const int frames = static_cast<int>(std::lround(0.5f / dt));
        for (int f = 1; f <= frames; ++f) {
            body.moveFinger(0, start + Vec3{0, 0.8f * f / frames, 0});
            body.step(dt);
        }
        run(0.5f, dt);
        body.release(0);
        run(0.5f, dt);
        std::vector<Vec3> positions, normals;
        body.writeVertices(positions, normals);
        results.push_back(positions);
    }
    float worst = 0;
    for (size_t i = 0; i < results[0].size(); ++i)
        for (size_t k = 1; k < results.size(); ++k)
            worst = std::max(worst, sl::distance(results[0][i], results[k][i]));
    EXPECT_LT(worst, 0.01f);
}

}  // namespace
}  // namespace slime
