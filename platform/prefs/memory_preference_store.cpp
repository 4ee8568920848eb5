/*
 * Both setters go through assign, which replaces whatever the key held, while the getters only
 * look up and turn a missing key or a wrong type into a default without inserting anything.
 */
#include "platform/prefs/memory_preference_store.h"

#include <utility>

namespace sl {

int32_t MemoryPreferenceStore::getInt(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end())
        return 0;
    // get_if yields null when the key holds a string, so a stored text "7" reads as 0 and is not
    // parsed.
    const int32_t* value = std::get_if<int32_t>(&found->second);
    return value ? *value : 0;
}

std::string MemoryPreferenceStore::getString(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end())
        return {};
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string();
}

void MemoryPreferenceStore::setInt(std::string_view key, int32_t value) {
    assign(key, value);
}

void MemoryPreferenceStore::setString(std::string_view key, std::string_view value) {
    assign(key, std::string(value));
}

void MemoryPreferenceStore::assign(std::string_view key, Value value) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        found->second = std::move(value);
    } else {
        // An owned key string is built only for a new key.
        values_.emplace(std::string(key), std::move(value));
    }
}

std::unique_ptr<PreferenceStore> makeMemoryPreferenceStore() {
    return std::make_unique<MemoryPreferenceStore>();
}

}  // namespace sl
