// A jump-in: when first enabled the object is put at `JumpFrom` and hops
// back to where it stood, `ijump` hops `fpower` high over `time_` seconds
// after `delay`; the start plays a sound, the end plays a particle effect
// and a sound, shows one object, hides another and sends `Message` to
// `TargetObject` (each only when set).
//
// Decisions a reader may question: `local` works in local coordinates,
// `global` in world ones; with both set the local jump runs, alone.
#pragma once

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/script.h"
#include "platform/visual/particle_system.h"

class JumpOver : public sl::Script {
public:
    static void describe(sl::ClassBuilder<JumpOver>& c);

    sl::Vec3 JumpFrom, JumpTo;
    float delay = 0;
    float time_ = 0.05f;
    bool local = false;
    bool global = true;
    float fpower = 1;
    int ijump = 1;
    sl::Ref<sl::AudioSource> StartSound, EndSound;
    sl::Ref<sl::ParticleSystem> EndParticle;
    sl::Ref<sl::GameObject> SetActiveObject, SetFalseObject, TargetObject;
    std::string Message;

    void Start() override;

private:
    void landed();
};
