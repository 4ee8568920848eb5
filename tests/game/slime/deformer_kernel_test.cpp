// The squish deformer's arithmetic on tiny meshes: the spring, the push and
// its threshold, the uniform scale, the normals, and agreement with the
// plain one-vertex-at-a-time version kept beside the benchmark.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/deformer_reference.h"
#include "game/slime/deformer_kernel.h"
#include "platform/visual/mesh.h"

namespace {

using sl::Vec3;
using slime::DeformerVertices;
using slime::PushSettings;
using slime::SpringSettings;

DeformerVertices singleTriangle(Vec3 a = {0, 0, 0}, Vec3 b = {1, 0, 0}, Vec3 c = {0, 1, 0}) {
    std::vector<Vec3> v{a, b, c};
    std::vector<int> t{0, 1, 2};
    DeformerVertices body;
    body.reset(v.data(), v.size(), t.data(), t.size());
    return body;
}

TEST(DeformerKernel, DisplacedVertexRingsDownWithDecayingAmplitude) {
    DeformerVertices body = singleTriangle();
    body.setPosition(0, {0.1f, 0, 0});
    const float dt = 1.0f / 60.0f;
    std::vector<float> peaks;  // |x| at each turn of the motion
    float previous = 0.1f, beforePrevious = 0.1f;
    bool crossedZero = false;
    for (int frame = 0; frame < 600; ++frame) {
        body.springStep(dt, 1.0f, SpringSettings{});
        float x = body.position(0).x;
        if (x * previous < 0)
            crossedZero = true;
        if (std::fabs(previous) > std::fabs(beforePrevious) && std::fabs(previous) >= std::fabs(x))
            peaks.push_back(std::fabs(previous));
        beforePrevious = previous;
        previous = x;
    }
    EXPECT_TRUE(crossedZero) << "spring 20 with damping 5 overshoots the rest position";
    ASSERT_GE(peaks.size(), 1u);
    float last = 0.1f;
    for (float p : peaks) {
        EXPECT_LT(p, last);
        last = p;
    }
    EXPECT_NEAR(body.position(0).x, 0.0f, 1e-5f);
    EXPECT_NEAR(body.velocity(0).x, 0.0f, 1e-5f);
    // The untouched vertices never moved.
    EXPECT_EQ(body.position(1).x, 1.0f);
    EXPECT_EQ(body.position(2).y, 1.0f);
}

TEST(DeformerKernel, OneFrameAtScaleTwoMatchesHandComputedValues) {
    // Vertex 1 rests at (1, 0, 0) and is displaced by 0.1 in x; dt 0.1.
    DeformerVertices body = singleTriangle();
    body.setPosition(1, {1.1f, 0, 0});
    body.springStep(0.1f, 2.0f, SpringSettings{20, 5, 1});
    // displacement 0.1 * 2 = 0.2; velocity 0 - 0.2 * 20 * 0.1 = -0.4, times
    // (1 - 5 * 0.1) = -0.2; position 1.1 + -0.2 * (0.1 / 2) = 1.09.
    EXPECT_NEAR(body.velocity(1).x, -0.2f, 1e-6f);
    EXPECT_NEAR(body.position(1).x, 1.09f, 1e-6f);

    // A push from the origin at scale 2 on the undisplaced triangle.
    DeformerVertices pushed = singleTriangle();
    pushed.addForce({0, 0, 0}, PushSettings{10, 1}, 0.1f, 2.0f);
    // Vertex 1 at 2 scaled units: 10 / (1 + 4) * 0.1 = 0.2; vertex 2 the same along +y.
    EXPECT_NEAR(pushed.velocity(1).x, 0.2f, 1e-6f);
    EXPECT_NEAR(pushed.velocity(2).y, 0.2f, 1e-6f);
    EXPECT_EQ(pushed.velocity(1).y, 0.0f);
}

TEST(DeformerKernel, RetentionAndReducerOfTheSlimeVariant) {
    DeformerVertices body = singleTriangle();
    body.setVelocity(1, {1, 0, 0});
    body.springStep(0.1f, 1.0f, SpringSettings{20, 5, 0.9f});
    // No displacement: the velocity only loses (0.9 - 0.5) of itself.
    EXPECT_NEAR(body.velocity(1).x, 0.4f, 1e-6f);

    DeformerVertices pushed = singleTriangle();
    pushed.addForce({0, 0, 0}, PushSettings{10, 0.5f}, 0.1f, 1.0f);
    // 10 / (1 + 1) * 0.5 * 0.1 along +x.
    EXPECT_NEAR(pushed.velocity(1).x, 0.25f, 1e-6f);
}

struct ThresholdCase {
    const char* what;
    Vec3 vertex;
    float scale;
    bool pushed;
};

TEST(DeformerKernel, PushThresholdAndFarVertices) {
    const ThresholdCase cases[] = {
        {"at the point", {0, 0, 0}, 1, false},
        {"just inside 0.00001", {0.000009f, 0, 0}, 1, false},
        {"just outside 0.00001", {0.000011f, 0, 0}, 1, true},
        {"inside, but outside once scaled by 2", {0.000006f, 0, 0}, 2, true},
        {"outside, but inside once scaled by 0.5", {0.000015f, 0, 0}, 0.5f, false},
        {"a thousand units away", {1000, 0, 0}, 1, true},
    };
    for (const ThresholdCase& c : cases) {
        DeformerVertices body = singleTriangle(c.vertex, {5, 5, 5}, {6, 5, 5});
        body.addForce({0, 0, 0}, PushSettings{10, 1}, 1.0f / 60.0f, c.scale);
        EXPECT_EQ(body.velocity(0).x > 0, c.pushed) << c.what;
        EXPECT_EQ(body.velocity(0).y, 0.0f) << c.what;
        EXPECT_TRUE(std::isfinite(body.velocity(0).x)) << c.what;
    }
}

TEST(DeformerKernel, NormalsOfAFlatMeshAndItsWrittenPositions) {
    std::vector<Vec3> v;
    std::vector<int> t;
    slime::reference::makeGrid(3, v, t);
    for (Vec3& p : v)
        p.z = 0;
    DeformerVertices body;
    body.reset(v.data(), v.size(), t.data(), t.size());
    std::vector<Vec3> positions(v.size()), normals(v.size());
    body.writeMesh(positions.data(), normals.data());
    for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_EQ(positions[i], v[i]);
        // The grid winds clockwise seen from -z: normals point to -z.
        EXPECT_NEAR(normals[i].z, -1.0f, 1e-6f);
        EXPECT_NEAR(normals[i].x, 0.0f, 1e-6f);
    }
}

