// Whether a route led to a scene, for the shell's play-throughs while the
// activity scenes land one by one: the scene is active (it exists and
// opened), or the scene manager reported that it could not load it (it is
// not in the build list yet). Either way the shell asked for that name.
#pragma once

#include <string>
#include <string_view>

#include "platform/harness/play.h"

namespace sl::test {

inline std::string couldNotLoad(std::string_view scene) {
    return "Scene '" + std::string(scene) + "' couldn't be loaded";
}

inline bool sceneReached(const Play& play, std::string_view scene) {
    return play.activeScene() == scene || play.logContains(couldNotLoad(scene));
}

}  // namespace sl::test
