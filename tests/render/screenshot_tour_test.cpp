// The README's screenshot strip is made by playing docs/screenshots/tour.play
// (the command is in docs/rendering.md). The tour must still play to its end
// on the game's current scenes, or the strip can no longer be remade: played
// here headless, without pictures, with the options the command gives it.
#ifdef SL_WITH_RENDER

#include <gtest/gtest.h>

#include "tests/render/render_process_support.h"

namespace sl::render {
namespace {

using namespace sl::render::test;

TEST(ScreenshotTour, TheReadmeTourPlaysThroughBuyingAnActivity) {
    ProcessResult r =
        runCommand("cd " + sl::sourceDir().string() + " && env -u DISPLAY -u WAYLAND_DISPLAY " +
                   squishlab() + " --headless --script docs/screenshots/tour.play");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Script docs/screenshots/tour.play passed"), std::string::npos)
        << r.output;
}

}  // namespace
}  // namespace sl::render

#endif  // SL_WITH_RENDER
