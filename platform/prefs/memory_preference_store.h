// Preference values held in memory. It is the store the game falls back to
// when nothing can be saved, and the read cache of the SQLite store, so both
// answer reads by the same rules.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/prefs/preference_store.h"

namespace sl {

class MemoryPreferenceStore final : public PreferenceStore {
public:
    int32_t getInt(std::string_view key) const override;
    void setInt(std::string_view key, int32_t value) override;
    std::string getString(std::string_view key) const override;
    void setString(std::string_view key, std::string_view value) override;

private:
    using Value = std::variant<int32_t, std::string>;
    void assign(std::string_view key, Value value);

    // The alternative held is the type last written; reading the other type
    // answers its default.
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace sl
