// The visible components in real offscreen pictures of the Visibles
// fixture: each band shows in its colour where the scene puts it, the
// orange line lies over the white card by sorting order, and the stalk
// sways while its foot stays put. Checked by colour regions, so other
// drivers pass too.
#ifdef SL_WITH_RENDER

#include <gtest/gtest.h>

#include "tests/render/render_process_support.h"
#include "tests/support/engine_fixture.h"

namespace sl::render {
namespace {

using namespace sl::render::test;

bool isCream(int r, int g, int b) {
    return r > 90 && g > 80 && b < r / 2 && std::abs(r - g) < 80;
}
bool isCyan(int r, int g, int b) {
    return b > 180 && g > 150 && r < 120;
}
bool isBlue(int r, int g, int b) {
    return b > 150 && b > r + 80 && b > g + 60;
}
bool isOrange(int r, int g, int b) {
    return r > 200 && g > 80 && g < 170 && b < 70;
}

// Mean x of the green pixels in a band of rows.
float greenCentre(const RgbaImage& image, int y0, int y1) {
    double sum = 0;
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = 400; x < 720; ++x) {
            const uint8_t* p = image.at(x, y);
            if (isGreenish(p[0], p[1], p[2])) {
                sum += x;
                ++count;
            }
        }
    }
    return count ? static_cast<float>(sum / count) : -1;
}

TEST(VisibleItemsScreenshot, EachBandShowsInItsColourAndTheStalkSwaysFromAStillFoot) {
    const auto dir = sl::test::makeTempDir("visibles");
    ProcessResult r = runCommand(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + squishlab() + " --content-dir " +
        sl::test::fixtureDir("render").string() + " --scene Visibles --data-dir " +
        (dir / "data").string() + " --screenshot " + (dir / "a.png").string() +
        " --at 1 --screenshot " + (dir / "b.png").string() + " --at 1.2");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    RgbaImage a, b;
    std::string error;
    ASSERT_TRUE(readPng(dir / "a.png", a, error)) << error;
    ASSERT_TRUE(readPng(dir / "b.png", b, error)) << error;

    // The cream tube crosses the top, thickest in the middle.
    EXPECT_GT(countPixels(a, {330, 150, 390, 215}, isCream), 2000) << "of 3900";
    // World text: glyphs, not a box.
    const int title = countPixels(a, {220, 315, 500, 390}, isGreenish);
    EXPECT_GT(title, 2000);
    EXPECT_LT(title, 14000);
    EXPECT_GT(countPixels(a, {130, 485, 235, 550}, isCyan), 600) << "the +1 text sprite";
    // The bottle: a red body slot under a blue cap slot.
    EXPECT_GT(countPixels(a, {490, 500, 560, 565}, isReddish), 3000);
    EXPECT_GT(countPixels(a, {515, 440, 565, 478}, isBlue), 1000);
    // The line (sorting order 5) over the card (2): orange across it, the
    // card white above.
    EXPECT_GT(countPixels(a, {150, 718, 240, 738}, isOrange), 1700) << "of 1800";
    EXPECT_GT(countPixels(a, {150, 680, 240, 705}, isNearWhite), 2000);
    // The stalk's top moves between the pictures; its foot does not.
    const float topA = greenCentre(a, 730, 760), topB = greenCentre(b, 730, 760);
    const float footA = greenCentre(a, 895, 908), footB = greenCentre(b, 895, 908);
    ASSERT_GT(topA, 0);
    ASSERT_GT(footA, 0);
    EXPECT_GT(std::abs(topA - topB), 4) << topA << " then " << topB;
    EXPECT_LT(std::abs(footA - footB), std::abs(topA - topB) / 4) << footA << " then " << footB;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sl::render

#endif  // SL_WITH_RENDER
