// Small lookups by object name that the slime scripts repeat: the squish
// and stretch sounds and the objects of the end steps are found by name
// at every use, because the scenes create and remove them freely.
#pragma once

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/script.h"

namespace slime {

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

// An object the scene must contain: a missing one ends the calling script
// callback with a logged error, as a missing reference does.
inline sl::GameObject& requireObject(const char* objectName) {
    sl::GameObject* object = sl::find(objectName);
    if (!object)
        throw sl::MissingReference(std::string("no scene object named \"") + objectName + "\"");
    return *object;
}

}  // namespace slime
