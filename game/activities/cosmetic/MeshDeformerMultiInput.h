// The cosmetic activity's squish, on "Main Camera": touches and mouse push
// the slime with the sound "slime_s", and every held frame counts towards
// the colour stages on new_scene (ActivitySquishInput,
// game/slime/MeshDeformerInput.h). When the last stage is done it shows the
// controller's end panel, paints the slime in the chosen colour and
// disables itself, so the end steps run once.
#pragma once

#include "game/activities/cosmetic/new_scene.h"
#include "game/slime/MeshDeformerInput.h"

class MeshDeformerMultiInput : public ActivitySquishInput {
public:
    static void describe(sl::ClassBuilder<MeshDeformerMultiInput>& c);
    MeshDeformerMultiInput()
        : ActivitySquishInput(/*exactlyOneTouch=*/false, new_scene::count_color,
                              new_scene::count_it) {}

protected:
    void stageReached() override;
    void endSteps() override;
};
