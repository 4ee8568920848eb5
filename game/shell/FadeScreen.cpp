#include "game/shell/FadeScreen.h"

#include "game/shell/LoadingFade.h"

void FadeScreen::describe(sl::ClassBuilder<FadeScreen>& c) {
    c.method("FadeInLoadingScreen", &FadeScreen::FadeInLoadingScreen);
    c.method("FadeOutLoadingScreen", &FadeScreen::FadeOutLoadingScreen);
}

void FadeScreen::FadeInLoadingScreen(float time) {
    fadeLoadingImages(gameObject(), 1, time);
}

void FadeScreen::FadeOutLoadingScreen(float time) {
    fadeLoadingImages(gameObject(), 0, time);
}

static const bool registered =
    sl::registerClass<FadeScreen>("FadeScreen") && sl::registerClass<FadeScreen1>("FadeScreen1");
