// Command-line overrides of the settings: checked against the shipped
// defaults and config/settings.allowed.yaml before the game starts.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/app/setting_rules.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

// One override and what checking it should say. The problem is a fragment of the message, not the
// whole text.
struct Override {
    const char* key;
    const char* value;
    const char* problem;  // "" when the override is taken
};

// Accepted values stand beside near misses for the same key. "late" is fine for the interstitial
// but not for the banner, so choices belong to each key; "screen" is refused because it names a
// group and not a setting; 99999999999 is a whole number but above 2147483647, the most a 32-bit
// int holds.
const Override kOverrides[] = {
    {"network.reachable", "true", ""},
    {"network.reachble", "true", "unknown setting"},
    {"network.reachable", "maybe", "expected true or false"},
    {"screen.width", "1080", ""},
    {"screen.width", "0", "expected a value from 16 to 8192"},
    {"screen.width", "wide", "expected a whole number"},
    {"screen.height", "12.5", "expected a whole number"},
    {"physics.fixed_step", "0.01", ""},
    {"physics.fixed_step", "0", "expected a value from 0.001 to 0.1"},
    {"physics.fixed_step", "-1", "expected a value from 0.001 to 0.1"},
    {"physics.fixed_step", "nan", "expected a number"},
    {"content.max_download_bytes", "1e99", "expected a whole number"},
    {"content.max_download_bytes", "99999999999", "expected a whole number"},
    {"content.max_download_bytes", "1048576", ""},
    {"content.server", "http://127.0.0.1:9000/content", ""},
    {"content.server", "ftp://example.com", "expected a web address"},
    {"addresses.sibling_apps.2", "https://example.com/app", ""},
    {"addresses.sibling_apps.2", "file:///etc/passwd", "expected a web address"},
    {"ads.simulator.interstitial", "late", ""},
    {"ads.simulator.banner", "late", "expected one of load, fail"},
    {"ads.consent.debug_geography", "mars", "expected one of eea, not_eea, disabled"},
    {"ads.simulator.consent_error", "no network", ""},
    {"screen", "720", "unknown setting"},
};

TEST(SettingRulesTest, OverridesAreCheckedAgainstTheDocumentedSettings) {
    Settings defaults;
    ASSERT_TRUE(defaults.loadFile(sourceDir() / "config" / "settings.yaml"));
    SettingRules rules;
    std::string error;
    // The rules file has to load first, or the cases below would say nothing about the shipped
    // rules.
    ASSERT_TRUE(rules.loadFile(sourceDir() / "config" / "settings.allowed.yaml", error)) << error;
    for (const Override& o : kOverrides) {
        std::string problem = rules.check(defaults, o.key, o.value);
        // An accepted override must give exactly no text, while a refused one only has to contain
        // the fragment, so the wording around it may change.
        if (*o.problem == '\0') {
            EXPECT_EQ(problem, "") << o.key << "=" << o.value;
        } else {
            EXPECT_NE(problem.find(o.problem), std::string::npos)
                << o.key << "=" << o.value << " gave \"" << problem << "\"";
        }
    }
}

// Catches a rule that stays behind when its setting is renamed or removed from the defaults.
TEST(SettingRulesTest, EveryRuleNamesADocumentedSetting) {
    Settings defaults;
    ASSERT_TRUE(defaults.loadFile(sourceDir() / "config" / "settings.yaml"));
    SettingRules rules;
    std::string error;
    ASSERT_TRUE(rules.loadFile(sourceDir() / "config" / "settings.allowed.yaml", error)) << error;
    for (const std::string& key : rules.patterns()) {
        bool documented = defaults.has(key);
        // A pattern for a group has no value of its own. Cutting the last two characters turns
        // "a.b.*" into "a.b", and it is enough that some setting exists below that.
        if (key.ends_with(".*"))
            documented = defaults.hasBelow(key.substr(0, key.size() - 2));
        EXPECT_TRUE(documented) << key << " is not in config/settings.yaml";
    }
}

TEST(SettingRulesTest, BadRulesFileIsReportedWithItsLine) {
    auto dir = makeTempDir("setting-rules");
    std::ofstream(dir / "allowed.yaml") << "screen.width: {min: 1, max: 2}\nscreen.height: wide\n";
    SettingRules rules;
    std::string error;
    EXPECT_FALSE(rules.loadFile(dir / "allowed.yaml", error));
    EXPECT_NE(error.find("allowed.yaml:2: screen.height"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sl::test
