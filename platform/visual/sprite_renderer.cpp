/*
 * Binds the sprite drawing settings, and animates a squash-and-stretch scale from a steady sine
 * plus a spring's offset, both advanced in Update().
 */
#include "platform/visual/sprite_renderer.h"

#include <algorithm>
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
    SL_BIND(c, speed);
    SL_BIND(c, amount);
    SL_BIND(c, stiffness);
    SL_BIND(c, damping);
    SL_BIND(c, strength);
    SL_BIND(c, wobbleOnStart);
    c.method("Poke", &SpriteJelly::poke);
    c.method("PokeWith", &SpriteJelly::pokeWith);
    c.method("SetSpeed", &SpriteJelly::setSpeed);
}

void SpriteJelly::Start() {
    if (wobbleOnStart)
        poke();
}

float SpriteJelly::steadyOffset() const {
    // Speed also fades the sway in: with speed 0.5, amount 0.1 and phase 0.25 the offset is 0.05,
    // which wobbleScale(), with the spring at 0, turns into 1.05 by 0.95.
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
    // Wrapping at 1, one full sine cycle, causes no jump and keeps the phase small however long it
    // runs.
    if (speed > 0)
        phase_ = std::fmod(phase_ + static_cast<double>(speed) * dt, 1.0);
    spring_.step(stiffness, damping, dt);
}

SL_REGISTER(SpriteRenderer);
SL_REGISTER(SpriteJelly);

}  // namespace sl
