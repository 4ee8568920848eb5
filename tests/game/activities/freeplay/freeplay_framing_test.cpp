// What a child touches in each free-play scene lies well inside the screen
// at the game's own size and at a tall and a squat portrait screen.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/harness/play.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

TEST(FreeplayFraming, WhatAChildTouchesIsWellInsideEachPortraitScreen) {
    const std::vector<std::pair<const char*, std::vector<const char*>>> scenes = {
        {"slime poking", {"SlimePoking", "HomeButton"}},
        {"pop it", {"bubble1", "bubble5", "bubble26", "bubble30", "HomeButton"}},
        {"SlimePookingActivity", {"1", "3", "4", "6", "Color1", "Color6", "BtnAngle1", "BtnAngle2", "HomeButton"}},
        {"SlimeStrecth", {"Heavy Mesh Slime", "Color1", "Color6", "BtnAngle1", "BtnAngle2", "HomeButton"}},
        {"racket slime", {"racket_scene/racket", "slime/slime1", "PullTarget", "Color1", "Color5", "HomeButton"}},
        {"slime new", {"lipstick", "SlimePot", "HomeButton"}},
    };
    // Three portrait sizes times six scenes makes eighteen separate starts, and the trace names
    // the scene and size of a failing one.
    for (auto [width, height] : {std::pair{720, 1280}, std::pair{1080, 2340}, std::pair{600, 800}}) {
        for (const auto& [scene, touched] : scenes) {
            SCOPED_TRACE(std::string(scene) + " at " + std::to_string(width) + "x" + std::to_string(height));
            // The class-wide state outlives a Play, so it is reset before each start; otherwise
            // one scene's leftovers could shift the next.
            resetAllClassWide();
            PlayOptions options;
            // The size goes in with the options, as text, so the scene starts at that size and is
            // not resized afterwards.
            options.settings.set("screen.width", std::to_string(width));
            options.settings.set("screen.height", std::to_string(height));
            auto play = Play::startScene(scene, options);
            play->frames(1);
            // The margin comes from the width alone and serves all four edges: at 720x1280 it is
            // 43.2 pixels, so x must lie between 43.2 and 676.8 and y between 43.2 and 1236.8.
            const float margin = 0.06f * static_cast<float>(width);
            for (const char* name : touched) {
                // Only the object's one screen point is tested, not its outline, so a wide object
                // may still reach past the margin.
                const Vec2 p = play->screenPointOf(name);
                EXPECT_GT(p.x, margin) << name;
                EXPECT_LT(p.x, width - margin) << name;
                EXPECT_GT(p.y, margin) << name;
                EXPECT_LT(p.y, height - margin) << name;
            }
        }
    }
}

}  // namespace
}  // namespace sl::test
