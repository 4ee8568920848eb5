// Cameras: projections both ways for both kinds, rays, the main camera.
#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/camera/screen.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

// Checks that cameras map between screen pixels and world points consistently, for perspective and
// orthographic views alike, and how the main camera and the screen size are chosen. The projection
// tests walk one table of camera poses, build a camera for each row through the fixture, and
// compare points per axis with a tolerance, since the maths is in floats. Expected pixels assume
// the 720 by 1280 screen that the settings give, so its centre is (360, 640). The later tests
// cover tags, depth order, settings and scene data instead of projection.
void expectNear(Vec3 a, Vec3 b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

class CameraTest : public EngineTest {
protected:
    // Only the pose and the kind of projection are set here. Field of view, size and clip planes
    // keep their defaults unless a test changes them on the returned camera.
    Camera* makeCamera(const std::string& name, Vec3 position, Vec3 euler, bool ortho) {
        GameObject* o = createObject(name);
        o->transform().setPosition(position);
        o->transform().setEulerAngles(euler);
        auto* cam = o->addComponent<Camera>();
        cam->orthographic = ortho;
        return cam;
    }
};

// One camera pose for the projection tests. The name serves both as the object's name and as the
// text printed when a comparison fails.
struct CameraCase {
    const char* name;
    bool orthographic;
    Vec3 position;
    Vec3 euler;
};

// Each kind appears once unrotated and once turned, so a mapping that ignored rotation or position
// would pass the first row of a kind and fail the second.
const CameraCase kCameras[] = {
    {"perspective at origin", false, {0, 0, 0}, {0, 0, 0}},
    {"perspective turned and raised", false, {1, 5, -8}, {30, 45, 10}},
    {"orthographic at origin", true, {0, 0, -10}, {0, 0, 0}},
    {"orthographic looking down", true, {2, 10, 3}, {90, 0, 0}},
};

TEST_F(CameraTest, ScreenToWorldAndBackRoundTripsForBothKinds) {
    // The z of a screen point is its depth in world units, not a value from 0 to 1. The corners
    // and a depth of 0.5 are included because errors show most at the edges and close to the
    // camera.
    const Vec3 screens[] = {{360, 640, 5}, {0, 0, 1}, {720, 1280, 20}, {100, 900, 0.5f}};
    for (const CameraCase& c : kCameras) {
        Camera* cam = makeCamera(c.name, c.position, c.euler, c.orthographic);
        for (Vec3 s : screens) {
            Vec3 world = cam->screenToWorldPoint(s);
            expectNear(cam->worldToScreenPoint(world), s, 1e-2f, c.name);
        }
        // This is an offset in the camera's own space, 3 units in front of it. transformPoint
        // turns it into a world point below, so it lies in front of the camera whatever the pose.
        Vec3 world{0.5f, -1, 3};
        Vec3 screen = cam->worldToScreenPoint(cam->transform().transformPoint(world));
        expectNear(cam->screenToWorldPoint(screen), cam->transform().transformPoint(world), 1e-3f,
                   c.name);
    }
}

TEST_F(CameraTest, ScreenPointsArePixelsFromTheBottomLeftWithDepthAlongForward) {
    Camera* persp = makeCamera("Persp", {0, 0, 0}, {0, 0, 0}, false);
    persp->fieldOfView = 90;  // at depth 10 the view is 20 units high
    expectNear(persp->worldToScreenPoint({0, 0, 10}), {360, 640, 10}, 1e-3f, "centre");
    expectNear(persp->worldToScreenPoint({0, 10, 10}), {360, 1280, 10}, 1e-2f, "top edge");
    // The view is as wide as the aspect ratio allows: half its height is 10 at this depth, so half
    // its width is 10 * 720 / 1280 = 5.625, and that is where x reaches pixel 0.
    expectNear(persp->worldToScreenPoint({-10 * 720.0f / 1280.0f, -10, 10}), {0, 0, 10}, 1e-2f,
               "bottom-left corner");

    Camera* ortho = makeCamera("Ortho", {0, 0, -10}, {0, 0, 0}, true);
    // The size is half the height of the view, so y = 5 lands on the top edge at 1280 and y = -5
    // on the bottom edge at 0.
    ortho->orthographicSize = 5;
    expectNear(ortho->worldToScreenPoint({0, 5, 0}), {360, 1280, 10}, 1e-3f, "ortho top");
    // The camera stands at z = -10, so a point at z = 7 has depth 17. The depth changes but the
    // pixel does not, as an orthographic view does not shrink with distance.
    expectNear(ortho->worldToScreenPoint({0, -5, 7}), {360, 0, 17}, 1e-3f, "ortho bottom");
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughThePoint) {
    for (const CameraCase& c : kCameras) {
        Camera* cam = makeCamera(c.name, c.position, c.euler, c.orthographic);
        Ray centre = cam->screenPointToRay({360, 640, 0});
        expectNear(centre.direction, cam->transform().forward(), 1e-4f, c.name);
        Ray corner = cam->screenPointToRay({50, 1200, 0});
        // Any depth beyond the near plane would do. The ray through a pixel must run through the
        // world point of that same pixel further out, so the direction from the origin to this
        // point has to equal the ray's direction.
        Vec3 far = cam->screenToWorldPoint({50, 1200, 30});
        Vec3 toFar = normalize(far - corner.origin);
        expectNear(toFar, corner.direction, 1e-3f, c.name);
        // The conjugate of a unit quaternion is its inverse, so this brings the ray's origin into
        // camera space, where z is the distance along forward.
        Vec3 local =
            conjugate(cam->transform().rotation()) * (corner.origin - cam->transform().position());
        EXPECT_NEAR(local.z, cam->nearClipPlane, 1e-4f) << c.name;
    }
}

TEST_F(CameraTest, MatricesAgreeWithTheScreenMapping) {
    for (const CameraCase& c : kCameras) {
        Camera* cam = makeCamera(c.name, c.position, c.euler, c.orthographic);
        Vec3 world = cam->screenToWorldPoint({200, 300, 12});
        Mat4 vp = cam->projectionMatrix() * cam->viewMatrix();
        Vec4 clip = vp.transform({world.x, world.y, world.z, 1});
        // Dividing by w gives -1 to 1 across the screen, which is then stretched to pixels. Pixel
        // 200 of 720 is about -0.444, and (-0.444 + 1) * 0.5 * 720 gives 200 again.
        float px = (clip.x / clip.w + 1) * 0.5f * Screen::width();
        float py = (clip.y / clip.w + 1) * 0.5f * Screen::height();
        EXPECT_NEAR(px, 200, 1e-2f) << c.name;
        EXPECT_NEAR(py, 300, 1e-2f) << c.name;
    }
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledActiveOneTaggedMain) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = makeCamera("Plain", {}, {}, false);
    Camera* first = makeCamera("First", {}, {}, false);
    Camera* second = makeCamera("Second", {}, {}, true);
    first->gameObject().setTag("MainCamera");
    second->gameObject().setTag("MainCamera");
    // The untagged camera was created before both tagged ones, so getting the first tagged one
    // shows that the tag decides before the creation order does.
    EXPECT_EQ(Camera::main(), first);
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->setEnabled(true);
    // Hiding the object has the same effect as disabling the component, so both ways of switching
    // a camera off are tried.
    first->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject().setTag("Untagged");
    // The first camera still has the tag but its object is inactive, so no candidate is left.
    EXPECT_EQ(Camera::main(), nullptr);
    (void)untagged;
}

