#include "game/slime/MeshDeformerInput.h"

#include "game/activities/cosmetic/new_scene.h"
#include "game/activities/diy/DiyScene.h"
#include "game/slime/scene_lookup.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween.h"

namespace {

// The colour stages: a stage every 50 held frames, five in all.
constexpr int kStageStep = 2;
constexpr int kStageEvery = 100;
constexpr int kStageCount = 5;

void moveBowlAway() {
    sl::GameObject& bowl = slime::requireObject("bowl");
    sl::tween::moveLocal(bowl.transform(), {0, -5, 0}, 1.0f).ease(sl::Ease::Linear);
}

// Gives "slime without anim" the material, or logs once and skips it when
// the list has no such entry.
void paintSlimeWithoutAnim(const sl::List<std::shared_ptr<sl::Material>>& materials, long index,
                           const std::string& who, bool& reported) {
    sl::GameObject& slimeObject = slime::requireObject("slime without anim");
    if (!materials.has(index)) {
        if (!reported) {
            reported = true;
            sl::log::warning(who + ": no material " + std::to_string(index) + " in mymat (" +
                             std::to_string(materials.size()) + "); the slime keeps its colour");
        }
        return;
    }
    if (auto* renderer = slimeObject.getComponent<sl::MeshRenderer>())
        renderer->setSharedMaterial(materials[index]);
}

}  // namespace

// --- Shared steps ----------------------------------------------------------------

void DeformerInput::describe(sl::ClassBuilder<DeformerInput>& c) {
    SL_BIND(c, force);
    SL_BIND(c, forceOffset);
}

void DeformerInput::HandleInput(sl::Vec3 screenPoint) {
    sl::Camera* camera = sl::Camera::main();
    if (!camera) {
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
    body->AddDeformingForce(hit.point + hit.normal * forceOffset, force);
    if (const char* sound = soundObject())
        slime::playUnlessPlaying(sound);
}

void DeformerInput::HandleInput() {
    HandleInput(sl::Input::mousePosition());
}

void DeformerInput::stopSquishSound() {
    if (const char* sound = soundObject())
        slime::stopSound(sound);
}

void DeformerInput::touchPath(bool exactlyOneTouch, bool skipWhileUiSelected) {
    if (skipWhileUiSelected && sl::Input::currentSelected())
        return;
    const int touches = sl::Input::touchCount();
    if (exactlyOneTouch ? touches != 1 : touches < 1)
        return;
    sl::Touch touch = sl::Input::getTouch(0);
    if (touch.phase == sl::TouchPhase::Ended)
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

// --- MeshDeformerMultiInput (cosmetic activity) ----------------------------------------------

void MeshDeformerMultiInput::describe(sl::ClassBuilder<MeshDeformerMultiInput>& c) {
    c.inherit<DeformerInput>();
    SL_BIND(c, mymat);
}

void MeshDeformerMultiInput::Update() {
    touchPath(/*exactlyOneTouch=*/false, /*skipWhileUiSelected=*/true);
    if (sl::Input::getMouseButton(0)) {
        HandleInput(sl::Input::mousePosition());
        colourStage();
    }
    stopOnRelease();
}

DeformerBody* MeshDeformerMultiInput::bodyOn(sl::GameObject& object) const {
    return object.getComponent<MeshDeformer>();
}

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

void MeshDeformerMultiInput::colourStage() {
    if (new_scene::count_color < kStageCount) {
        new_scene::count_it += kStageStep;
        if (new_scene::count_it % kStageEvery == 0) {
            new_scene::count_color += 1;
            if (sl::GameObject* object = cosmeticControllerObject()) {
                if (new_scene* controller = object->getComponent<new_scene>())
                    controller->startRoutine("change_color");
                else
                    sl::log::warning("\"" + object->name() + "\" has no new_scene controller");
            }
        }
        return;
    }
    endSteps();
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
    slime::stopSound("slime_s");
    bool reported = false;
    paintSlimeWithoutAnim(mymat, static_cast<long>(new_scene::material_colors) - 1, className(),
                          reported);
    moveBowlAway();
}

// --- MeshDeformerMultiInputDIY ------------------------------------------------------------------

void MeshDeformerMultiInputDIY::describe(sl::ClassBuilder<MeshDeformerMultiInputDIY>& c) {
    c.inherit<DeformerInput>();
    SL_BIND(c, mymat);
}

void MeshDeformerMultiInputDIY::Update() {
    touchPath(/*exactlyOneTouch=*/true, /*skipWhileUiSelected=*/true);
    if (sl::Input::getMouseButton(0)) {
        HandleInput(sl::Input::mousePosition());
        colourStage();
    }
    stopOnRelease();
}

DeformerBody* MeshDeformerMultiInputDIY::bodyOn(sl::GameObject& object) const {
    return object.getComponent<MeshDeformer>();
}

void MeshDeformerMultiInputDIY::colourStage() {
    if (DiyScene::count_color < kStageCount) {
        DiyScene::count_it += kStageStep;
        if (DiyScene::count_it % kStageEvery == 0) {
            DiyScene::count_color += 1;
            if (sl::GameObject* object = sl::find("DiyScript")) {
                if (DiyScene* controller = object->getComponent<DiyScene>())
                    controller->startRoutine("change_color");
                else
                    sl::log::warning("\"DiyScript\" has no DiyScene controller");
            }
        }
        return;
    }
    endSteps();
}

void MeshDeformerMultiInputDIY::endSteps() {
    if (sl::GameObject* object = sl::find("DiyScript")) {
        if (DiyScene* controller = object->getComponent<DiyScene>())
            controller->canvas->setActive(true);
    }
    slime::stopSound("slime_s");
    paintSlimeWithoutAnim(mymat, 0, className(), missingMaterialReported_);
    moveBowlAway();
}

SL_REGISTER(MeshDeformerInput);
SL_REGISTER(MeshDeformerInputSlime);
SL_REGISTER(tarvoMeshDeformerMultiInput);
SL_REGISTER(MeshDeformerMultiInput);
SL_REGISTER(MeshDeformerMultiInputDIY);
