// Checks command-line overrides of the settings before the game starts.
//
// A typo in a key or a value out of range would otherwise be taken silently
// and fail later far from its cause (a zero screen width shows up as clicks
// that hit nothing). So an override is checked against the documented
// defaults: its key must be one of them, its value must have the default's
// kind (true/false, whole number, number, text), and config/
// settings.allowed.yaml narrows that further with ranges, word lists and
// web addresses. "addresses.*" in that file covers every key below
// "addresses". Settings set from C++ (tests) are not checked.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/settings.h"

namespace sl {

struct SettingRule {
    enum class Kind { Any, Range, Words, Address };
    Kind kind = Kind::Any;
    double min = 0;
    double max = 0;
    std::vector<std::string> words;
};

class SettingRules {
public:
    // Reads the rules file; a file that cannot be read or holds a bad rule
    // gives false with the file and line in error.
    bool loadFile(const std::filesystem::path& file, std::string& error);
    void add(std::string pattern, SettingRule rule);

    // What is wrong with overriding key with value, given the documented
    // defaults; empty when the override is fine.
    std::string check(const Settings& defaults, std::string_view key,
                      std::string_view value) const;

    // The keys and "prefix.*" patterns that have a rule.
    std::vector<std::string> patterns() const;

private:
    const SettingRule* ruleFor(std::string_view key) const;
    std::map<std::string, SettingRule, std::less<>> rules_;
};

}  // namespace sl
