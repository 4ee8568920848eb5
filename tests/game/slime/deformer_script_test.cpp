// The deformer bodies and inputs in a running engine: the mesh copy and its
// rewrite, the zero-scale guard, the push through the camera ray, the
// squish sounds, and the touch path's finger rules.
#include <cmath>

#include "game/slime/MeshDeformer.h"
#include "game/activities/diy/MeshDeformerMultiInputDIY.h"
#include "game/slime/MeshDeformerInput.h"
#include "tests/game/slime/slime_test_support.h"

namespace sl::test {
namespace {

// Row 2, column 2, counted from zero: 2 * 5 + 2 = 12.
constexpr int kCentre = 12;  // the middle vertex of the 5 × 5 square

class SlimeDeformerTest : public SlimeStageTest {};

TEST_F(SlimeDeformerTest, BodyDeformsItsOwnMeshCopyAndRingsBackToRest) {
    auto* body = makeSlime<MeshDeformer>();
    frames(1);
    auto* filter = body->gameObject().getComponent<MeshFilter>();
    ASSERT_TRUE(body->isSetUp());
    ASSERT_TRUE(filter->hasOwnMesh());

    // Displaces the vertex directly, without a push, so that what follows is the spring's work
    // alone.
    body->vertices().setPosition(kCentre, {0, 0, 0.2f});
    frames(1);
    Mesh* mesh = filter->mesh();
    EXPECT_GT(mesh->vertices[kCentre].z, 0.1f);
    // Below 0.2 shows that the spring has already pulled the vertex back; the lower bound above
    // shows that the displacement reached the mesh at all.
    EXPECT_LT(mesh->vertices[kCentre].z, 0.2f);
    // The neighbours' normals lean away from the bump.
    EXPECT_GT(std::fabs(mesh->normals[kCentre - 1].x), 0.01f);
    // The mesh asset that other objects may share stays flat, since the body writes only to its
    // own copy.
    EXPECT_EQ(filter->sharedMesh->vertices[kCentre].z, 0.0f);

    frames(600);
    EXPECT_NEAR(mesh->vertices[kCentre].z, 0.0f, 1e-5f);
    EXPECT_NEAR(mesh->normals[kCentre - 1].z, -1.0f, 1e-4f);
}

TEST_F(SlimeDeformerTest, ZeroScaleSkipsTheStepLogsOnceAndResumes) {
    auto* body = makeSlime<MeshDeformer>();
    frames(1);
    body->vertices().setPosition(kCentre, {0, 0, 0.2f});
    // The spring step divides dt by the scale, so a zero in x would put infinities or NaN into the
    // positions.
    body->transform().setLocalScale({0, 1, 1});
    frames(10);
    Mesh* mesh = body->deformingMesh();
    // Exact equality: had even one of the ten frames run the spring, the value would have changed.
    EXPECT_EQ(body->vertices().position(kCentre).z, 0.2f);
    for (const Vec3& v : mesh->vertices)
        EXPECT_TRUE(std::isfinite(v.x + v.y + v.z));
    EXPECT_EQ(log::count("local scale x is 0"), 1);

    // The displacement of 0.2 was kept while the step was skipped, so the spring picks it up here
    // and brings it to rest.
    body->transform().setLocalScale({1, 1, 1});
    frames(600);
    EXPECT_NEAR(mesh->vertices[kCentre].z, 0.0f, 1e-5f);
    EXPECT_EQ(log::count("local scale x is 0"), 1);
}

TEST_F(SlimeDeformerTest, HeldMouseOnTheSlimePushesItAwayFromTheCamera) {
    auto* body = makeSlime<MeshDeformer>();
    cameraObject->addComponent<MeshDeformerInput>();
    frames(1);
    holdMouseAt({0.1f, 0.1f, 0});
    frames(1);
    // The push shows in the velocity first; the mesh is checked a few frames later, once that
    // velocity has moved the vertex.
    EXPECT_GT(body->vertices().velocity(kCentre).z, 0.0f);
    frames(3);
    EXPECT_GT(body->deformingMesh()->vertices[kCentre].z, 0.0f);
}

TEST_F(SlimeDeformerTest, InputsPushOnlyTheirOwnBodyAndOnlyOnAHit) {
    struct Case {
        const char* what;
        Vec3 pointer;
        bool bodyIsSlimeVariant;
        bool pushed;
    };
    const Case cases[] = {
        {"on the slime", {0, 0, 0}, false, true},
        {"beside the slime", {3, 0, 0}, false, false},
        {"on a body of another class", {0, 0, 0}, true, false},
    };
    for (const Case& c : cases) {
        // The loop runs inside one test, so each case sets up its own stage instead of going on
        // with the slime and held mouse of the case before.
        SetUp();
        // Both arms of the conditional need a common type; the cast on one lets the other convert
        // to the base pointer.
        DeformerBody* body = c.bodyIsSlimeVariant
                                 ? static_cast<DeformerBody*>(makeSlime<MeshDeformerSlime>())
                                 : makeSlime<MeshDeformer>();
        cameraObject->addComponent<MeshDeformerInput>();
        frames(1);
        holdMouseAt(c.pointer);
        frames(2);
        EXPECT_EQ(body->vertices().velocity(kCentre).z > 0, c.pushed) << c.what;
    }
}

TEST_F(SlimeDeformerTest, SquishSoundPlaysOnHitsAndStopsOnMissAndRelease) {
    auto* body = makeSlime<tarvoMeshDeformer>();
    body->velocityModified = 1;
    body->attenutedReducer = 1;
    cameraObject->addComponent<tarvoMeshDeformerMultiInput>();
    AudioSource* sound = makeSoundObject("Slime");
    frames(1);

    holdMouseAt({0, 0, 0});
    frames(1);
    EXPECT_TRUE(sound->isPlaying()) << "pressing the slime";
    // The button stays down while the pointer leaves, so only the missed ray can stop the sound.
    device().mouseMove(screenOf({4, 0, 0}));
    frames(1);
    EXPECT_FALSE(sound->isPlaying()) << "the ray misses";
    device().mouseMove(screenOf({0, 0, 0}));
    frames(1);
    EXPECT_TRUE(sound->isPlaying()) << "back on the slime";
    device().mouseUp(0);
    frames(1);
    EXPECT_FALSE(sound->isPlaying()) << "released";

    // The touch path: a moving finger plays it, lifting the finger stops it.
    device().fingerDown(3, screenOf({0, 0, 0}));
    frames(1);
    // The finger has had a frame of its own since it came down, so this frame sees it as moving;
    // the sound is checked only after the move.
    device().fingerMove(3, screenOf({0.2f, 0, 0}));
    frames(1);
    EXPECT_TRUE(sound->isPlaying()) << "finger moving on the slime";
    device().fingerUp(3);
    frames(1);
    EXPECT_FALSE(sound->isPlaying()) << "finger lifted";

    device().fingerDown(3, screenOf({0, 0, 0}));
    frames(1);
    device().fingerMove(3, screenOf({0.2f, 0, 0}));
    frames(1);
    // An assertion, because the check after the cancel would pass without meaning if the sound had
    // never started.
    ASSERT_TRUE(sound->isPlaying());
    device().fingerCancel(3);
    frames(1);
    EXPECT_FALSE(sound->isPlaying()) << "a cancelled finger stops it too";
}

// No sound object is made here; the push must still work and nothing may be logged as an error,
// though lower levels are allowed.
TEST_F(SlimeDeformerTest, MissingSoundObjectIsSkippedSilently) {
    auto* body = makeSlime<MeshDeformerSlime>();
    body->velocityModified = 1;
    body->attenutedReducer = 0.5f;
    cameraObject->addComponent<MeshDeformerInputSlime>();
    frames(1);
    holdMouseAt({0, 0, 0});
    frames(2);
    device().mouseUp(0);
    frames(1);
    EXPECT_GT(body->vertices().velocity(kCentre).z, 0.0f);
    for (const LogEntry& e : log::entries())
        EXPECT_NE(e.level, LogLevel::Error) << e.text;
}

// The second finger lands beside the slime at (6, 6). In the last case the first finger also
// arrives as the mouse, and the slime is pushed although two fingers are down.
TEST_F(SlimeDeformerTest, DiyTouchPathDeformsWithOneFingerButNotWithTwo) {
    struct Case {
        const char* what;
        int fingers;
        bool mouseFromTouch;
        bool pushed;
    };
    const Case cases[] = {
        {"one finger", 1, false, true},
        {"two fingers", 2, false, false},
        {"two fingers, the first also reported as the mouse", 2, true, true},
    };
    for (const Case& c : cases) {
        SetUp();
        Input::setMouseFromTouch(c.mouseFromTouch);
        auto* body = makeSlime<MeshDeformer>();
        cameraObject->addComponent<MeshDeformerMultiInputDIY>();
        frames(1);
        device().fingerDown(0, screenOf({0, 0, 0}));
        if (c.fingers == 2)
            device().fingerDown(1, screenOf({6, 6, 0}));
        frames(1);
        // Both fingers move in every frame, the first to x 0.05, 0.10 and 0.15, the second to y
        // 5.9, 5.8 and 5.7, so no frame has a lone moving finger.
        for (int i = 1; i <= 3; ++i) {
            device().fingerMove(0, screenOf({0.05f * i, 0, 0}));
            if (c.fingers == 2)
                device().fingerMove(1, screenOf({6, 6 - 0.1f * i, 0}));
            frames(1);
        }
        EXPECT_EQ(body->vertices().velocity(kCentre).z > 0, c.pushed) << c.what;
    }
}

}  // namespace
}  // namespace sl::test
