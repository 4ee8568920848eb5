/*
 * Animates the characters and titles with tweens while Update fills the bar frame by frame. Start
 * launches the slides, the title pulses and three endless blink routines. Once the bar is full,
 * Update sets fill_it, sends the characters off and starts move_next, which picks the next scene.
 */
#include "game/shell/Splash_quillow.h"

#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"

using namespace sl;

void Splash_quillow::describe(ClassBuilder<Splash_quillow>& c) {
    SL_BIND(c, c1);
    SL_BIND(c, c2);
    SL_BIND(c, c3);
    SL_BIND(c, close1);
    SL_BIND(c, close2);
    SL_BIND(c, close3);
    SL_BIND(c, base1);
    SL_BIND(c, bar);
    SL_BIND(c, title1);
    SL_BIND(c, title2);
    SL_BIND(c, eye1);
    SL_BIND(c, eye2);
    SL_BIND(c, eye3);
    SL_BIND(c, fill_it);
    SL_BIND(c, close_eye1);
    SL_BIND(c, close_eye2);
    SL_BIND(c, close_eye3);
    SL_BIND(c, move_next);
}

// OutBack runs slightly past the target and settles back. An empty reference is skipped.
static void slide(const Ref<GameObject>& who, Vec3 to, float seconds, float delay) {
    if (GameObject* o = who.get()) {
        tween::moveLocal(o->transform(), to, seconds).ease(Ease::OutBack).delay(delay);
    }
}

void Splash_quillow::Start() {
    slide(c2, {0.316f, -1.686f, 0}, 0.6f, 0.3f);
    slide(c1, {-2.001f, -2.166f, 0}, 0.6f, 0.7f);
    slide(c3, {2.58f, -2.01f, 0}, 0.6f, 1.2f);

    // A loop count of -1 repeats without end, and Yoyo plays every other pass backwards. The
    // titles use 0.5 s and 0.7 s, so their pulses drift apart.
    tween::scale(title1->transform(), Vec3{0.95f, 0.95f, 0}, 0.5f)
        .ease(Ease::OutBack)
        .loops(-1, LoopType::Yoyo);
    tween::scale(title2->transform(), Vec3{0.95f, 0.95f, 0}, 0.7f)
        .ease(Ease::Linear)
        .loops(-1, LoopType::Yoyo);
    slide(title1, {0.2f, 1.99f, 0}, 0.6f, 0.3f);
    slide(title2, {0.158f, 1.3f, 0}, 0.6f, 0.6f);

    // Routines are started by name here, so renaming one of these methods means changing its
    // string too.
    startRoutine("close_eye1");
    startRoutine("close_eye2");
    startRoutine("close_eye3");
    fill_it = false;
    base1->setActive(true);
}

void Splash_quillow::Update() {
    // True once the bar is full, which keeps the exit below from starting again on later frames.
    if (fill_it)
        return;
    Image* image = bar->getComponent<Image>();
    if (!image)
        return;
    // Per frame, not per second: in float the bar is full after 501 frames.
    image->setFillAmount(image->fillAmount() + 0.002f);
    if (image->fillAmount() < 1)
        return;
    fill_it = true;
    // Each character keeps the height it slid in at, so it leaves straight to the right.
    slide(c2, {12, -1.686f, 0}, 2, 0.6f);
    slide(c1, {12, -2.166f, 0}, 2, 0.9f);
    slide(c3, {12, -2.01f, 0}, 2, 0.3f);
    startRoutine("move_next");
}

Routine Splash_quillow::move_next() {
    // The load does not wait for the 2 s slides: c3, delayed by 0.3 s, has moved for 0.6 s by
    // then, and c1 is only about to start.
    co_await waitSeconds(0.9f);
    // This reads the stored preference, not the GameManager field of the same name.
    Scenes::load(Prefs::getInt("scene_val") != 0 ? "main_menu_s" : "GDPR Consent");
}

Routine Splash_quillow::blink(Ref<GameObject> overlay, float openMin, float openMax,
                              float closedMin, float closedMax) {
    // Has no exit of its own. The open wait comes first, so the overlay is first switched on after
    // openMin to openMax seconds.
    while (true) {
        co_await waitSeconds(Random::range(openMin, openMax));
        overlay->setActive(true);
        co_await waitSeconds(Random::range(closedMin, closedMax));
        overlay->setActive(false);
    }
}

// The three eyes use different ranges, so they do not blink in step.
Routine Splash_quillow::close_eye1() {
    return blink(close1, 1, 2, 0.3f, 0.5f);
}
Routine Splash_quillow::close_eye2() {
    return blink(close2, 0.5f, 2, 0.3f, 0.6f);
}
Routine Splash_quillow::close_eye3() {
    return blink(close3, 0.5f, 2.5f, 0.3f, 0.6f);
}

SL_REGISTER(Splash_quillow);
