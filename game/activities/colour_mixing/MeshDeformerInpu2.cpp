/*
 * Turns a held finger into pushes on the slime and runs the kneading sound alongside. Update first
 * handles the lifted finger, then checks that a colour is chosen and that the ray meets a
 * deformable body before it calls the inherited push.
 */
#include "game/activities/colour_mixing/MeshDeformerInpu2.h"

#include "game/activities/colour_mixing/SlimeColorMixing.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"

using namespace sl;

void MeshDeformerInpu2::describe(ClassBuilder<MeshDeformerInpu2>& c) {
    c.inherit<DeformerInput>();
    SL_BIND(c, h);
}

DeformerBody* MeshDeformerInpu2::bodyOn(GameObject& object) const {
    return object.getComponent<MeshDeformer2>();
}

void MeshDeformerInpu2::Update() {
    SlimeColorMixing* controller = h.get();
    if (!controller)
        return;
    AudioSource* sound = controller->slimeSound.get();
    // Comes before the isSelected test, so the sound pauses whatever the selection. A finger that
    // slides off the slime stops pushing but leaves the sound playing.
    if (!Input::getMouseButton(0)) {
        if (sound && sound->isPlaying())
            sound->pause();
        return;
    }
    if (!controller->isSelected)
        return;
    Camera* camera = Camera::main();
    RaycastHit hit;
    if (!camera || !Physics::raycast(camera->screenPointToRay(Input::mousePosition()), hit))
        return;
    GameObject* object = hit.object();
    if (!object || !bodyOn(*object))
        return;
    HandleInput();
    if (sound && !sound->isPlaying())
        sound->play();
}

SL_REGISTER(MeshDeformerInpu2);
