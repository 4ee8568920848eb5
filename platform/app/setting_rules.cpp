/*
 * Decides whether a setting may be overridden with a given text. check() first derives a kind from
 * the documented default and parses the new value as that kind, then applies the rule that
 * ruleFor() finds for the key, if there is one. Rules come from add(), either directly or through
 * loadFile(), and must be in place before check() for their limits to count. Failures are returned
 * as text for the user, and an empty string means the value is accepted.
 */
#include "platform/app/setting_rules.h"

#include <yaml-cpp/yaml.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace sl {
namespace {

enum class ValueKind { Bool, WholeNumber, Number, Text };

// These are the words Settings::getBool() understands, so a flag accepted here can be read there.
// The two lists have to change together.
bool isBoolWord(std::string_view v) {
    for (std::string_view w : {"true", "false", "yes", "no", "on", "off", "1", "0"}) {
        if (v == w)
            return true;
    }
    return false;
}

// The whole text must be a decimal number in the 32-bit range: "720" passes, "720px" fails because
// parsing stops at the p, and "3000000000" fits a long long but fails the limit.
bool parseWhole(std::string_view text, long long& out) {
    std::string s(text);
    if (s.empty())
        return false;
    char* end = nullptr;
    // strtoll reports overflow through errno and does not clear it on success, so an old error
    // would make a good number fail.
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && out >= std::numeric_limits<int32_t>::min() &&
           out <= std::numeric_limits<int32_t>::max();
}

bool parseNumber(std::string_view text, double& out) {
    std::string s(text);
    if (s.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    // strtod also reads "inf" and "nan"; isfinite turns them away.
    return errno == 0 && *end == '\0' && std::isfinite(out);
}

// The kind a documented default has: "true" is a flag, "720" a whole number.
ValueKind kindOf(std::string_view defaultValue) {
    long long whole = 0;
    double number = 0;
    // Only these two words make a flag. A default of "1" or "0" counts as a whole number, although
    // isBoolWord() knows both.
    if (defaultValue == "true" || defaultValue == "false")
        return ValueKind::Bool;
    // Tried before parseNumber(), which accepts whole numbers too. A default of "5" therefore
    // refuses "2.5", while a default of "5.0" allows it.
    if (parseWhole(defaultValue, whole))
        return ValueKind::WholeNumber;
    if (parseNumber(defaultValue, number))
        return ValueKind::Number;
    return ValueKind::Text;
}

std::string formatNumber(double v) {
    std::ostringstream out;
    // With ten digits a limit of 2000000 prints in full; the stream's default of six would give
    // 2e+06.
    out.precision(10);
    out << v;
    return out.str();
}

std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (size_t i = 0; i < words.size(); ++i)
        out += (i ? ", " : "") + words[i];
    return out;
}

}  // namespace

void SettingRules::add(std::string pattern, SettingRule rule) {
    // A second rule for the same pattern replaces the first.
    rules_[std::move(pattern)] = std::move(rule);
}

bool SettingRules::loadFile(const std::filesystem::path& file, std::string& error) {
    YAML::Node root;
    // BadFile derives from YAML::Exception, so its handler has to stay first to be reached. Parser
    // lines count from zero, hence the + 1 in the messages.
    try {
        root = YAML::LoadFile(file.string());
    } catch (const YAML::BadFile&) {
        error = file.string() + ": cannot read the file";
        return false;
    } catch (const YAML::Exception& e) {
        error = file.string() + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg;
        return false;
    }
    if (!root.IsMap()) {
        error = file.string() + ":1: expected a map of setting keys to rules";
        return false;
    }
    for (const auto& kv : root) {
        const std::string where = file.string() + ":" + std::to_string(kv.first.Mark().line + 1);
        const std::string key = kv.first.Scalar();
        const YAML::Node& r = kv.second;
        SettingRule rule;
        // as<>() throws when a value does not convert, such as a word given for min; the handler
        // turns that into an error with the line and key.
        try {
            if (r.IsScalar() && r.Scalar() == "address") {
                rule.kind = SettingRule::Kind::Address;
            } else if (r.IsMap() && r["one_of"]) {
                rule.kind = SettingRule::Kind::Words;
                rule.words = r["one_of"].as<std::vector<std::string>>();
            } else if (r.IsMap() && r["min"] && r["max"]) {
                rule.kind = SettingRule::Kind::Range;
                rule.min = r["min"].as<double>();
                rule.max = r["max"].as<double>();
            } else {
                error = where + ": " + key + ": expected address, {one_of: [...]} or {min, max}";
                return false;
            }
        } catch (const YAML::Exception& e) {
            error = where + ": " + key + ": " + e.msg;
            return false;
        }
        // Entries are added one at a time, so those before a bad entry stay in the table when
        // loading returns false.
        add(key, std::move(rule));
    }
    return true;
}

