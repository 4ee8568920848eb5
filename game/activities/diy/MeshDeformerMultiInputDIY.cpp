/*
 * Passes the squish's two callbacks on: a reached stage starts the colour change on DiyScene, and
 * the end shows that scene's canvas before the shared finish runs, which happens even when the
 * controller is not found.
 */
#include "game/activities/diy/MeshDeformerMultiInputDIY.h"

#include "game/slime/colour_stages.h"

void MeshDeformerMultiInputDIY::describe(sl::ClassBuilder<MeshDeformerMultiInputDIY>& c) {
    c.inherit<ActivitySquishInput>();
}

void MeshDeformerMultiInputDIY::stageReached() {
    slime::startChangeColour<DiyScene>(sl::find("DiyScript"), "DiyScene");
}

void MeshDeformerMultiInputDIY::endSteps() {
    if (sl::GameObject* object = sl::find("DiyScript")) {
        if (DiyScene* controller = object->getComponent<DiyScene>())
            controller->canvas->setActive(true);
    }
    slime::finishSquish(mymat, 0, className(), missingMaterialReported_);
}

SL_REGISTER(MeshDeformerMultiInputDIY);
