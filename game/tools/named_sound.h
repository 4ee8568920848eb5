// Playing a sound source by its object's name from the start, for the
// tools whose sounds restart on every hit ("hit_s", "balon_s", "cutS"...);
// a missing object or source skips the sound. The other named-sound steps
// (play unless playing, stop) are game/slime/scene_lookup.h's.
#pragma once

#include "game/slime/scene_lookup.h"

namespace tools {

inline void playSound(const char* objectName) {
    if (sl::AudioSource* source = slime::soundSourceOf(objectName))
        source->play();
}

}  // namespace tools
