// The 2D camera: how zoom, native resolution and position map screen
// pixels to the world, bad zooms, and the Camera it keeps in step (which
// the renderer and pointer picking use).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/camera.h"
#include "platform/camera/camera2d.h"
#include "platform/camera/screen.h"
#include "platform/input/input_system.h"
#include "platform/visual/sprite_toolkit.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

// Checks how Camera2D maps screen pixels to world points and back, and that the Camera it drives
// gives the same answers. Some tests build a view with makeCamera and set its zoom in code; others
// load the Camera2D scene, where the zoom comes from scene data. The screen size is set through
// the static Screen class, not on the camera. Frames are stepped where a resize or a touch has to
// reach the camera or a button.
class Camera2DTest : public EngineTest {
protected:
    void SetUp() override { startEngine(fixtureDir("visual")); }

    Camera2D* makeCamera(Vec3 position) {
        GameObject* o = createObject("View");
        o->transform().setPosition(position);
        return o->addComponent<Camera2D>();
    }
};

// One row of the mapping table. Screen pixels start at the bottom left, so {0, 0} lies below and
// left of the camera. For the moved camera at zoom 2, the view is 3.6 x 6.4 units, and its top
// right corner is {1, 2} + {1.8, 3.2} = {2.8, 5.2}.
struct MappingCase {
    const char* name;
    Vec2 screenSize;
    // The rows fit one rule: the smaller of the width and height ratios scales the native area,
    // which keeps all of it in view. On the landscape screen that is 720 / 1280, so the height
    // stays 12.8 units and the width grows to 22.76, half of which is 11.38.
    Vec2 nativeResolution;
    float pixelsPerUnit;
    float zoom;
    Vec2 cameraAt;
    Vec2 screen;
    Vec2 world;
};

// 720 x 1280 native pixels at 100 per unit is 7.2 x 12.8 world units.
const MappingCase kMappings[] = {
    {"native screen, zoom 1, corner",
     {720, 1280},
     {720, 1280},
     100,
     1,
     {0, 0},
     {0, 0},
     {-3.6f, -6.4f}},
    {"zoom 2 halves the view", {720, 1280}, {720, 1280}, 100, 2, {0, 0}, {0, 0}, {-1.8f, -3.2f}},
    {"zoom 2 around a moved camera",
     {720, 1280},
     {720, 1280},
     100,
     2,
     {1, 2},
     {720, 1280},
     {2.8f, 5.2f}},
    {"zoom 0.5 doubles it", {720, 1280}, {720, 1280}, 100, 0.5f, {0, 0}, {720, 640}, {7.2f, 0}},
    {"screen twice the native size",
     {720, 1280},
     {360, 640},
     100,
     1,
     {0, 0},
     {0, 0},
     {-1.8f, -3.2f}},
    {"landscape screen keeps the native height",
     {1280, 720},
     {720, 1280},
     100,
     1,
     {0, 0},
     {1280, 720},
     {11.377778f, 6.4f}},
    {"pixels per unit", {720, 1280}, {720, 1280}, 50, 1, {-1, 0}, {720, 640}, {6.2f, 0}},
};

TEST_F(Camera2DTest, ZoomNativeResolutionAndPositionSetTheMappingBothWays) {
    for (const MappingCase& c : kMappings) {
        SCOPED_TRACE(c.name);
        Screen::setSize(static_cast<int>(c.screenSize.x), static_cast<int>(c.screenSize.y));
        Camera2D* view = makeCamera({c.cameraAt.x, c.cameraAt.y, -10});
        view->nativeResolution = c.nativeResolution;
        view->pixelsPerUnit = c.pixelsPerUnit;
        // Set after the two plain fields, and no frame is stepped before the checks, so the Camera
        // has to match all three settings by then.
        view->setZoom(c.zoom);

        const Vec2 world = view->screenToWorld(c.screen);
        EXPECT_NEAR(world.x, c.world.x, 1e-4f);
        EXPECT_NEAR(world.y, c.world.y, 1e-4f);
        const Vec2 back = view->worldToScreen(c.world);
        // Looser than the world tolerance because it is in pixels: at 100 pixels per unit, 1e-4
        // units are 1e-2 pixels.
        EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2f);

        // The Camera it drives (drawing, pointer rays) agrees at any depth.
        Camera* cam = view->camera();
        ASSERT_NE(cam, nullptr);
        EXPECT_TRUE(cam->orthographic);
        // The orthographic size is half the height of the view, 6.4 for a view 12.8 units high.
        EXPECT_NEAR(cam->orthographicSize, view->viewSize().y * 0.5f, 1e-5f);
        const Vec3 onCamera = cam->screenToWorldPoint({c.screen.x, c.screen.y, 10});
        EXPECT_NEAR(onCamera.x, c.world.x, 1e-4f);
        EXPECT_NEAR(onCamera.y, c.world.y, 1e-4f);
        // Removes this row's camera, with a frame to let that take effect, before the next row
        // makes its own.
        destroy(&view->gameObject());
        frames(1);
    }
}

