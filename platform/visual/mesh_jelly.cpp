/*
 * Turns the object's motion into a spring offset and that offset into a draw scale. Update
 * measures how far the pose moved since the last frame, pokes the spring, steps it and clamps it;
 * drawnScale only reads. OnEnable has to record the pose first, or travel while disabled would
 * count as one big move.
 */
#include "platform/visual/mesh_jelly.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace sl {

void MeshJelly::describe(ClassBuilder<MeshJelly>& c) {
    SL_BIND(c, stiffness);
    SL_BIND(c, damping);
    SL_BIND(c, strength);
    SL_BIND(c, moveResponse);
    SL_BIND(c, turnResponse);
    SL_BIND(c, maxSquash);
    SL_BIND(c, idleAmount);
    SL_BIND(c, idleSpeed);
    SL_BIND(c, releaseStrength);
    c.method("Poke", &MeshJelly::poke);
    c.method("PokeWith", &MeshJelly::pokeWith);
}

Vec3 MeshJelly::drawnScale() const {
    if (!isActiveAndEnabled())
        return {1, 1, 1};
    constexpr float kTwoPi = 6.2831853f;
    // The breathing is added after Update's clamp, so it comes on top of maxSquash. An offset of
    // 0.2 draws as (1.1, 0.8, 1.1).
    const float o = spring_.offset + idleAmount * std::sin(kTwoPi * idleSpeed * idleClock_);
    return {1 + o * 0.5f, 1 - o, 1 + o * 0.5f};
}

void MeshJelly::OnEnable() {
    lastPosition_ = transform().position();
    lastRotation_ = transform().rotation();
}

void MeshJelly::OnDisable() {
    spring_.rest();
    idleClock_ = 0;
}

void MeshJelly::Update() {
    const float dt = gameObject().engine().time().deltaTime;
    idleClock_ += dt;
    const Vec3 position = transform().position();
    const Quat rotation = transform().rotation();
    const float moved = length(position - lastPosition_);
    const float turned = angleBetween(lastRotation_, rotation);
    lastPosition_ = position;
    lastRotation_ = rotation;
    if (moved > 1e-5f || turned > 1e-3f)
        pokeWith(moveResponse * moved + turnResponse * turned / 90.0f);
    spring_.step(stiffness, damping, dt);
    // Zeroing the velocity lets the spring turn back at once instead of pressing on against the
    // limit.
    if (std::fabs(spring_.offset) > maxSquash) {
        spring_.offset = std::copysign(maxSquash, spring_.offset);
        spring_.velocity = 0;
    }
}

SL_REGISTER(MeshJelly);

}  // namespace sl
