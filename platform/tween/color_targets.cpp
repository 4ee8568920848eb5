/*
 * Keeps the finders in a function-local static list, built on first use so registration from other
 * files' static initialisers works in any order, and returns the first colour found.
 */
#include "platform/tween/color_targets.h"

#include <vector>

namespace sl {
namespace {

std::vector<ColorTargetFinder>& finders() {
    static std::vector<ColorTargetFinder> all;
    return all;
}

}  // namespace

bool registerColorTarget(ColorTargetFinder finder) {
    finders().push_back(std::move(finder));
    return true;
}

std::optional<ColorTarget> findColorTarget(GameObject& object) {
    for (const ColorTargetFinder& find : finders()) {
        if (std::optional<ColorTarget> target = find(object))
            return target;
    }
    return std::nullopt;
}

}  // namespace sl
