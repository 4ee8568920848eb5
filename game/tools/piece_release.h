// What the hit, cut and pouring tools do to the pieces they handle: free a
// piece (its rigid body stops being kinematic and falls under gravity),
// move it under a named parent, and make a shown copy of a template.
// Shared so that every tool does these the same way.
#pragma once

#include "platform/physics/rigidbody.h"
#include "platform/script.h"

namespace tools {

// Frees the object's body, if it has one, and returns it (or null).
inline sl::Rigidbody* dropUnderGravity(sl::GameObject& piece) {
    sl::Rigidbody* body = piece.getComponent<sl::Rigidbody>();
    if (body) {
        body->isKinematic = false;
        body->useGravity = true;
    }
    return body;
}

// The piece under the named parent, keeping its world pose; a missing
// parent ends the callback with a logged error.
inline void moveUnder(sl::GameObject& piece, const char* parentName) {
    piece.transform().setParent(&sl::findChecked(parentName).transform());
}

// A copy of a template, under `parent` if given, shown even when the scene
// keeps the template itself hidden.
inline sl::GameObject* shownCopy(const sl::GameObject& original, sl::Transform* parent = nullptr) {
    sl::GameObject* copy = sl::instantiate(original, parent);
    copy->setActive(true);
    return copy;
}

}  // namespace tools
