// What the cosmetic scenes' play-throughs do again and again, as a child
// would: tap a press button and let its grow finish, rub a finger over an
// area in rows, wait for a state with an upper bound, read the controller.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/activities/cosmetic/new_scene.h"
#include "game/shell/GameManager.h"
#include "platform/core/log.h"
#include "platform/harness/play.h"

namespace sl::test {

// A fresh process's state: class-wide values, game state, the log.
inline void resetCosmeticState() {
    resetAllClassWide();
    log::clear();
    GameManager::Instance() = GameManager{};
    GameManager2_new::Instance() = GameManager2_new{};
}

// The controller of the scene, on its variant's object.
inline new_scene& controllerOf(Play&) {
    GameObject* object = new_scene::controllerObject();
    if (!object)
        throw HarnessError("no cosmetic controller in the scene");
    return *object->getComponent<new_scene>();
}

// A tap on a 3D press button; its message goes once the button has grown
// and shrunk again (0.05 s of real time each way, whole frames: 0.2 s at
// 1/30 s) with the finger off.
inline void press3d(Play& play, const std::string& object) {
    play.tap(object);
    play.seconds(0.25);
}

// Closes an advert card if one is up (the interstitial before an activity).
inline void closeAnyAdvert(Play& play) {
    try {
        play.advert("close");
    } catch (const HarnessError&) {
    }
}

// Runs frames until the condition holds, at most `seconds`; false if it
// never did.
inline bool waitFor(Play& play, const std::function<bool()>& condition, double seconds) {
    const int frames = play.framesFor(seconds);
    for (int i = 0; i < frames; ++i) {
        if (condition())
            return true;
        play.frames(1);
    }
    return condition();
}

// Presses on the object and rubs the finger over a rectangle around its
// screen point, row by row (each row one way, then the next the other),
// then lifts: the needles and brushes follow the finger while it is down.
inline void rubOver(Play& play, const std::string& object, Vec2 halfSize, int rows,
                    double secondsPerRow) {
    const Vec2 centre = play.screenPointOf(object);
    play.pressAt({centre.x - halfSize.x, centre.y + halfSize.y});
    for (int row = 0; row < rows; ++row) {
        const float y = centre.y + halfSize.y - 2 * halfSize.y * row / std::max(1, rows - 1);
        const float fromX = row % 2 == 0 ? centre.x - halfSize.x : centre.x + halfSize.x;
        const float toX = row % 2 == 0 ? centre.x + halfSize.x : centre.x - halfSize.x;
        play.moveFingerTo({fromX, y}, secondsPerRow / 4);
        play.moveFingerTo({toX, y}, secondsPerRow);
    }
    play.release();
}

}  // namespace sl::test
