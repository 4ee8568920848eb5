// Where the touch is at an object's depth: the screen point of the primary
// pointer turned into a world point at the screen depth of the object's
// current position, through the main camera. The needles and the gloss
// applicators follow it; they write that world point into their local
// position, so the scenes keep their parents at identity.
#pragma once

#include <optional>

#include "platform/script.h"

namespace cosmetic {

// Null when there is no main camera.
std::optional<sl::Vec3> touchPointAtDepth(const sl::Transform& object);

}  // namespace cosmetic
