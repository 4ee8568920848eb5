// The classic cosmetic scene's tour script (the one the screenshot gallery
// is made from) passes as a `--script` run at each frame step.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/engine_fixture.h"
#include "tests/support/run_command.h"

namespace sl::test {
namespace {

TEST(ClassicCosmeticScript, TheGalleryTourReachesTheEndPanelAtEachFrameStep) {
    const std::string script = (sourceDir() / "docs/screenshots/cosmetic/classic.play").string();
    for (const char* step : {"1/30", "1/60", "1/120"}) {
        ProcessResult r = runCommand(squishlab() + " --headless --step " + step + " --script " + script);
        EXPECT_EQ(r.exitCode, 0) << step << "\n" << r.output;
    }
}

}  // namespace
}  // namespace sl::test
