// The material looks in a real offscreen picture of the Looks fixture:
// three like blue spheres over a red backdrop. The wet one has a
// highlight brighter than anything on the plain one and a rim brighter
// than the plain one's edge; the clear one lets the red through its
// middle, where the plain one hides it.
#ifdef SL_WITH_RENDER

#include <gtest/gtest.h>

#include <cmath>

#include "tests/render/render_process_support.h"
#include "tests/support/engine_fixture.h"

namespace sl::render {
namespace {

using namespace sl::render::test;

constexpr int kCentreX = 360;
constexpr int kRadius = 89;

struct Disc {
    float meanRim = 0;     // brightness (r+g+b) of the outer ring
    int brightest = 0;     // the brightest pixel anywhere on the disc
    float middleRed = 0;   // mean red minus blue in the middle
};

// Samples a sphere's disc at centre row cy: the ring from 0.82 to 0.95 of
// its radius, the whole disc, and the middle third.
Disc measure(const RgbaImage& image, int cy) {
    Disc d;
    double rim = 0, middle = 0;
    int rimCount = 0, middleCount = 0;
    for (int y = cy - kRadius; y <= cy + kRadius; ++y) {
        for (int x = kCentreX - kRadius; x <= kCentreX + kRadius; ++x) {
            const float r = std::hypot(static_cast<float>(x - kCentreX), static_cast<float>(y - cy)) /
                            kRadius;
            if (r > 0.95f)
                continue;
            const uint8_t* p = image.at(x, y);
            const int sum = p[0] + p[1] + p[2];
            d.brightest = std::max(d.brightest, sum);
            if (r > 0.82f) {
                rim += sum;
                ++rimCount;
            } else if (r < 0.33f) {
                middle += p[0] - p[2];
                ++middleCount;
            }
        }
    }
    d.meanRim = static_cast<float>(rim / rimCount);
    d.middleRed = static_cast<float>(middle / middleCount);
    return d;
}

TEST(MaterialLooksScreenshot, WetShinesAtItsHighlightAndRimAndClearIsSeeThrough) {
    const auto dir = sl::test::makeTempDir("looks");
    ProcessResult r = runCommand(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + squishlab() + " --content-dir " +
        sl::test::fixtureDir("render").string() + " --scene Looks --data-dir " +
        (dir / "data").string() + " --screenshot " + (dir / "looks.png").string() + " --at 0.2");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    RgbaImage image;
    std::string error;
    ASSERT_TRUE(readPng(dir / "looks.png", image, error)) << error;

    const Disc plain = measure(image, 307), wet = measure(image, 640), clear = measure(image, 973);
    EXPECT_GT(wet.brightest, 690) << "a near-white highlight";
    EXPECT_GT(wet.brightest, plain.brightest + 120);
    EXPECT_GT(wet.meanRim, plain.meanRim * 1.3f) << wet.meanRim << " against " << plain.meanRim;
    EXPECT_LT(plain.middleRed, 0) << "the plain sphere is blue in the middle";
    EXPECT_GT(clear.middleRed, plain.middleRed + 100)
        << "the red backdrop shows through the clear one: " << clear.middleRed << " against "
        << plain.middleRed;
}

}  // namespace
}  // namespace sl::render

#endif
