/*
 * Runs a coin's flight as one routine, started when the object is enabled and ending in its
 * destruction, the payment and the label refresh. The waits are set by hand to match the tweens.
 */
#include "game/activities/classic/CoinMove.h"

#include "game/shell/coin_display.h"
#include "platform/tween/tween.h"

using namespace sl;

void CoinMove::describe(ClassBuilder<CoinMove>& c) {
    SL_BIND(c, MovePosition);
}

void CoinMove::OnEnable() {
    // Enabling the object again must not start a second flight, which would pay twice.
    if (started_)
        return;
    started_ = true;
    startRoutine(fly());
}

Routine CoinMove::fly() {
    co_await waitSeconds(0.2f);
    tween::moveLocal(transform(), MovePosition, 0.7f).ease(Ease::OutSine);
    tween::scale(transform(), Vec3{0, 0, 0}, 0.2f).ease(Ease::InBack).delay(0.8f);
    // Covers the longer tween: the shrink ends at 0.8 + 0.2 = 1.0 s, the move already at 0.7 s.
    co_await waitSeconds(1.0f);
    destroy(&gameObject());
    earnCoin();
    // Every classic controller that keeps a coin label, by its object's name.
    const char* const displays[][2] = {{"scene1_s", "scene_1"},
                                       {"scene2_s", "scene2_s"},
                                       {"scene3_s", "scene2_s"},
                                       {"scene5_s", "scene5_s"}};
    for (const auto& display : displays) {
        if (CoinDisplay* shown = coinDisplayOn(display[0], display[1]))
            shown->showCoins();
    }
}

SL_REGISTER(CoinMove);