TEST(DeformerKernel, DropsTrianglesWithBadIndicesAndKeepsLonelyVerticesAtZeroNormal) {
    std::vector<Vec3> v{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {3, 3, 3}};
    std::vector<int> t{0, 1, 2, 0, 1, 9, 2, -1, 0};
    DeformerVertices body;
    body.reset(v.data(), v.size(), t.data(), t.size());
    EXPECT_EQ(body.triangleCount(), 1u);
    EXPECT_EQ(body.droppedTriangles(), 2);
    std::vector<Vec3> positions(4), normals(4);
    body.writeMesh(positions.data(), normals.data());
    EXPECT_EQ(normals[3], (Vec3{0, 0, 0}));
    EXPECT_NEAR(normals[0].z, 1.0f, 1e-6f);
}

struct Variant {
    const char* what;
    float scale;
    SpringSettings spring;
    PushSettings push;
};

struct TestMesh {
    const char* what;
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
};

std::vector<TestMesh> equivalenceMeshes() {
    std::vector<TestMesh> meshes;
    meshes.push_back({"grid", {}, {}});
    slime::reference::makeGrid(23, meshes.back().vertices, meshes.back().triangles);  // 529
    // A closed sphere: poles where many thin triangles meet, seams, strips
    // of every length.
    sl::PrimitiveRecipe recipe;
    recipe.primitive = "sphere";
    recipe.segments = 25;
    recipe.rings = 13;
    std::shared_ptr<sl::Mesh> sphere = sl::makePrimitive(recipe);
    meshes.push_back({"sphere", sphere->vertices, sphere->triangles});
    return meshes;
}

// Switches the kernel to its plain x86-64 build for the life of the value.
struct PlainVectorCode {
    explicit PlainVectorCode(bool on) { slime::usePlainVectorCode(on); }
    ~PlainVectorCode() { slime::usePlainVectorCode(false); }
};

