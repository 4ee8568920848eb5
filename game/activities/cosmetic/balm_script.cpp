/*
 * Steps through a small state held in count_item, which rises by one as each half falls; 2
 * triggers the closing moves and 3 marks them done. The closing check comes before the raycast, so
 * it acts on the frame after the second fall.
 */
#include "game/activities/cosmetic/balm_script.h"

#include "game/activities/cosmetic/cosmetic_steps.h"
#include "game/activities/cosmetic/new_scene.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

using namespace sl;

void balm_script::describe(ClassBuilder<balm_script>& c) {
    SL_BIND(c, count1);
    SL_BIND(c, count2);
    SL_BIND(c, one);
    SL_BIND(c, two);
    SL_BIND(c, count_item);
}

void balm_script::Update() {
    if (count_item == 2) {
        GameObject* bowl = find("bowl");
        // The halves go to the bowl first, so the move of "lip balm (2)" cannot carry them along.
        cosmetic::reparent(find("l_1"), bowl);
        cosmetic::reparent(find("l_2"), bowl);
        cosmetic::moveLinear(find("lip balm (2)"), {0.6f, 2.6f, 40}, 0.5f);
        if (GameObject* object = new_scene::controllerObject()) {
            if (auto* controller = object->getComponent<new_scene>()) {
                controller->move_came2();
                cosmetic::setActive(controller->ind9.get(), false);
            }
        }
        // Set even when no controller was found, so the closing moves are not started again on
        // each frame.
        count_item = 3;
    }
    if (!((Input::getMouseButton(0) && one) || two))
        return;
    Camera* camera = Camera::main();
    RaycastHit hit;
    if (!camera || !Physics::raycast(camera->screenPointToRay(Input::mousePosition()), hit, 100))
        return;
    GameObject* touched = hit.object();
    if (touched->compareTag("hit1") && count1 <= 100 && one)
        rub("l_1", count1, one);
    if (touched->compareTag("hit2") && count2 <= 100 && two)
        rub("l_2", count2, two);
}

void balm_script::rub(const char* half, int& count, bool& onStick) {
    GameObject* piece = find(half);
    cosmetic::setBlend(piece, 0, static_cast<float>(count));
    if (count >= 100) {
        // A half without a Rigidbody skips the fall but is still counted, so the step can finish.
        if (Rigidbody* body = piece ? piece->getComponent<Rigidbody>() : nullptr) {
            body->useGravity = true;
            body->isKinematic = false;
        }
        onStick = false;
        count_item += 1;
    }
    // The weight was set before this, so the call that reads 100 leaves 120 behind, and the limit
    // in Update then shuts this half out along with its flag.
    count += 20;
}

SL_REGISTER(balm_script);
