// The cosmetic activity's squish, on "Main Camera": touches and mouse push
// the slime (a MeshDeformer) with the sound "slime_s", and every held frame
// counts towards the colour stages on new_scene (game/slime/colour_stages.h).
// When the last stage is done it shows the controller's end panel, paints
// the slime in the chosen colour and disables itself, so the end steps run
// once.
#pragma once

#include <memory>

#include "game/slime/MeshDeformerInput.h"
#include "platform/visual/material.h"

class MeshDeformerMultiInput : public DeformerInput {
public:
    static void describe(sl::ClassBuilder<MeshDeformerMultiInput>& c);
    void Update() override;

    sl::List<std::shared_ptr<sl::Material>> mymat;

protected:
    DeformerBody* bodyOn(sl::GameObject& object) const override;
    const char* soundObject() const override { return "slime_s"; }

private:
    void endSteps();
};
