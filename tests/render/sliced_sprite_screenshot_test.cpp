// Nine-sliced sprites in a real offscreen picture of the Sliced fixture:
// one rounded sprite drawn at its own size, stretched wide and tall on the
// canvas and stretched by a sprite renderer's transform keeps corners of
// one pixel radius, round (as far across as down) rather than elliptic.
#ifdef SL_WITH_RENDER

#include <gtest/gtest.h>

#include "tests/render/render_process_support.h"
#include "tests/support/engine_fixture.h"

namespace sl::render {
namespace {

using namespace sl::render::test;

bool lit(const RgbaImage& image, int x, int y) {
    return image.at(x, y)[0] > 128;
}

// The background pixels before the shape, walking from the top-left
// corner of its rectangle: along its second row, down its second column
// and along the diagonal.
struct CornerGaps {
    int across = 0, down = 0, diagonal = 0;
};

CornerGaps gapsAt(const RgbaImage& image, int left, int top) {
    CornerGaps g;
    while (g.across < 80 && !lit(image, left + g.across, top + 1))
        ++g.across;
    while (g.down < 80 && !lit(image, left + 1, top + g.down))
        ++g.down;
    while (g.diagonal < 80 && !lit(image, left + g.diagonal, top + g.diagonal))
        ++g.diagonal;
    return g;
}

TEST(SlicedSpriteScreenshot, StretchedRoundedSpritesKeepTheCornerRadiusOfTheirOwnSize) {
    const auto dir = sl::test::makeTempDir("sliced");
    ProcessResult r = runCommand(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + squishlab() + " --content-dir " +
        sl::test::fixtureDir("render").string() + " --scene Sliced --data-dir " +
        (dir / "data").string() + " --screenshot " + (dir / "a.png").string() + " --at 0.5");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    RgbaImage image;
    std::string error;
    ASSERT_TRUE(readPng(dir / "a.png", image, error)) << error;
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 1280);

    // The top-left corners of each rectangle as the scene places them.
    const CornerGaps native = gapsAt(image, 112, 592);
    // A 30-pixel circular corner: about 30 - sqrt(2 * 30) across its second
    // row and 30 * (1 - 1/sqrt 2) along the diagonal.
    EXPECT_NEAR(native.across, 22, 3);
    EXPECT_NEAR(native.diagonal, 9, 2);
    struct Case {
        const char* name;
        int left, top;
    };
    const Case cases[] = {
        {"wide image", 60, 260}, {"tall image", 450, 490}, {"stretched sprite renderer", 168, 968}};
    for (const Case& c : cases) {
        const CornerGaps g = gapsAt(image, c.left, c.top);
        EXPECT_NEAR(g.across, native.across, 1) << c.name;
        EXPECT_NEAR(g.down, native.down, 1) << c.name;
        EXPECT_NEAR(g.diagonal, native.diagonal, 1) << c.name;
    }
    // The middles are filled edge to edge.
    EXPECT_EQ(countPixels(image, {62, 300, 658, 380}, isNearWhite), 596 * 80);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sl::render

#endif  // SL_WITH_RENDER