// Runs the plain version and the kernel side by side for 90 frames, the
// kernel twice: through springStep + writeMesh and through frameStep; and
// all of it for both builds of the kernel's loops.
TEST(DeformerKernel, AgreesWithThePlainVersionWithinFloatRounding) {
    for (bool plainBuild : {false, true}) {
        SCOPED_TRACE(plainBuild ? "plain x86-64 build" : "build the processor picks");
        PlainVectorCode build(plainBuild);
        const Variant variants[] = {
            {"plain deformer", 1.0f, {20, 5, 1}, {10, 1}},
            {"scale 2", 2.0f, {20, 5, 1}, {10, 1}},
            {"slime variant", 0.7f, {35, 3, 0.95f}, {6, 0.4f}},
        };
        for (const TestMesh& mesh : equivalenceMeshes()) {
            const std::vector<Vec3>& v = mesh.vertices;
            ASSERT_GT(v.size(), 300u) << mesh.what << ": more than one block of the vertex pass";
            if (std::string(mesh.what) == "grid") {
                DeformerVertices probe;
                probe.reset(v.data(), v.size(), mesh.triangles.data(), mesh.triangles.size());
                ASSERT_LT(probe.normalsPlan().ringSize, v.size()) << "the ring wraps on the grid";
            }
            for (const Variant& variant : variants) {
                slime::reference::PlainDeformer plain(v, mesh.triangles);
                DeformerVertices stepped, fused;
                stepped.reset(v.data(), v.size(), mesh.triangles.data(), mesh.triangles.size());
                fused.reset(v.data(), v.size(), mesh.triangles.data(), mesh.triangles.size());
                std::vector<Vec3> positions(v.size()), normals(v.size());
                std::vector<Vec3> fusedPositions(v.size()), fusedNormals(v.size());
                const float dt = 1.0f / 60.0f;
                float worst = 0;
                bool fusedDiffers = false;
                for (int frame = 0; frame < 90; ++frame) {
                    if (frame < 30) {
                        Vec3 point{0.3f * std::sin(frame * 0.2f), 0.2f, -0.1f};
                        // A second push in the same frame, as touch and mouse give.
                        for (Vec3 p : {point, v[(frame * 7) % v.size()]}) {
                            plain.addDeformingForce(p, variant.push, dt);
                            stepped.addForce(p, variant.push, dt, plain.uniformScale);
                            fused.addForce(p, variant.push, dt, plain.uniformScale);
                        }
                    }
                    plain.frameStep(dt, variant.scale, variant.spring);
                    stepped.springStep(dt, variant.scale, variant.spring);
                    stepped.writeMesh(positions.data(), normals.data());
                    fused.frameStep(dt, variant.scale, variant.spring, fusedPositions.data(),
                                    fusedNormals.data());
                    for (size_t i = 0; i < v.size(); ++i) {
                        for (int axis = 0; axis < 3; ++axis) {
                            float d1 = std::fabs(positions[i][axis] - plain.meshVertices[i][axis]);
                            float d2 = std::fabs(normals[i][axis] - plain.meshNormals[i][axis]);
                            float d3 = std::fabs(stepped.velocity(i)[axis] -
                                                 plain.vertexVelocities[i][axis]);
                            worst = std::max({worst, d1, d2, d3});
                        }
                        fusedDiffers = fusedDiffers || fusedPositions[i] != positions[i] ||
                                       fusedNormals[i] != normals[i] ||
                                       fused.velocity(i) != stepped.velocity(i);
                    }
                }
                EXPECT_LT(worst, 2e-5f) << mesh.what << ", " << variant.what;
                EXPECT_FALSE(fusedDiffers) << mesh.what << ", " << variant.what
                                           << ": frameStep is springStep + writeMesh, exactly";
            }
        }
    }
}

