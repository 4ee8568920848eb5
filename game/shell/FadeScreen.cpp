/*
 * Passes the overlay's root to fadeLoadingImages with target 1 for in and 0 for out, and registers
 * the script under both names.
 */
#include "game/shell/FadeScreen.h"

#include "game/shell/LoadingFade.h"

void FadeScreen::describe(sl::ClassBuilder<FadeScreen>& c) {
    SL_BIND(c, FadeInLoadingScreen);
    SL_BIND(c, FadeOutLoadingScreen);
}

void FadeScreen::FadeInLoadingScreen(float time) {
    fadeLoadingImages(gameObject(), 1, time);
}

void FadeScreen::FadeOutLoadingScreen(float time) {
    fadeLoadingImages(gameObject(), 0, time);
}

SL_REGISTER(FadeScreen);
SL_REGISTER(FadeScreen1);
