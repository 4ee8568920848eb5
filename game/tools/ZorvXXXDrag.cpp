/*
 * A press stores the object's screen depth and its offset from the finger, and each drag frame
 * places the object from those two values. Each handler does its own work first and then invokes
 * its event, so listeners see the updated state.
 */
#include "game/tools/ZorvXXXDrag.h"

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/input/input.h"

using namespace sl;

void ZorvXXXDrag::describe(ClassBuilder<ZorvXXXDrag>& c) {
    SL_BIND(c, screenPoint);
    SL_BIND(c, offset);
}

// The returned id is what remove() needs; ids count up, so a removed one is not handed out again.
int ZorvXXXDrag::Event::add(Callback callback) {
    callbacks_.emplace_back(next_, std::move(callback));
    return next_++;
}

void ZorvXXXDrag::Event::remove(int id) {
    std::erase_if(callbacks_, [id](const auto& entry) { return entry.first == id; });
}

void ZorvXXXDrag::Event::invoke() const {
    // A copy, so a callback may add or remove callbacks.
    const auto callbacks = callbacks_;
    // A callback removed during this loop still runs in this round, and one added waits for the
    // next.
    for (const auto& [id, callback] : callbacks)
        if (callback)
            callback();
}

Vec3 ZorvXXXDrag::fingerAtDepth() const {
    Camera* camera = Camera::main();
    if (!camera)
        throw MissingReference("ZorvXXXDrag needs a main camera");
    const Vec3 finger = Input::mousePosition();
    return camera->screenToWorldPoint({finger.x, finger.y, screenPoint.z});
}

void ZorvXXXDrag::OnMouseDown() {
    Camera* camera = Camera::main();
    if (!camera)
        throw MissingReference("ZorvXXXDrag needs a main camera");
    // Must come before fingerAtDepth(), which reads the depth from screenPoint.z.
    screenPoint = camera->worldToScreenPoint(transform().position());
    offset = transform().position() - fingerAtDepth();
    App::setCursorVisible(false);
    ActionDownEvent.invoke();
}

void ZorvXXXDrag::OnMouseDrag() {
    transform().setPosition(fingerAtDepth() + offset);
    ActionMoveEvent.invoke();
}

void ZorvXXXDrag::OnMouseUp() {
    App::setCursorVisible(true);
    ActionUpEvent.invoke();
}

SL_REGISTER(ZorvXXXDrag);
