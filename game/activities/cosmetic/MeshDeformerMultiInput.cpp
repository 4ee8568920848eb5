#include "game/activities/cosmetic/MeshDeformerMultiInput.h"

#include "game/activities/cosmetic/new_scene.h"
#include "game/slime/colour_stages.h"
#include "game/slime/scene_lookup.h"
#include "platform/input/input.h"

namespace {

// The cosmetic controller: on the first of its three possible objects.
sl::GameObject* cosmeticControllerObject() {
    for (const char* name : {"newscene", "newscene_activty2", "krembleSlimeGlaxy"}) {
        if (sl::GameObject* object = sl::find(name))
            return object;
    }
    return nullptr;
}

}  // namespace

void MeshDeformerMultiInput::describe(sl::ClassBuilder<MeshDeformerMultiInput>& c) {
    c.inherit<DeformerInput>();
    SL_BIND(c, mymat);
}

void MeshDeformerMultiInput::Update() {
    touchPath(/*exactlyOneTouch=*/false, /*skipWhileUiSelected=*/true);
    if (sl::Input::getMouseButton(0)) {
        HandleInput(sl::Input::mousePosition());
        switch (slime::advanceColourStage(new_scene::count_color, new_scene::count_it)) {
        case slime::ColourStage::Held:
            break;
        case slime::ColourStage::NewStage:
            slime::startChangeColour<new_scene>(cosmeticControllerObject(), "new_scene");
            break;
        case slime::ColourStage::Done:
            endSteps();
            break;
        }
    }
    stopOnRelease();
}

DeformerBody* MeshDeformerMultiInput::bodyOn(sl::GameObject& object) const {
    return object.getComponent<MeshDeformer>();
}

void MeshDeformerMultiInput::endSteps() {
    // Switches this squish off (it sits on "Main Camera"), so this runs once.
    sl::GameObject& camera = slime::requireObject("Main Camera");
    if (auto* input = camera.getComponent<MeshDeformerMultiInput>())
        input->setEnabled(false);
    if (sl::GameObject* object = cosmeticControllerObject()) {
        if (new_scene* controller = object->getComponent<new_scene>())
            controller->canvas->setActive(true);
    }
    bool reported = false;
    slime::finishSquish(mymat, static_cast<long>(new_scene::material_colors) - 1, className(),
                        reported);
}

SL_REGISTER(MeshDeformerMultiInput);
