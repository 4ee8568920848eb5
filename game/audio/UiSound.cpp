/*
 * Exposes the press source and the method that starts it.
 */
#include "game/audio/UiSound.h"

void UiSound::describe(sl::ClassBuilder<UiSound>& c) {
    SL_BIND(c, PressSound);
    SL_BIND(c, PlaySound);
}

void UiSound::PlaySound() {
    PressSound->play();
}

SL_REGISTER(UiSound);
