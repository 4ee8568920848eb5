// A finger as the gesture components see it: every touch, or the real mouse
// (button 0) when nothing touches the screen, so the same components work
// on a phone, in the harness and in a desktop window. Each finger remembers
// the object under it when it landed.
#pragma once

#include "platform/core/object.h"
#include "platform/input/touch.h"

namespace sl {

class GameObject;

struct Finger {
    static constexpr int kMouseId = -1;

    int id = 0;  // the touch's finger id, or kMouseId
    Vec2 position;
    Vec2 startPosition;
    Vec2 delta;  // since the previous frame
    Vec2 previousPosition() const { return position - delta; }
    TouchPhase phase = TouchPhase::Began;
    // The object whose collider was first along the main camera's ray when
    // the finger landed (none without a camera or collider there).
    Ref<GameObject> downObject;

    bool began() const { return phase == TouchPhase::Began; }
    bool isDown() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
    bool lifted() const { return !isDown(); }
    // True when the finger landed on `object` or one of its descendants.
    bool landedOn(const GameObject& object) const;
};

}  // namespace sl
