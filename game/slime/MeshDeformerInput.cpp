/*
 * Turns mouse and touch input into pushes on a deformable body. Each concrete script's Update
 * picks the input steps it wants, and they meet in HandleInput, which casts the ray, asks the
 * script's bodyOn for the body type it drives and applies the force. ActivitySquishInput also
 * advances two class-wide counters on held mouse frames and leaves the response to its subclasses
 * through stageReached and endSteps.
 */
#include "game/slime/MeshDeformerInput.h"

#include "game/slime/colour_stages.h"
#include "game/slime/scene_lookup.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"

// --- Shared steps ----------------------------------------------------------------

void DeformerInput::describe(sl::ClassBuilder<DeformerInput>& c) {
    SL_BIND(c, force);
    SL_BIND(c, forceOffset);
}

void DeformerInput::HandleInput(sl::Vec3 screenPoint) {
    sl::Camera* camera = sl::Camera::main();
    if (!camera) {
        // Held input comes here on every frame, so the flag keeps a missing camera to one warning
        // per script instance.
        if (!missingCameraReported_) {
            missingCameraReported_ = true;
            sl::log::warning(className() + ": no main camera to cast the squish ray from");
        }
        return;
    }
    sl::RaycastHit hit;
    if (!sl::Physics::raycast(camera->screenPointToRay(screenPoint), hit)) {
        stopSquishSound();
        return;
    }
    sl::GameObject* object = hit.object();
    DeformerBody* body = object ? bodyOn(*object) : nullptr;
    if (!body)
        return;
    // The push starts off the surface, on the side the normal faces: a hit at (0, 0, 2) with
    // normal (0, 0, -1) and forceOffset 0.1 pushes from (0, 0, 1.9).
    body->AddDeformingForce(hit.point + hit.normal * forceOffset, force);
    if (const char* sound = soundObject())
        slime::playUnlessPlaying(sound);
}

void DeformerInput::HandleInput() {
    HandleInput(sl::Input::mousePosition());
}

void DeformerInput::stopSquishSound() {
    // A null name makes this a no-op, so the shared steps can call it for scripts without a sound.
    if (const char* sound = soundObject())
        slime::stopSound(sound);
}

void DeformerInput::touchPath(bool exactlyOneTouch, bool skipWhileUiSelected) {
    if (skipWhileUiSelected && sl::Input::currentSelected())
        return;
    const int touches = sl::Input::touchCount();
    // With exactlyOneTouch a second finger suspends the whole path, including the sound stop
    // below. Otherwise extra fingers are ignored, since only touch 0 is read.
    if (exactlyOneTouch ? touches != 1 : touches < 1)
        return;
    // A finger that is down but not moving matches neither branch: it does not push, and the sound
    // is left as it is.
    sl::Touch touch = sl::Input::getTouch(0);
    if (!touch.isDown())  // lifted, or cancelled (the window lost focus)
        stopSquishSound();
    else if (touch.phase == sl::TouchPhase::Moved)
        HandleInput(sl::Vec3{touch.position.x, touch.position.y, 0});
}

void DeformerInput::stopOnRelease() {
    if (sl::Input::getMouseButtonUp(0))
        stopSquishSound();
}

// --- MeshDeformerInput ---------------------------------------------------------------

void MeshDeformerInput::describe(sl::ClassBuilder<MeshDeformerInput>& c) {
    c.inherit<DeformerInput>();
}

// There is no release step because soundObject stays null here, which leaves nothing to stop.
void MeshDeformerInput::Update() {
    if (sl::Input::getMouseButton(0))
        HandleInput();
}

DeformerBody* MeshDeformerInput::bodyOn(sl::GameObject& object) const {
    return object.getComponent<MeshDeformer>();
}

// --- MeshDeformerInputSlime ------------------------------------------------------------

void MeshDeformerInputSlime::describe(sl::ClassBuilder<MeshDeformerInputSlime>& c) {
    c.inherit<DeformerInput>();
}

void MeshDeformerInputSlime::Update() {
    if (sl::Input::getMouseButton(0))
        HandleInput();
    stopOnRelease();
}

DeformerBody* MeshDeformerInputSlime::bodyOn(sl::GameObject& object) const {
    return object.getComponent<MeshDeformerSlime>();
}

// --- tarvoMeshDeformerMultiInput ----------------------------------------------------------

void tarvoMeshDeformerMultiInput::describe(sl::ClassBuilder<tarvoMeshDeformerMultiInput>& c) {
    c.inherit<DeformerInput>();
}

void tarvoMeshDeformerMultiInput::Update() {
    touchPath(/*exactlyOneTouch=*/false, /*skipWhileUiSelected=*/false);
    if (sl::Input::getMouseButton(0))
        HandleInput(sl::Input::mousePosition());
    stopOnRelease();
}

DeformerBody* tarvoMeshDeformerMultiInput::bodyOn(sl::GameObject& object) const {
    return object.getComponent<tarvoMeshDeformer>();
}

// --- ActivitySquishInput ----------------------------------------------------------------

void ActivitySquishInput::describe(sl::ClassBuilder<ActivitySquishInput>& c) {
    c.inherit<DeformerInput>();
    SL_BIND(c, mymat);
}

void ActivitySquishInput::Update() {
    touchPath(exactlyOneTouch_, /*skipWhileUiSelected=*/true);
    if (sl::Input::getMouseButton(0)) {
        HandleInput(sl::Input::mousePosition());
        // Runs on every held frame whether or not the ray found a body, since HandleInput reports
        // no result.
        switch (slime::advanceColourStage(stages_, held_)) {
        case slime::ColourStage::Held:
            break;
        case slime::ColourStage::NewStage:
            stageReached();
            break;
        case slime::ColourStage::Done:
            endSteps();
            break;
        }
    }
    stopOnRelease();
}

DeformerBody* ActivitySquishInput::bodyOn(sl::GameObject& object) const {
    return object.getComponent<MeshDeformer>();
}

// DeformerInput and ActivitySquishInput are not registered: both have pure virtual methods, so no
// object of either type can be created.
SL_REGISTER(MeshDeformerInput);
SL_REGISTER(MeshDeformerInputSlime);
SL_REGISTER(tarvoMeshDeformerMultiInput);