TEST_F(Camera2DTest, ARolledCameraRoundTripsAndAgreesWithItsCamera) {
    Camera2D* view = makeCamera({1, -2, -10});
    view->transform().setEulerAngles({0, 0, 30});
    view->setZoom(1.5f);
    for (Vec2 s : {Vec2{0, 0}, Vec2{700, 100}, Vec2{360, 1200}}) {
        const Vec2 world = view->screenToWorld(s);
        const Vec2 back = view->worldToScreen(world);
        EXPECT_NEAR(back.x, s.x, 1e-2f);
        EXPECT_NEAR(back.y, s.y, 1e-2f);
        // The round trip alone would also pass if both directions ignored the roll; the comparison
        // with the Camera rules that out.
        const Vec3 onCamera = view->camera()->screenToWorldPoint({s.x, s.y, 10});
        EXPECT_NEAR(onCamera.x, world.x, 1e-4f);
        EXPECT_NEAR(onCamera.y, world.y, 1e-4f);
    }
}

TEST_F(Camera2DTest, BadZoomsKeepThePreviousOneAndWarn) {
    Camera2D* view = makeCamera({0, 0, -10});
    view->setZoom(2);
    const float size = view->camera()->orthographicSize;
    // 12.8 units of native height, halved by zoom 2 and halved again for the orthographic size.
    EXPECT_FLOAT_EQ(size, 3.2f);
    // NAN compares false with everything, so a plain "zoom <= 0" test would let it through;
    // INFINITY is positive and needs its own rejection too.
    for (float bad : {0.0f, -1.0f, NAN, INFINITY}) {
        SCOPED_TRACE(bad);
        // Cleared so that the warning found below belongs to this value and not to the one before.
        log::clear();
        view->setZoom(bad);
        EXPECT_FLOAT_EQ(view->zoom(), 2);
        EXPECT_FLOAT_EQ(view->camera()->orthographicSize, size);
        EXPECT_TRUE(log::contains("is not a positive number; keeping 2", LogLevel::Warning));
    }
    // Reaches the same setter by message name: 12.8 / 4 / 2 = 1.6.
    view->gameObject().sendMessage("SetZoom", Value(4.0f));
    EXPECT_FLOAT_EQ(view->camera()->orthographicSize, 1.6f);
}

TEST_F(Camera2DTest, SceneDataSetsTheZoomAndABadOneBecomesOne) {
    loadScene("Camera2D");
    auto* main = Camera2D::main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(&main->gameObject(), obj("Main Camera"));
    EXPECT_EQ(Camera::main(), main->camera()) << "added on wake, found as the main camera";
    EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, 3.2f);

    auto* bad = obj("Bad Zoom Camera")->getComponent<Camera2D>();
    // At load there is no earlier zoom to keep, so a bad one falls back to 1, unlike a bad setZoom
    // call later.
    EXPECT_FLOAT_EQ(bad->zoom(), 1);
    EXPECT_FLOAT_EQ(bad->camera()->orthographicSize, 6.4f);
    EXPECT_TRUE(log::contains("Camera2D \"Bad Zoom Camera\": zoom 0", LogLevel::Warning));
}

TEST_F(Camera2DTest, TheCameraFollowsAScreenResizeWithinAFrame) {
    loadScene("Camera2D");
    // A narrower screen: the native 7.2 units of width now fill 360 pixels,
    // so the 1280 pixels of height show twice as much at the same zoom.
    Screen::setSize(360, 1280);
    // The resize is picked up in a frame update. The scale is then 360 / 720 = 0.5, so the view is
    // 1280 / 0.5 / 100 = 25.6 units high, 12.8 at zoom 2, and half of that is 6.4.
    frames(1);
    EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, 6.4f);
    Screen::setSize(1440, 2560);  // twice the native size: back to 3.2
    frames(1);
    EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, 3.2f);
}

TEST_F(Camera2DTest, SpriteButtonsArePressedWhereTheZoomedCameraShowsThem) {
    loadScene("Camera2D");
    auto* button = obj("Next")->getComponent<SpriteButton>();
    InputDevice& device = inputSystem(*engine).device();
    auto tapAt = [&](Vec2 screen) {
        device.fingerDown(0, screen);
        frames(1);
        // Read while the finger is still down, after a frame has carried the touch to the button.
        // The frame after fingerUp ends the press, so the next tap starts fresh.
        const bool pressed = button->isPressed();
        device.fingerUp(0);
        frames(1);
        return pressed;
    };
    const Vec2 atZoom2 = Camera2D::main()->worldToScreen({1, 1.5f});
    // Zoom 2 shows 200 pixels per unit around the screen centre {360, 640}, so {1, 1.5} lands at
    // {560, 940}. At zoom 1 it would be {460, 790}.
    EXPECT_NEAR(atZoom2.x, 560, 1e-2f);
    EXPECT_NEAR(atZoom2.y, 940, 1e-2f);
    EXPECT_TRUE(tapAt(atZoom2));
    EXPECT_FALSE(tapAt({460, 790})) << "where zoom 1 would show it";

    Camera2D::main()->setZoom(1);
    EXPECT_TRUE(tapAt({460, 790}));
    // At zoom 1 this pixel shows world point {2, 3}, which is off the button.
    EXPECT_FALSE(tapAt(atZoom2));
}

}  // namespace
}  // namespace sl::test
