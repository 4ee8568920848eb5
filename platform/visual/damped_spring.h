// A one-number damped spring, the heart of the jelly wobbles of sprites
// and meshes: offset'' = -stiffness * offset - damping * offset', stepped
// by semi-implicit Euler (stable for these stiffnesses at frame steps) and
// snapped to rest once it is too small to see.
#pragma once

#include <cmath>

namespace sl {

struct DampedSpring {
    float offset = 0;
    float velocity = 0;

    bool isMoving() const { return offset != 0 || velocity != 0; }
    void rest() { offset = velocity = 0; }
    void step(float stiffness, float damping, float dt) {
        if (dt <= 0 || !isMoving())
            return;
        velocity += (-stiffness * offset - damping * velocity) * dt;
        offset += velocity * dt;
        if (std::fabs(offset) < 1e-4f && std::fabs(velocity) < 1e-3f)
            rest();
    }
};

}  // namespace sl
