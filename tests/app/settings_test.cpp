// Settings: the shipped defaults, overrides, and bad values falling back.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/app/settings.h"
#include "platform/core/log.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

TEST(SettingsTest, ShippedFileGivesEveryDocumentedDefault) {
    Settings s;
    ASSERT_TRUE(s.loadFile(sourceDir() / "config" / "settings.yaml"));
    // The fallback is true, so false can only have come from the file.
    EXPECT_FALSE(s.getBool("network.reachable", true));
    EXPECT_EQ(s.getInt("screen.width"), 720);
    EXPECT_EQ(s.getInt("screen.height"), 1280);
    EXPECT_FLOAT_EQ(s.getFloat("physics.fixed_step"), 0.02f);
    // Only checked for having some text, so an address can change without touching this test. List
    // entries are reached by number, as in sibling_apps.3.
    for (const char* key :
         {"content.server", "addresses.policy_page_quillow", "addresses.terms_page_marrowfen",
          "addresses.store_details", "addresses.sibling_apps.3", "ads.rewarded_unit"}) {
        EXPECT_FALSE(s.getString(key).empty()) << key;
    }
}

TEST(SettingsTest, OverridesWinAndBadValuesFallBackWithAWarning) {
    Settings s;
    s.set("network.reachable", "true");
    // set() takes any text; a value of the wrong type is only noticed when it is read.
    s.set("screen.width", "wide");
    EXPECT_TRUE(s.getBool("network.reachable"));
    // Cleared here so the warning must come from the getInt() below.
    log::clear();
    EXPECT_EQ(s.getInt("screen.width", 720), 720);
    EXPECT_TRUE(
        log::contains("Setting screen.width is not a whole number: wide", LogLevel::Warning));
    EXPECT_EQ(s.getString("missing.key", "fallback"), "fallback");
}

TEST(SettingsTest, UnreadableFileIsReportedWithItsLine) {
    auto dir = makeTempDir("settings");
    // The bracket is never closed, which makes the file invalid YAML.
    std::ofstream(dir / "bad.yaml") << "network:\n  reachable: [true\n";
    Settings s;
    log::clear();
    EXPECT_FALSE(s.loadFile(dir / "bad.yaml"));
    EXPECT_TRUE(log::contains("bad.yaml:", LogLevel::Error));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sl::test
