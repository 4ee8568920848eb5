// Settings YAML, read as the settings file and as the rules file, every
// key read back in each kind and checked as an override.
#include "platform/app/setting_rules.h"
#include "platform/app/settings.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sl;
    fuzz::quietLog();
    auto file = fuzz::writeInput("settings.yaml", data, size);
    Settings settings;
    if (settings.loadFile(file)) {
        for (const char* key : {"content.server", "screen.width", "physics.fixed_step",
                                "network.reachable", "ads.simulator.banner"}) {
            settings.getString(key);
            settings.getInt(key);
            settings.getFloat(key);
            settings.getBool(key);
        }
    }
    SettingRules rules;
    std::string error;
    if (rules.loadFile(file, error)) {
        for (const std::string& pattern : rules.patterns()) {
            rules.check(settings, pattern, "1");
            rules.check(settings, pattern, "http://127.0.0.1/x");
        }
    }
    return 0;
}
