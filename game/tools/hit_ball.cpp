/*
 * Releases at most one ball in each held frame, then tests whether the step is complete. Both
 * parts run from Update and share `count`, so the ball that brings it to kBalls ends the step in
 * the same frame.
 */
#include "game/tools/hit_ball.h"

#include "game/slime/scene_lookup.h"
#include "game/tools/piece_release.h"
#include "game/tools/tool_controller.h"
#include "game/tools/touch_ray.h"

void hit_ball::describe(sl::ClassBuilder<hit_ball>& c) {
    SL_BIND(c, thrust);
    SL_BIND(c, count);
}

void hit_ball::Start() {
    rb = getComponent<sl::Rigidbody>();
}

void hit_ball::Update() {
    if (!sl::Input::getMouseButton(0))
        return;
    if (sl::GameObject* ball = tools::objectUnderTouch(INFINITY); ball && ball->compareTag("balls")) {
        slime::playSound("diamond_s");
        ball->setTag("newballs");
        sl::Rigidbody* body = tools::dropUnderGravity(*ball);
        // The body has to be freed before this: a force does not move a kinematic body.
        if (body)
            body->addForce(sl::Vec3{0, -1, 0} * thrust);
        tools::moveUnder(*ball, "bowl");
        count += 1;
        sl::App::haptic(sl::HapticKind::Light);
    }
    if (count == kBalls) {
        if (sl::GameObject* controller = sl::find(tools::kActivity2Controller)) {
            tools::callByName(*controller, "move_came2");
            tools::setShown(tools::fieldsOf(controller).ind4, false);
        } else {
            sl::log::warning("hit_ball: no \"newscene_activty2\" to end the step");
        }
        // Without this the test above would match again in each later held frame. The count goes
        // from 12 to 13 even when no controller was found, so the warning is logged once too.
        count = kBalls + 1;
    }
}

SL_REGISTER(hit_ball);
