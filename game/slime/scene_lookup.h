// Small lookups by object name that the slime scripts repeat: the squish
// and stretch sounds and the objects of the end steps are found by name
// at every use, because the scenes create and remove them freely.
#pragma once

#include <string>

#include "game/audio/named_sounds.h"
#include "platform/script.h"

namespace slime {

// The named-sound steps live with the sound code; the slime scripts call
// them by their old names.
using sound::playSound;
using sound::playUnlessPlaying;
using sound::soundSourceOf;
using sound::stopSound;

// An object the scene must contain: a missing one ends the calling script
// callback with a logged error, as a missing reference does.
inline sl::GameObject& requireObject(const char* objectName) {
    sl::GameObject* object = sl::find(objectName);
    if (!object)
        throw sl::MissingReference(std::string("no scene object named \"") + objectName + "\"");
    return *object;
}

}  // namespace slime
