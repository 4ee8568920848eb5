// The data check: every error of a broken fixture, each with file and line.
#include <gtest/gtest.h>

#include "platform/scene/content_check.h"
#include "tests/support/bad_asset_names.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/probe_scripts.h"

namespace sl::test {
namespace {

// Runs checkContent over a whole content folder and judges the LoadReport it returns. Broken
// folders must yield errors that begin with the file and line; sound ones must yield none. A test
// that needs a particular folder calls startEngine first, since the check works on whatever
// content the engine holds.
class ContentCheckTest : public EngineTest {};

TEST_F(ContentCheckTest, BrokenFixtureReportsEveryErrorWithFileAndLine) {
    startEngine(fixtureDir("broken"));
    LoadReport report = checkContent(*engine);
    const char* expected[] = {
        "scenes/broken.yaml:7: Probe has no field \"colour\"",
        "scenes/broken.yaml:8: expected a whole number, got \"lots\"",
        "scenes/broken.yaml:9: no object at path \"Nowhere/At/All\"",
        "scenes/broken.yaml:10: unknown component \"NoSuchScript\"",
        "resources/Bad.yaml:3: expected [x, y, z], got a list of 2",
    };
    // A match must start the error line, though more text may follow it.
    for (const char* e : expected) {
        bool found = false;
        for (const std::string& line : report.errors)
            found = found || line.find(e) == 0;
        EXPECT_TRUE(found) << "missing: " << e;
    }
    // The loop proves only presence; the equal count also fails the test on a sixth error or a
    // repeated one.
    EXPECT_EQ(report.errors.size(), std::size(expected)) << ::testing::PrintToString(report.errors);
}

TEST_F(ContentCheckTest, BadAssetNamesAreLoadErrorsAtTheirLine) {
    std::filesystem::path content = makeTempDir("sl-bad-names");
    writeBadAssetContent(content);
    startEngine(content);
    LoadReport report = checkContent(*engine);
    const auto cases = badAssetNames();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        std::string at = "scenes/bad_names.yaml:" + std::to_string(badAssetLine(i)) + ":";
        bool found = false;
        for (const std::string& line : report.errors)
            found = found || line.find(at) == 0;
        EXPECT_TRUE(found) << ::testing::PrintToString(report.errors);
    }
    std::filesystem::remove_all(content);
}

TEST_F(ContentCheckTest, FixtureContentIsClean) {
    LoadReport report = checkContent(*engine);
    EXPECT_TRUE(report.ok()) << ::testing::PrintToString(report.errors);
}

TEST_F(ContentCheckTest, GameContentIsClean) {
    startEngine(sourceDir());
    LoadReport report = checkContent(*engine);
    EXPECT_TRUE(report.ok()) << ::testing::PrintToString(report.errors);
    // An empty folder could also report no errors, so at least one scene must exist.
    EXPECT_GE(engine->scenes().sceneCount(), 1);
}

}  // namespace
}  // namespace sl::test
