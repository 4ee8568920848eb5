#include "platform/visual/mesh_jelly.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace sl {

void MeshJelly::describe(ClassBuilder<MeshJelly>& c) {
    c.field("stiffness", &MeshJelly::stiffness);
    c.field("damping", &MeshJelly::damping);
    c.field("strength", &MeshJelly::strength);
    c.field("moveResponse", &MeshJelly::moveResponse);
    c.field("turnResponse", &MeshJelly::turnResponse);
    c.field("maxSquash", &MeshJelly::maxSquash);
    c.field("idleAmount", &MeshJelly::idleAmount);
    c.field("idleSpeed", &MeshJelly::idleSpeed);
    c.field("releaseStrength", &MeshJelly::releaseStrength);
    c.method("Poke", &MeshJelly::poke);
    c.method("PokeWith", &MeshJelly::pokeWith);
}

Vec3 MeshJelly::drawnScale() const {
    if (!isActiveAndEnabled())
        return {1, 1, 1};
    constexpr float kTwoPi = 6.2831853f;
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
    if (std::fabs(spring_.offset) > maxSquash) {
        spring_.offset = std::copysign(maxSquash, spring_.offset);
        spring_.velocity = 0;
    }
}

static const bool registered = registerClass<MeshJelly>("MeshJelly");

}  // namespace sl
