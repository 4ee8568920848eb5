/*
 * Fills in the two hooks of the shared squish input: stageReached starts a colour routine on the
 * controller, and endSteps closes the activity. Both look the controller up again by object, so no
 * pointer to it is kept.
 */
#include "game/activities/cosmetic/MeshDeformerMultiInput.h"

#include "game/slime/colour_stages.h"
#include "game/slime/scene_lookup.h"
#include "game/tools/tool_controller.h"

using tools::cosmeticControllerObject;

void MeshDeformerMultiInput::describe(sl::ClassBuilder<MeshDeformerMultiInput>& c) {
    c.inherit<ActivitySquishInput>();
}

void MeshDeformerMultiInput::stageReached() {
    slime::startChangeColour<new_scene>(cosmeticControllerObject(), "new_scene");
}

void MeshDeformerMultiInput::endSteps() {
    // Switches this squish off (it sits on "Main Camera"), so this runs once.
    sl::GameObject& camera = slime::requireObject("Main Camera");
    if (auto* input = camera.getComponent<MeshDeformerMultiInput>())
        input->setEnabled(false);
    if (sl::GameObject* object = cosmeticControllerObject()) {
        // A missing controller skips only the panel; the slime is still finished below.
        if (new_scene* controller = object->getComponent<new_scene>())
            controller->canvas->setActive(true);
    }
    bool reported = false;
    // The chosen colour counts from 1 and the argument from 0, so colour 3 is passed as 2.
    slime::finishSquish(mymat, static_cast<long>(new_scene::material_colors) - 1, className(),
                        reported);
}

SL_REGISTER(MeshDeformerMultiInput);
