// The executable as a newcomer runs it: headless runs, the data check and
// the list of classes.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/engine_fixture.h"
#include "tests/support/run_command.h"

namespace sl::test {
namespace {

ProcessResult runSquishlab(const std::string& args) {
    return runCommand(squishlab() + " " + args);
}

TEST(SquishlabProcess, HeadlessRunOfTheStartUpSceneExitsCleanly) {
    auto data = makeTempDir("squishlab-run");
    ProcessResult r = runSquishlab("--headless --seconds 2 --data-dir " + data.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Stopped after 120 frames"), std::string::npos) << r.output;
    std::filesystem::remove_all(data);
}

TEST(SquishlabProcess, CheckPassesOnTheGameAndFailsOnABrokenFixtureWithFileAndLine) {
    ProcessResult good = runSquishlab("--check");
    EXPECT_EQ(good.exitCode, 0) << good.output;
    ProcessResult bad = runSquishlab("--check --content-dir " + fixtureDir("broken").string());
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("resources/Bad.yaml:3: expected [x, y, z], got a list of 2"),
              std::string::npos)
        << bad.output;
}

TEST(SquishlabProcess, ListClassesNamesEachDataNameWithItsFile) {
    ProcessResult r = runSquishlab("--list-classes");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    for (const char* line : {"Splash -> game/shell/Splash.cpp\n",
                             "BannerHider -> game/ads/HideBanner.cpp\n",
                             "MeshDeformerMultiInputDIY -> "
                             "game/activities/diy/MeshDeformerMultiInputDIY.cpp\n",
                             "Camera -> platform/camera/camera.cpp\n"})
        EXPECT_NE(r.output.find(line), std::string::npos) << line << r.output;
}

TEST(SquishlabProcess, BadArgumentsExplainThemselves) {
    ProcessResult r = runSquishlab("--frames many");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("--frames takes a whole number, got many"), std::string::npos);
}

}  // namespace
}  // namespace sl::test
