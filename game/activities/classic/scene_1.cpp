/*
 * Shows the coin balance, hands out five flying coins at intervals and, after a short pause, opens
 * the scene chosen earlier.
 */
#include "game/activities/classic/scene_1.h"

#include <string>

#include "game/shell/GameManager.h"
#include "game/shell/shell_helpers.h"
#include "platform/ui/graphic.h"

using namespace sl;

void scene_1::describe(ClassBuilder<scene_1>& c) {
    SL_BIND(c, mynum);
    SL_BIND(c, coin);
    SL_BIND(c, click_next);
    SL_BIND(c, create_coin);
}

void scene_1::Start() {
    showCoins();
}

void scene_1::showCoins() {
    writeCoinBalance(mynum.get());
}

Routine scene_1::click_next() {
    playManagerClip(&SoundManager1::click3);
    co_await waitSeconds(0.4f);
    // A scene_val of 5 loads "scene5_s".
    Scenes::load("scene" + std::to_string(GameManager::Instance().scene_val) + "_s");
}

Routine scene_1::create_coin() {
    for (int i = 0; i < 5; ++i) {
        // Coins appear at about 0, 0.5, 1, 1.5 and 2 seconds.
        instantiate(*coin)->setActive(true);
        co_await waitSeconds(0.5f);
    }
}

SL_REGISTER(scene_1);
