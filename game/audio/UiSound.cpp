#include "game/audio/UiSound.h"

void UiSound::describe(sl::ClassBuilder<UiSound>& c) {
    SL_BIND(c, PressSound);
    SL_BIND(c, PlaySound);
}

void UiSound::PlaySound() {
    PressSound->play();
}

void SoundController::OnEnable() {
    if (marked_)
        return;
    marked_ = true;
    sl::dontDestroyOnLoad(&gameObject());
}

SL_REGISTER(UiSound);
SL_REGISTER(SoundController);
