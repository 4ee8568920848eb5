// Fitting the game's screen into windows of other shapes, and mapping
// window points back to game pixels.
#ifdef SL_WITH_RENDER

#include "platform/render/letterbox.h"

#include <gtest/gtest.h>

namespace sl::render {
namespace {

TEST(Letterbox, FitsTheGameScreenCentredWithBars) {
    struct Case {
        int windowW, windowH;
        PixelRect expected;
    };
    const Case cases[] = {
        {720, 1280, {0, 0, 720, 1280}},     // same size
        {360, 640, {0, 0, 360, 640}},       // same shape, smaller
        {1280, 1280, {280, 0, 720, 1280}},  // wider: bars left and right
        {720, 1600, {0, 160, 720, 1280}},   // taller: bars top and bottom
        {1440, 1280, {360, 0, 720, 1280}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(letterbox(c.windowW, c.windowH, 720, 1280), c.expected)
            << c.windowW << "x" << c.windowH;
    }
}

TEST(Letterbox, WindowPointsMapToGamePixelsWithYUp) {
    // A 1280x1280 window shows the 720x1280 game between x 280 and 1000.
    PixelRect view = letterbox(1280, 1280, 720, 1280);
    struct Case {
        Vec2 window;
        Vec2 screen;
        bool inside;
    };
    const Case cases[] = {
        {{280, 1280}, {0, 0}, true},     // bottom-left corner of the view
        {{1000, 0}, {720, 1280}, true},  // top-right corner
        {{640, 640}, {360, 640}, true},  // centre
        {{100, 640}, {0, 640}, false},   // on the left bar: clamped to the edge
        {{1200, 1000}, {720, 280}, false},
    };
    for (const Case& c : cases) {
        Vec2 p;
        EXPECT_EQ(windowToScreen(view, 1280, 720, 1280, c.window, p), c.inside);
        EXPECT_NEAR(p.x, c.screen.x, 0.5f);
        EXPECT_NEAR(p.y, c.screen.y, 0.5f);
    }
}

}  // namespace
}  // namespace sl::render

#endif  // SL_WITH_RENDER
