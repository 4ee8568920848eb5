// The play scripts of the rainbow scene and the colour-mixing puzzle (the
// walks the docs' screenshots come from) pass through the executable at
// each frame step the game supports.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/engine_fixture.h"
#include "tests/support/run_command.h"

namespace sl::test {
namespace {

TEST(ActivityScripts, TheRainbowAndMixingWalksPassAtEachStep) {
    for (const char* script : {"rainbow.play", "mixing.play"}) {
        for (const char* step : {"1/30", "1/60", "1/120"}) {
            ProcessResult r = runCommand(squishlab() + " --headless --step " + step + " --script " +
                                         (sourceDir() / "docs/screenshots" / script).string());
            EXPECT_EQ(r.exitCode, 0) << script << " at " << step << "\n" << r.output;
        }
    }
}

}  // namespace
}  // namespace sl::test
