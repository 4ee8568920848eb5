// The puzzle's squish, on the camera: while a colour is chosen
// (`h.isSelected`) and a finger is down, the slime under it (a
// MeshDeformer2) is pushed where the finger meets it, and the kneading
// sound plays; while the finger is up the sound pauses. The push itself is
// the deformer inputs' shared step (game/slime/MeshDeformerInput.h).
#pragma once

#include "game/slime/MeshDeformerInput.h"

class SlimeColorMixing;

class MeshDeformerInpu2 : public DeformerInput {
public:
    static void describe(sl::ClassBuilder<MeshDeformerInpu2>& c);

    sl::Ref<SlimeColorMixing> h;

    void Update() override;

protected:
    DeformerBody* bodyOn(sl::GameObject& object) const override;
};
