/*
 * Update runs a small state machine on isFilling and isStep: fill past 70 %, pause, then load the
 * scene. The pause is a routine that only turns isFilling back on, and Update does the rest. The
 * two fade calls are separate from the bar.
 */
#include "game/shell/FadeScreenLodingScreen.h"

#include "game/shell/LoadingFade.h"
#include "platform/ui/graphic.h"

using namespace sl;

void FadeScreenLodingScreen::describe(ClassBuilder<FadeScreenLodingScreen>& c) {
    SL_BIND(c, fillbar);
    SL_BIND(c, speed);
    SL_BIND(c, sceneName);
    SL_BIND(c, isFilling);
    SL_BIND(c, isStep);
    SL_BIND(c, FadeInLoadingScreen);
    SL_BIND(c, FadeOutLoadingScreen);
    SL_BIND(c, SetSceneName);
}

void FadeScreenLodingScreen::Start() {
    isFilling = true;
}

void FadeScreenLodingScreen::Update() {
    if (!isFilling)
        return;
    Image* image = fillbar->getComponent<Image>();
    if (!image)
        return;
    Image& bar = *image;
    // Scaled by frame time, so the pace does not depend on frame rate: a speed of 0.35 reaches 0.7
    // in about 2 s.
    bar.setFillAmount(bar.fillAmount() + speed * Time::deltaTime());
    // One step per frame, chosen by isStep: the frame that starts the pause
    // must not also load.
    if (isStep == 0) {
        if (bar.fillAmount() > 0.7f) {
            // Cleared before the routine starts, so Update returns early during the pause and
            // starts no second one.
            isFilling = false;
            isStep = 1;
            startRoutine(pauseAtSeventy());
        }
    } else if (isStep == 1) {
        // The bar is already past 0.7 after the pause; with an empty name it keeps filling until
        // SetSceneName supplies one.
        if (bar.fillAmount() > 0.7f && !sceneName.empty())
            Scenes::load(sceneName);
    }
}

Routine FadeScreenLodingScreen::pauseAtSeventy() {
    co_await waitSeconds(2);
    isFilling = true;
}

void FadeScreenLodingScreen::FadeInLoadingScreen(float time) {
    fadeLoadingImages(gameObject(), 1, time);
}

void FadeScreenLodingScreen::FadeOutLoadingScreen(float time) {
    fadeLoadingImages(gameObject(), 0, time);
}

SL_REGISTER(FadeScreenLodingScreen);
