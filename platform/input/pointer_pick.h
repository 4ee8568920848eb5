// Which object is under a screen point: the first collider along the main
// camera's ray through it, else the 2D collider under the point where that
// ray crosses the 2D plane (z = 0). Objects on the "Ignore Raycast" layer (2)
// are skipped. nullptr when there is no main camera or nothing is there.
#pragma once

#include "platform/core/math.h"

namespace sl {

class GameObject;

constexpr int kIgnoreRaycastLayer = 2;

GameObject* pickObjectAt(Vec2 screenPoint);

}  // namespace sl
