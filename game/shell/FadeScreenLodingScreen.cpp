#include "game/shell/FadeScreenLodingScreen.h"

#include "game/shell/LoadingFade.h"
#include "platform/ui/graphic.h"

using namespace sl;

void FadeScreenLodingScreen::describe(ClassBuilder<FadeScreenLodingScreen>& c) {
    c.field("fillbar", &FadeScreenLodingScreen::fillbar);
    c.field("speed", &FadeScreenLodingScreen::speed);
    c.field("sceneName", &FadeScreenLodingScreen::sceneName);
    c.field("isFilling", &FadeScreenLodingScreen::isFilling);
    c.field("isStep", &FadeScreenLodingScreen::isStep);
    c.method("FadeInLoadingScreen", &FadeScreenLodingScreen::FadeInLoadingScreen);
    c.method("FadeOutLoadingScreen", &FadeScreenLodingScreen::FadeOutLoadingScreen);
    c.method("SetSceneName", &FadeScreenLodingScreen::SetSceneName);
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
    bar.setFillAmount(bar.fillAmount() + speed * Time::deltaTime());
    // One step per frame, chosen by isStep: the frame that starts the pause
    // must not also load.
    if (isStep == 0) {
        if (bar.fillAmount() > 0.7f) {
            isFilling = false;
            isStep = 1;
            startRoutine(pauseAtSeventy());
        }
    } else if (isStep == 1) {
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

static const bool registered = registerClass<FadeScreenLodingScreen>("FadeScreenLodingScreen");
