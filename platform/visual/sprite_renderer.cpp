#include "platform/visual/sprite_renderer.h"

#include <algorithm>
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
    c.field("speed", &SpriteJelly::speed);
    c.field("amount", &SpriteJelly::amount);
    c.field("stiffness", &SpriteJelly::stiffness);
    c.field("damping", &SpriteJelly::damping);
    c.field("strength", &SpriteJelly::strength);
    c.field("wobbleOnStart", &SpriteJelly::wobbleOnStart);
    c.method("Poke", &SpriteJelly::poke);
    c.method("PokeWith", &SpriteJelly::pokeWith);
    c.method("SetSpeed", &SpriteJelly::setSpeed);
}

void SpriteJelly::Start() {
    if (wobbleOnStart)
        poke();
}

float SpriteJelly::steadyOffset() const {
    const float calm = std::clamp(speed, 0.0f, 1.0f);
    return amount * calm * static_cast<float>(std::sin(phase_ * 2 * kPi));
}

Vec2 SpriteJelly::wobbleScale() const {
    if (!isActiveAndEnabled())
        return {1, 1};
    const float o = spring_.offset + steadyOffset();
    return {1 + o, 1 - o};
}

void SpriteJelly::OnDisable() {
    spring_.rest();
}

void SpriteJelly::Update() {
    const float dt = gameObject().engine().time().deltaTime;
    if (dt <= 0)
        return;
    if (speed > 0)
        phase_ = std::fmod(phase_ + static_cast<double>(speed) * dt, 1.0);
    spring_.step(stiffness, damping, dt);
}

static const bool registeredRenderer = registerClass<SpriteRenderer>("SpriteRenderer");
static const bool registeredJelly = registerClass<SpriteJelly>("SpriteJelly");

}  // namespace sl
