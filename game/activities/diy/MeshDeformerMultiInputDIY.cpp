#include "game/activities/diy/MeshDeformerMultiInputDIY.h"

#include "game/activities/diy/DiyScene.h"
#include "game/slime/colour_stages.h"
#include "platform/input/input.h"

void MeshDeformerMultiInputDIY::describe(sl::ClassBuilder<MeshDeformerMultiInputDIY>& c) {
    c.inherit<DeformerInput>();
    SL_BIND(c, mymat);
}

void MeshDeformerMultiInputDIY::Update() {
    touchPath(/*exactlyOneTouch=*/true, /*skipWhileUiSelected=*/true);
    if (sl::Input::getMouseButton(0)) {
        HandleInput(sl::Input::mousePosition());
        switch (slime::advanceColourStage(DiyScene::count_color, DiyScene::count_it)) {
        case slime::ColourStage::Held:
            break;
        case slime::ColourStage::NewStage:
            slime::startChangeColour<DiyScene>(sl::find("DiyScript"), "DiyScene");
            break;
        case slime::ColourStage::Done:
            endSteps();
            break;
        }
    }
    stopOnRelease();
}

DeformerBody* MeshDeformerMultiInputDIY::bodyOn(sl::GameObject& object) const {
    return object.getComponent<MeshDeformer>();
}

void MeshDeformerMultiInputDIY::endSteps() {
    if (sl::GameObject* object = sl::find("DiyScript")) {
        if (DiyScene* controller = object->getComponent<DiyScene>())
            controller->canvas->setActive(true);
    }
    slime::finishSquish(mymat, 0, className(), missingMaterialReported_);
}

SL_REGISTER(MeshDeformerMultiInputDIY);
