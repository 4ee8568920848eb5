// Opening a DIY follow-up scene as the game does: a launch at build index 0
// (its first frame makes the persistent managers), the preferences a
// finished activity leaves, then the scene.
#pragma once

#include <functional>
#include <memory>

#include "platform/harness/play.h"
#include "platform/script.h"

namespace sl::test {

inline std::unique_ptr<Play> openFollowUp(const char* scene, PlayOptions options,
                                          const std::function<void(Play&)>& before = {}) {
    resetAllClassWide();
    log::clear();
    auto play = Play::startGame(std::move(options));
    play->frames(1);
    if (before)
        before(*play);
    play->loadScene(scene);
    return play;
}

}  // namespace sl::test
