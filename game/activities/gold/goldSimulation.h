// The gold slime's play scene: the music stops when it opens, and the
// slime's sound plays while a finger is down and stops when it lifts.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/script.h"

class goldSimulation : public sl::Script {
public:
    static void describe(sl::ClassBuilder<goldSimulation>& c);

    sl::Ref<sl::AudioSource> slimeS;

    void OnEnable() override;
    void Update() override;
};
