// Plays a button's press sound; buttons bind their click to PlaySound.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/script.h"

class UiSound : public sl::Script {
public:
    static void describe(sl::ClassBuilder<UiSound>& c);

    sl::Ref<sl::AudioSource> PressSound;

    void PlaySound();
};
