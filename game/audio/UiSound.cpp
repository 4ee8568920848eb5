#include "game/audio/UiSound.h"

void UiSound::describe(sl::ClassBuilder<UiSound>& c) {
    c.field("PressSound", &UiSound::PressSound);
    c.method("PlaySound", &UiSound::PlaySound);
}

void UiSound::PlaySound() {
    PressSound->play();
}

void SoundController::describe(sl::ClassBuilder<SoundController>&) {}

void SoundController::OnEnable() {
    if (marked_)
        return;
    marked_ = true;
    sl::dontDestroyOnLoad(&gameObject());
}

static const bool registeredUiSound = sl::registerClass<UiSound>("UiSound");
static const bool registeredController = sl::registerClass<SoundController>("SoundController");
