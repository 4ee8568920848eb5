// Settings from one YAML file: addresses (policy pages, stores, content
// server), advert unit identifiers, reachability, the headless screen size.
// Keys are dotted paths ("content.server"); every key has a default in
// config/settings.yaml, and a missing key falls back to the caller's.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace sl {

class Settings {
public:
    Settings();
    ~Settings();
    Settings(const Settings&);
    Settings& operator=(const Settings&);

    // Loads the file; a file that cannot be read or parsed logs an error
    // (file and line) and leaves the settings as they were.
    bool loadFile(const std::filesystem::path& file);
    // Overrides one key, for tests and the command line ("content.server=...").
    void set(std::string_view dottedKey, std::string_view value);

    std::string getString(std::string_view dottedKey, std::string_view fallback = {}) const;
    int getInt(std::string_view dottedKey, int fallback = 0) const;
    float getFloat(std::string_view dottedKey, float fallback = 0) const;
    bool getBool(std::string_view dottedKey, bool fallback = false) const;
    bool has(std::string_view dottedKey) const;
    // Whether any key lies below prefix ("addresses" has "addresses.store_details").
    bool hasBelow(std::string_view prefix) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sl