TEST_F(CameraTest, AllByDepthSortsEnabledCamerasAndKeepsCreationOrderOnTies) {
    Camera* a = makeCamera("A", {}, {}, false);
    Camera* b = makeCamera("B", {}, {}, false);
    Camera* c = makeCamera("C", {}, {}, false);
    Camera* d = makeCamera("D", {}, {}, false);
    a->depth = 2;
    b->depth = -1;
    c->depth = 2;
    d->setEnabled(false);
    // The lowest depth comes first. The two cameras at depth 2 stay in the order they were made,
    // and the disabled one is left out.
    EXPECT_EQ(Camera::allByDepth(), (std::vector<Camera*>{b, a, c}));
}

TEST_F(CameraTest, ScreenSizeComesFromSettingsUntilTheWindowSetsIt) {
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    engine->settings().set("screen.width", "480");
    engine->settings().set("screen.height", "800");
    EXPECT_EQ(Screen::width(), 480);
    EXPECT_EQ(Screen::height(), 800);
    Screen::setSize(1080, 1920);
    EXPECT_EQ(Screen::width(), 1080);
    // This drops the size set by the window, so the width falls back to the 480 that is still in
    // the engine's settings.
    resetAllClassWide();
    EXPECT_EQ(Screen::width(), 480);
}

TEST_F(CameraTest, CameraFieldsAreReadFromSceneData) {
    // Replaces the fixture's engine with one that reads the physics fixtures, where the scene
    // loaded next is found.
    startEngine(fixtureDir("physics"));
    loadScene("Targets");
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->gameObject().name(), "Main Camera");
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.5f);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 100);
    EXPECT_FALSE(cam->orthographic);
}

}  // namespace
}  // namespace sl::test
