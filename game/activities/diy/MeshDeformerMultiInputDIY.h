// The DIY activity's squish, on the camera: exactly one touch or the mouse
// push the slime with the sound "slime_s", and every held frame counts
// towards the colour stages on DiyScene (ActivitySquishInput,
// game/slime/MeshDeformerInput.h). It stays enabled at the end, so the end
// steps (end panel, the slime's material, the bowl moving away) repeat on
// every held frame, as the scene expects.
#pragma once

#include "game/activities/diy/DiyScene.h"
#include "game/slime/MeshDeformerInput.h"

class MeshDeformerMultiInputDIY : public ActivitySquishInput {
public:
    static void describe(sl::ClassBuilder<MeshDeformerMultiInputDIY>& c);
    MeshDeformerMultiInputDIY()
        : ActivitySquishInput(/*exactlyOneTouch=*/true, DiyScene::count_color,
                              DiyScene::count_it) {}

protected:
    void stageReached() override;
    void endSteps() override;

private:
    bool missingMaterialReported_ = false;
};
