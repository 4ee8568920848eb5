/*
 * Ties a press to two tweens and a release to pausing them, with the tween handles as the only
 * state the two handlers share.
 */
#include "game/activities/diy/EatScript1.h"

#include "game/audio/named_sounds.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"

using namespace sl;

void EatScript1::describe(ClassBuilder<EatScript1>& c) {
    SL_BIND(c, screenPoint);
    SL_BIND(c, offset);
    SL_BIND(c, firsttime);
}

void EatScript1::OnMouseDown() {
    Camera* camera = Camera::main();
    if (!camera)
        return;
    Vec3 pointer = Input::mousePosition();
    Vec3 w = camera->screenToWorldPoint({pointer.x, pointer.y, screenPoint.z});
    offset = w;
    // The limits are exclusive, so a point at exactly 12 fails. A press outside starts no tweens
    // but still hides the cursor and raises the event.
    if (-12 < w.x && w.x < 12 && -12 < w.y && w.y < 12) {
        drink_.kill();
        straw_.kill();
        drink_ = tween::moveY(findChecked("Drinkables").transform(), -4.72f, 5.0f);
        straw_ = tween::rotateLocal(findChecked("Tail").transform(), Vec3{0, 0, 0}, 2.0f);
        sound::playUnlessPlaying("DrinkSound");
    }
    App::setCursorVisible(false);
    ActionDownEvent.invoke();
}

void EatScript1::OnMouseUp() {
    drink_.pause();
    straw_.pause();
    App::setCursorVisible(true);
}

SL_REGISTER(EatScript1);
