#include "platform/core/class_wide.h"

#include <vector>

namespace sl {

static std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> all;
    return all;
}

void registerClassWideReset(std::function<void()> reset) {
    resets().push_back(std::move(reset));
}

void resetAllClassWide() {
    for (auto& r : resets())
        r();
}

}  // namespace sl
