/*
 * Builds the two state holders on first use and turns an activity number into a scene name. Both
 * Instance methods go through lazyInstance, which fills a file-level slot when it is empty and
 * returns the object in it. A class-wide reset empties the slot again, so a reference must not be
 * kept across one.
 */
#include "game/shell/GameManager.h"

#include <memory>

#include "platform/core/class_wide.h"

namespace {

template <class T>
T& lazyInstance(std::unique_ptr<T>& slot) {
    if (!slot) {
        // One flag per T, so each type registers its reset once. It outlives the reset, which
        // keeps a refilled slot from registering a second time.
        static bool resetRegistered = false;
        if (!resetRegistered) {
            resetRegistered = true;
            // Tests start each case with no instance, as a fresh launch does.
            sl::registerClassWideReset([&slot] { slot.reset(); });
        }
        slot = std::make_unique<T>();
    }
    return *slot;
}

std::unique_ptr<GameManager> gameManager;
std::unique_ptr<GameManager2_new> gameManager2;

}  // namespace

GameManager& GameManager::Instance() {
    return lazyInstance(gameManager);
}

GameManager2_new& GameManager2_new::Instance() {
    return lazyInstance(gameManager2);
}

const char* sceneForActivity(int sceneVal) {
    switch (sceneVal) {
        case 10:
            return "SlimeSimulate";
        case 11:
            return "kremble slime 2";
        case 15:
            return "kremble slime activity2";
        case 16:
            return "kremble slime glaxy";
        case 17:
            return "kremble slime unicorn";
        case 18:
            return "kremble slime GOLD";
        case 19:
            return "rainbow kremble slime";
        case 20:
            return "DIYslime";
        case 21:
            return "Pudlock1";
        default:
            return "mixing";
    }
}