// A mesh big enough for the streamed writes, a few frames against the
// plain version.
TEST(DeformerKernel, LargeMeshAgreesWithThePlainVersion) {
    std::vector<Vec3> v;
    std::vector<int> t;
    slime::reference::makeGrid(363, v, t);  // 131,769 vertices
    for (bool plainBuild : {false, true}) {
        PlainVectorCode build(plainBuild);
        slime::reference::PlainDeformer plain(v, t);
        DeformerVertices body;
        body.reset(v.data(), v.size(), t.data(), t.size());
        EXPECT_LT(body.normalsPlan().ringSize, v.size() / 8) << "the ring is a small window";
        std::vector<Vec3> positions(v.size()), normals(v.size());
        const float dt = 1.0f / 60.0f;
        for (int frame = 0; frame < 3; ++frame) {
            plain.addDeformingForce({0.1f, -0.2f, -0.1f}, {10, 1}, dt);
            body.addForce({0.1f, -0.2f, -0.1f}, {10, 1}, dt, 1.0f);
            plain.frameStep(dt, 1.0f, {20, 5, 1});
            body.frameStep(dt, 1.0f, {20, 5, 1}, positions.data(), normals.data());
        }
        float worstPosition = 0, worstNormal = 0;
        for (size_t i = 0; i < v.size(); ++i) {
            for (int axis = 0; axis < 3; ++axis) {
                worstPosition = std::max(
                    worstPosition, std::fabs(positions[i][axis] - plain.meshVertices[i][axis]));
                worstNormal =
                    std::max(worstNormal, std::fabs(normals[i][axis] - plain.meshNormals[i][axis]));
            }
        }
        const char* which = plainBuild ? "plain build" : "picked build";
        EXPECT_LT(worstPosition, 2e-6f) << which;
        // Edges here are 1/362 long on coordinates up to 0.5, so each edge
        // already carries a relative rounding error near 2e-5 in both
        // versions, which the normals inherit.
        EXPECT_LT(worstNormal, 1e-4f) << which;
    }
}

// Every step of the frame is correctly rounded IEEE arithmetic in a fixed
// order (the normals too divide by an exact square root), so the two
// builds of the loops give the same bits, as any processor would. A build
// that fused multiplies and adds, reordered a sum or used an estimate in
// only one of its loop versions shows here.
TEST(DeformerKernel, BothBuildsGiveTheSameBits) {
    for (const TestMesh& mesh : equivalenceMeshes()) {
        const std::vector<Vec3>& v = mesh.vertices;
        std::vector<Vec3> positions[2], normals[2];
        for (bool plainBuild : {false, true}) {
            PlainVectorCode build(plainBuild);
            DeformerVertices body;
            body.reset(v.data(), v.size(), mesh.triangles.data(), mesh.triangles.size());
            positions[plainBuild].resize(v.size());
            normals[plainBuild].resize(v.size());
            for (int frame = 0; frame < 20; ++frame) {
                body.addForce({0.2f * std::cos(frame * 0.3f), 0.1f, -0.3f}, {10, 1}, 1.0f / 60.0f,
                              1.5f);
                body.frameStep(1.0f / 60.0f, 1.5f, {20, 5, 1}, positions[plainBuild].data(),
                               normals[plainBuild].data());
            }
        }
        for (size_t i = 0; i < v.size(); ++i) {
            ASSERT_EQ(positions[0][i], positions[1][i]) << mesh.what << ", vertex " << i;
            ASSERT_EQ(normals[0][i], normals[1][i]) << mesh.what << ", vertex " << i;
        }
    }
}

TEST(DeformerKernel, QueuedPushesShowInVelocityAndSurviveAFullQueue) {
    // More pushes than the queue holds, read back before and after the step,
    // against the plain version pushing at once.
    std::vector<Vec3> v;
    std::vector<int> t;
    slime::reference::makeGrid(9, v, t);
    slime::reference::PlainDeformer plain(v, t);
    DeformerVertices body;
    body.reset(v.data(), v.size(), t.data(), t.size());
    const PushSettings push{10, 1};
    const float dt = 1.0f / 60.0f;
    for (int p = 0; p < DeformerVertices::kPushQueueSize * 2 + 1; ++p) {
        Vec3 point{0.1f * p, -0.05f * p, -0.2f};
        plain.addDeformingForce(point, push, dt);
        body.addForce(point, push, dt, 1.0f);
    }
    for (size_t i = 0; i < v.size(); ++i) {
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(body.velocity(i)[axis], plain.vertexVelocities[i][axis], 1e-5f) << i;
    }
    // Setting a velocity applies the queue first, so the set value stays.
    body.addForce({0, 0, -1}, push, dt, 1.0f);
    body.setVelocity(3, {0, 0, 0});
    EXPECT_EQ(body.velocity(3), (Vec3{0, 0, 0}));
    body.springStep(dt, 1.0f, SpringSettings{});
    EXPECT_EQ(body.velocity(3), (Vec3{0, 0, 0})) << "no displacement, no push left over";
}

}  // namespace
