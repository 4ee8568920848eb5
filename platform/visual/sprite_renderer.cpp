#include "platform/visual/sprite_renderer.h"

#include <cmath>

#include "platform/core/engine.h"

namespace sl {

void SpriteRenderer::describe(ClassBuilder<SpriteRenderer>& c) {
    SL_BIND(c, sprite);
    SL_BIND(c, color);
    SL_BIND(c, sortingOrder);
    SL_BIND(c, sortingLayer);
    SL_BIND(c, flipX);
    SL_BIND(c, flipY);
}

void SpriteJelly::describe(ClassBuilder<SpriteJelly>& c) {
    SL_BIND(c, stiffness);
    SL_BIND(c, damping);
    SL_BIND(c, strength);
    SL_BIND(c, wobbleOnStart);
    c.method("Poke", &SpriteJelly::poke);
    c.method("PokeWith", &SpriteJelly::pokeWith);
}

void SpriteJelly::Start() {
    if (wobbleOnStart)
        poke();
}

void SpriteJelly::Update() {
    const float dt = gameObject().engine().time().deltaTime;
    if (dt <= 0 || !isWobbling())
        return;
    // Semi-implicit Euler: stable for these stiffnesses at frame steps.
    velocity_ += (-stiffness * offset_ - damping * velocity_) * dt;
    offset_ += velocity_ * dt;
    if (std::fabs(offset_) < 1e-4f && std::fabs(velocity_) < 1e-3f) {
        offset_ = 0;
        velocity_ = 0;
    }
}

SL_REGISTER(SpriteRenderer);
SL_REGISTER(SpriteJelly);

}  // namespace sl
