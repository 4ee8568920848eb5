// Sound sources reached by their object's name ("mix_s", "poking",
// "cream_s"...): the scenes create and remove these objects freely, so the
// scripts look them up at every use, and a missing one skips the step.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/script.h"

namespace sound {

// The sound source of the named object, or null when either is missing.
inline sl::AudioSource* soundSourceOf(const char* objectName) {
    sl::GameObject* object = sl::find(objectName);
    return object ? object->getComponent<sl::AudioSource>() : nullptr;
}

// Plays the named object's sound from the start, if both exist.
inline void playSound(const char* objectName) {
    if (sl::AudioSource* source = soundSourceOf(objectName))
        source->play();
}

inline void playUnlessPlaying(const char* objectName) {
    if (sl::AudioSource* source = soundSourceOf(objectName)) {
        if (!source->isPlaying())
            source->play();
    }
}

inline void stopSound(const char* objectName) {
    if (sl::AudioSource* source = soundSourceOf(objectName))
        source->stop();
}

}  // namespace sound
