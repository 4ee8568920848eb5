/*
 * Each drag frame turns the base to the finger's angle and compares that angle with the previous
 * one; a fall lifts the shade by one step. When the shade reaches its top, twistComplete() looks
 * for the controllers one after another, runs the follow-up for the first it finds, and removes
 * the twist script. The helpers above it keep those branches short and skip a missing lipstick or
 * controller.
 */
#include "game/tools/RotateWithMouseX.h"

#include <cmath>

#include "game/tools/tool_controller.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_preset.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// A scene object a variant may lack.
sl::GameObject* optional(const char* name) {
    sl::GameObject* object = sl::find(name);
    if (!object)
        sl::log::warning(std::string("RotateWithMouseX: no \"") + name + "\" in the scene");
    return object;
}

void turnLipstick(sl::Vec3 angles, float seconds) {
    if (sl::GameObject* lipstick = optional("lipstick"))
        sl::tween::rotateLocal(lipstick->transform(), angles, seconds);
}

void swapHints(const tools::ToolFields& fields) {
    tools::setShown(fields.ind_rotate, false);
    tools::setShown(fields.ind3, true);
}

void startByName(sl::GameObject* controller, const char* routine) {
    if (controller)
        tools::callByName(*controller, routine);
}

}  // namespace

void RotateWithMouseX::describe(sl::ClassBuilder<RotateWithMouseX>& c) {
    SL_BIND(c, baseAngle);
    SL_BIND(c, old_angle);
}

void RotateWithMouseX::OnMouseDrag() {
    sl::Camera* camera = sl::Camera::main();
    if (!camera)
        throw sl::MissingReference("RotateWithMouseX needs a main camera");
    const sl::Vec3 t = sl::Input::mousePosition();
    const sl::Vec3 q = camera->worldToScreenPoint({t.x, t.y, 0});
    // atan2 gives the finger's direction in degrees: with baseAngle 0, a finger 10 right of and 10
    // above the projected point gives 45, and the base is set to -45 about the up axis.
    const float angle = std::atan2(t.y - q.y, t.x - q.x) * kDegreesPerRadian - baseAngle;
    transform().setRotation(sl::Quat::angleAxis(-angle, sl::Vec3::up()));

    sl::GameObject* shade = sl::find("lipstick_shade1");
    if (!shade && !warnedNoShade_) {
        warnedNoShade_ = true;
        sl::log::warning("RotateWithMouseX: no \"lipstick_shade1\" to raise");
    }
    // Only the direction of change counts: going from 45 to 44 lifts the shade by the same step as
    // going from 45 to 30, and an unchanged angle lifts nothing.
    if (shade && angle < old_angle) {
        sl::Transform& s = shade->transform();
        const float y = s.localPosition().y;
        if (y < kShadeTop) {
            // x and z are fixed values, so any other sideways placement of the shade is replaced
            // on the first step.
            s.setLocalPosition({-0.0019f, y + kShadeStep, -0.3502594f});
            // Read back after the step so that the twist completes in the same frame: a shade at
            // 0.85 moves to 0.89, past the 0.87 top.
            if (s.localPosition().y >= kShadeTop) {
                // Stored before completing, because twistComplete() may destroy this very script;
                // the return then keeps the function from touching it again.
                old_angle = angle;
                twistComplete();
                return;
            }
        }
    }
    old_angle = angle;
}

// The order of the lookups matters: if a scene held two of these controllers, only the first match
// would be served, and the last branch runs when none of the three is found.
void RotateWithMouseX::twistComplete() {
    if (sl::GameObject* controller = sl::find(tools::kActivity2Controller)) {
        swapHints(tools::fieldsOf(controller));
        turnLipstick({-180, 0, 0}, 0.3f);
        startByName(controller, "enable_lipstick_btn");
    } else if (sl::GameObject* classic = sl::find(tools::kClassicController)) {
        swapHints(tools::fieldsOf(classic));
        turnLipstick({-80, 0, 0}, 0.5f);
        if (sl::GameObject* button = optional("Button_Knife")) {
            if (auto* control = button->getComponent<sl::Button>())
                control->interactable = true;
            if (auto* image = button->getComponent<sl::Image>())
                image->raycastTarget = true;
        }
        if (sl::GameObject* knife = optional("knife")) {
            sl::TweenPreset::playOn(*knife, "rotate_1");
            sl::TweenPreset::playOn(*knife, "move_1");
        }
    } else if (sl::GameObject* diy = sl::find(tools::kDiyController)) {
        swapHints(tools::fieldsOf(diy));
        turnLipstick({-190, 0, 0}, 0.3f);
        startByName(diy, "enable_lipstick_btn");
    } else {
        const tools::ToolFields fields = tools::fieldsOf(tools::cosmeticControllerObject());
        swapHints(fields);
        tools::setShown(fields.knifeBtn, true);
        if (sl::GameObject* camera = optional("Main Camera"))
            sl::TweenPreset::playOn(*camera, "move_cam_glaxy");
        turnLipstick({-90, -20.4f, 0}, 0.5f);
        if (sl::GameObject* knife = optional("knife")) {
            sl::tween::rotateLocal(knife->transform(), {9.104f, 73.12f, 15.4f}, 0.1f);
            sl::tween::moveLocal(knife->transform(), {2.4f, 2.4f, 0.73f}, 0.1f)
                .ease(sl::Ease::Linear);
        }
    }
    // The component to remove may be another instance than the one running, so the one on the base
    // is preferred.
    RotateWithMouseX* twist = this;
    if (sl::GameObject* base = sl::find("l_c")) {
        if (auto* onBase = base->getComponent<RotateWithMouseX>())
            twist = onBase;
    }
    // Disabled first, so the script is already off whenever its destruction takes effect.
    twist->setEnabled(false);
    sl::destroy(twist);
}

SL_REGISTER(RotateWithMouseX);
