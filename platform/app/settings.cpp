/*
 * Keeps all settings as text in one flat, sorted map from dotted key to value. loadFile() flattens
 * the YAML tree into it and set() writes single entries, so whichever comes later wins for a key.
 * Text is converted only when a typed getter reads it; a missing key gives the caller's fallback
 * silently, and a value that cannot be converted gives it with a warning.
 */
#include "platform/app/settings.h"

#include <yaml-cpp/yaml.h>

#include <map>

#include "platform/core/log.h"

namespace sl {

struct Settings::Impl {
    // std::less<> lets find() and count() take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> values;
};

Settings::Settings() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Settings::~Settings() = default;
// Copies the whole map, so later changes to one object do not show in the other.
Settings::Settings(const Settings& o) : impl_(std::make_unique<Impl>(*o.impl_)) {}
Settings& Settings::operator=(const Settings& o) {
    *impl_ = *o.impl_;
    return *this;
}

// Nested maps and lists become dotted keys: {a: {b: [x, y]}} gives "a.b.0" = x and "a.b.1" = y. A
// null value matches no branch and adds no key, so has() stays false for it.
static void flatten(const YAML::Node& node, const std::string& prefix,
                    std::map<std::string, std::string, std::less<>>& out) {
    if (node.IsMap()) {
        for (const auto& kv : node) {
            std::string key = kv.first.as<std::string>();
            flatten(kv.second, prefix.empty() ? key : prefix + "." + key, out);
        }
    } else if (node.IsScalar()) {
        out[prefix] = node.Scalar();
    } else if (node.IsSequence()) {
        for (size_t i = 0; i < node.size(); ++i) {
            flatten(node[i], prefix + "." + std::to_string(i), out);
        }
    }
}

bool Settings::loadFile(const std::filesystem::path& file) {
    try {
        YAML::Node root = YAML::LoadFile(file.string());
        flatten(root, "", impl_->values);
        return true;
    } catch (const YAML::Exception& e) {
        log::error(file.string() + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
        return false;
    }
}

void Settings::set(std::string_view key, std::string_view value) {
    impl_->values[std::string(key)] = std::string(value);
}

bool Settings::has(std::string_view key) const {
    return impl_->values.count(key) > 0;
}

bool Settings::hasBelow(std::string_view prefix) const {
    std::string start = std::string(prefix) + ".";
    // In sorted order the first key not before "addresses." starts with it if any key does, so one
    // lookup is enough. The added dot keeps "addresses_old" from counting.
    auto it = impl_->values.lower_bound(start);
    return it != impl_->values.end() && it->first.starts_with(start);
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
    auto it = impl_->values.find(key);
    return it == impl_->values.end() ? std::string(fallback) : it->second;
}

int Settings::getInt(std::string_view key, int fallback) const {
    auto it = impl_->values.find(key);
    if (it == impl_->values.end())
        return fallback;
    // stoi throws both for text that does not begin with a number and for a number too large for
    // int; either way the fallback is used.
    try {
        return std::stoi(it->second);
    } catch (...) {
        log::warning("Setting " + std::string(key) + " is not a whole number: " + it->second);
        return fallback;
    }
}

float Settings::getFloat(std::string_view key, float fallback) const {
    auto it = impl_->values.find(key);
    if (it == impl_->values.end())
        return fallback;
    try {
        return std::stof(it->second);
    } catch (...) {
        log::warning("Setting " + std::string(key) + " is not a number: " + it->second);
        return fallback;
    }
}

bool Settings::getBool(std::string_view key, bool fallback) const {
    auto it = impl_->values.find(key);
    if (it == impl_->values.end())
        return fallback;
    const std::string& v = it->second;
    if (v == "true" || v == "yes" || v == "on" || v == "1")
        return true;
    if (v == "false" || v == "no" || v == "off" || v == "0")
        return false;
    log::warning("Setting " + std::string(key) + " is not true or false: " + v);
    return fallback;
}

}  // namespace sl
