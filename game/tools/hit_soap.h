// The soap cutter's blade trigger: each soap piece tagged "soap" it cuts
// off falls into "bowl" and counts once in new_scene::SoapPiece (re-tagged
// "hitsoap"), with the cut sound `audioSource` and a light haptic pulse.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/script.h"

class hit_soap : public sl::Script {
public:
    static void describe(sl::ClassBuilder<hit_soap>& c);

    sl::Ref<sl::AudioSource> audioSource;  // the cut sound, optional

    void OnTriggerEnter(sl::Collider* other) override;
};