std::vector<std::string> SettingRules::patterns() const {
    std::vector<std::string> out;
    for (const auto& [pattern, rule] : rules_)
        out.push_back(pattern);
    return out;
}

// An exact key wins over any pattern, and a longer prefix wins over a shorter one. The pointer
// refers into rules_ and is null when nothing matches.
const SettingRule* SettingRules::ruleFor(std::string_view key) const {
    if (auto it = rules_.find(key); it != rules_.end())
        return &it->second;
    // "addresses.*" covers "addresses.store_details" and "addresses.sibling_apps.2".
    std::string_view prefix = key;
    // For "addresses.sibling_apps.2" this looks up "addresses.sibling_apps.*" and then
    // "addresses.*". The bare key "addresses" has no dot, so "addresses.*" does not cover it.
    for (size_t dot = prefix.rfind('.'); dot != std::string_view::npos; dot = prefix.rfind('.')) {
        prefix = prefix.substr(0, dot);
        if (auto it = rules_.find(std::string(prefix) + ".*"); it != rules_.end())
            return &it->second;
    }
    return nullptr;
}

std::string SettingRules::check(const Settings& defaults, std::string_view key,
                                std::string_view value) const {
    // Has to come first: an unknown key would read as an empty default, count as text and let any
    // value through.
    if (!defaults.has(key))
        return "unknown setting (the settings and their defaults are in config/settings.yaml)";
    const ValueKind kind = kindOf(defaults.getString(key));
    long long whole = 0;
    double number = 0;
    switch (kind) {
        case ValueKind::Bool:
            if (!isBoolWord(value))
                return "expected true or false";
            break;
        case ValueKind::WholeNumber:
            if (!parseWhole(value, whole))
                return "expected a whole number";
            // Widened so that the range check below serves both number kinds.
            number = static_cast<double>(whole);
            break;
        case ValueKind::Number:
            if (!parseNumber(value, number))
                return "expected a number";
            break;
        case ValueKind::Text:
            break;
    }
    const SettingRule* rule = ruleFor(key);
    if (!rule)
        return {};
    switch (rule->kind) {
        case SettingRule::Kind::Any:
            break;
        case SettingRule::Kind::Range:
            // number is still 0 for these kinds, so a range would judge that 0 and not the value.
            if (kind == ValueKind::Text || kind == ValueKind::Bool)
                break;
            if (number < rule->min || number > rule->max) {
                return "expected a value from " + formatNumber(rule->min) + " to " +
                       formatNumber(rule->max);
            }
            break;
        case SettingRule::Kind::Words:
            // The comparison is exact even for flags: with the words true and false, "yes" passes
            // the kind check above but fails here.
            for (const std::string& w : rule->words) {
                if (value == w)
                    return {};
            }
            return "expected one of " + joined(rule->words);
        case SettingRule::Kind::Address:
            if (!value.starts_with("http://") && !value.starts_with("https://"))
                return "expected a web address starting with http:// or https://";
            break;
    }
    return {};
}

}  // namespace sl
