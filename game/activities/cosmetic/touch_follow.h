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

// One frame of a tool that follows the held touch: while the touch is held
// its local position becomes place(touch point at its depth) (the point
// also kept in `current`); on the frame the touch lifts it goes to `rest`.
void followHeldTouch(sl::Transform& object, sl::Vec3& current, sl::Vec3 (*place)(sl::Vec3),
                     sl::Vec3 rest);

}  // namespace cosmetic
