// The DIY activity's squish, on the camera: exactly one touch or the mouse
// push the slime (a MeshDeformer) with the sound "slime_s", and every held
// frame counts towards the colour stages on DiyScene
// (game/slime/colour_stages.h). It stays enabled at the end, so the end
// steps (end panel, the slime's material, the bowl moving away) repeat on
// every held frame, as the scene expects.
#pragma once

#include <memory>

#include "game/slime/MeshDeformerInput.h"
#include "platform/visual/material.h"

class MeshDeformerMultiInputDIY : public DeformerInput {
public:
    static void describe(sl::ClassBuilder<MeshDeformerMultiInputDIY>& c);
    void Update() override;

    sl::List<std::shared_ptr<sl::Material>> mymat;

protected:
    DeformerBody* bodyOn(sl::GameObject& object) const override;
    const char* soundObject() const override { return "slime_s"; }

private:
    void endSteps();
    bool missingMaterialReported_ = false;
};
