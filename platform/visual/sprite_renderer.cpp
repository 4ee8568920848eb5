#include "platform/visual/sprite_renderer.h"

#include <cmath>

#include "platform/core/engine.h"

namespace sl {

void SpriteRenderer::describe(ClassBuilder<SpriteRenderer>& c) {
    c.field("sprite", &SpriteRenderer::sprite);
    c.field("color", &SpriteRenderer::color);
    c.field("sortingOrder", &SpriteRenderer::sortingOrder);
    c.field("sortingLayer", &SpriteRenderer::sortingLayer);
    c.field("flipX", &SpriteRenderer::flipX);
    c.field("flipY", &SpriteRenderer::flipY);
}

void SpriteJelly::describe(ClassBuilder<SpriteJelly>& c) {
    c.field("stiffness", &SpriteJelly::stiffness);
    c.field("damping", &SpriteJelly::damping);
    c.field("strength", &SpriteJelly::strength);
    c.field("wobbleOnStart", &SpriteJelly::wobbleOnStart);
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

static const bool registeredRenderer = registerClass<SpriteRenderer>("SpriteRenderer");
static const bool registeredJelly = registerClass<SpriteJelly>("SpriteJelly");

}  // namespace sl
