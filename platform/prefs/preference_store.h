// The persistent key-value store behind the game's saved progress: 32-bit
// integers and strings by text key. Absent ints read 0, absent strings read "".
// A key holds one value at a time; writing an int over a string replaces it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace sl {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual int32_t getInt(std::string_view key) const = 0;
    virtual void setInt(std::string_view key, int32_t value) = 0;
    virtual std::string getString(std::string_view key) const = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
};

// Keeps values in memory only; for tests and for a store that could not open.
std::unique_ptr<PreferenceStore> makeMemoryPreferenceStore();

// Opens (or creates) "prefs.sqlite" in the data folder. Every set is its own
// durable transaction. A store that cannot be opened, or is corrupt, is moved
// aside and the game runs on defaults; the problem is logged as an error.
std::unique_ptr<PreferenceStore> openSqlitePreferenceStore(const std::filesystem::path& dataDir);

}  // namespace sl
