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
    c.method("Poke", &MeshJelly::poke);
    c.method("PokeWith", &MeshJelly::pokeWith);
}

Vec3 MeshJelly::drawnScale() const {
    if (!isActiveAndEnabled())
        return {1, 1, 1};
    return {1 + offset_ * 0.5f, 1 - offset_, 1 + offset_ * 0.5f};
}

void MeshJelly::OnEnable() {
    lastPosition_ = transform().position();
    lastRotation_ = transform().rotation();
}

void MeshJelly::OnDisable() {
    offset_ = 0;
    velocity_ = 0;
}

void MeshJelly::Update() {
    const float dt = gameObject().engine().time().deltaTime;
    const Vec3 position = transform().position();
    const Quat rotation = transform().rotation();
    const float moved = length(position - lastPosition_);
    const float turned = angleBetween(lastRotation_, rotation);
    lastPosition_ = position;
    lastRotation_ = rotation;
    if (moved > 1e-5f || turned > 1e-3f)
        pokeWith(moveResponse * moved + turnResponse * turned / 90.0f);
    if (dt <= 0 || !isWobbling())
        return;
    // Semi-implicit Euler on offset'' = -stiffness * offset - damping * offset'.
    velocity_ += (-stiffness * offset_ - damping * velocity_) * dt;
    offset_ += velocity_ * dt;
    if (std::fabs(offset_) > maxSquash) {
        offset_ = std::copysign(maxSquash, offset_);
        velocity_ = 0;
    }
    if (std::fabs(offset_) < 1e-4f && std::fabs(velocity_) < 1e-3f) {
        offset_ = 0;
        velocity_ = 0;
    }
}

static const bool registered = registerClass<MeshJelly>("MeshJelly");

}  // namespace sl
