/*
 * Keeps two process-wide registries, one of reset callbacks and one of named accessors, which
 * ClassWide values fill from their constructors.
 */
#include "platform/core/class_wide.h"

#include <map>
#include <vector>

namespace sl {

// Built on first call, so statics in other files can register whatever order their initializers
// run in.
static std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> all;
    return all;
}

void registerClassWideReset(std::function<void()> reset) {
    resets().push_back(std::move(reset));
}

static std::map<std::string, NamedClassWide, std::less<>>& named() {
    static std::map<std::string, NamedClassWide, std::less<>> all;
    return all;
}

void registerNamedClassWide(std::string name, NamedClassWide access) {
    named()[std::move(name)] = std::move(access);
}

const NamedClassWide* findNamedClassWide(std::string_view name) {
    auto it = named().find(name);
    return it == named().end() ? nullptr : &it->second;
}

void resetAllClassWide() {
    for (auto& r : resets())
        r();
}

}  // namespace sl
