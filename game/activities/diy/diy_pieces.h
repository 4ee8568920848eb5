// Small operations the DIY steps repeat on the scene's pieces: switch an
// object's collider or its press button, set its blend shape, let it fall
// into the bowl, play a sound unless it plays, give a soft or light pulse.
// Each takes the object as the step names it; a missing component is
// skipped (the scene decides which pieces carry one), a missing object is
// the scene's fault and ends the step with a logged error.
#pragma once

#include "game/slime/PressableButton.h"
#include "game/tools/VibrationManager.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/script.h"
#include "platform/visual/renderers.h"

namespace diy {

inline sl::GameObject& required(const sl::Ref<sl::GameObject>& object) {
    return *object.operator->();
}

// The object's component of that kind on or off, when it has one.
template <class T>
void enableOn(sl::GameObject& object, bool on) {
    if (T* c = object.getComponent<T>())
        c->setEnabled(on);
}

// The object's own collider (the first one) on or off.
inline void setCollider(sl::GameObject& object, bool on) {
    if (auto* collider = object.getComponent<sl::Collider>())
        collider->setEnabled(on);
}

// The object's press button on or off.
inline void setButton(sl::GameObject& object, bool on) {
    if (auto* button = object.getComponent<PressableButton>())
        button->setEnabled(on);
}

// Collider and press button together: the object can be tapped.
inline void setTappable(sl::GameObject& object, bool on) {
    setCollider(object, on);
    setButton(object, on);
}

// Blend shape 0 of the object's skinned mesh.
inline void setBlend(sl::GameObject& object, float weight) {
    if (auto* mesh = object.getComponent<sl::SkinnedMeshRenderer>())
        mesh->setBlendShapeWeight(0, weight);
}

inline void reparent(sl::GameObject& object, sl::GameObject& parent) {
    object.transform().setParent(&parent.transform());
}

// The piece's body stops being kinematic and falls with gravity.
inline void release(sl::GameObject& piece) {
    if (auto* body = piece.getComponent<sl::Rigidbody>()) {
        body->isKinematic = false;
        body->useGravity = true;
        body->wakeUp();
    }
}

inline void playUnlessPlaying(const sl::Ref<sl::AudioSource>& sound) {
    if (!sound->isPlaying())
        sound->play();
}

inline void softPulse() {
    VibrationManager::Instance().SoftVibration();
}

inline void lightPulse() {
    VibrationManager::Instance().LightVibration();
}

}  // namespace diy
