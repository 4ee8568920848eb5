// 2D drawing: a sprite renderer (sprite, tint, sorting order, flips) and
// the jelly wobble that makes a sprite squash and spring back when poked.
#pragma once

#include <memory>

#include "platform/core/class_builder.h"
#include "platform/core/component.h"
#include "platform/core/script.h"
#include "platform/visual/damped_spring.h"
#include "platform/visual/sprite.h"

namespace sl {

class SpriteRenderer : public Component {
public:
    static void describe(ClassBuilder<SpriteRenderer>& c);

    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    int sortingOrder = 0;
    std::string sortingLayer = "Default";
    bool flipX = false;
    bool flipY = false;
};

// The jelly wobble of a sprite, while the component is enabled: a steady
// wobble (wider and flatter, then narrower and taller, `speed` times a
// second) plus a damped spring that poke() squashes and that wobbles back
// over a few tenths of a second. Disabled, nothing wobbles and the spring
// rests. The wobble is a scale factor (x, y) for the renderer to multiply
// in; the transform itself is left alone so scripts that scale the object
// are not fought.
//
// Decisions a reader may question:
// - `speed` is what scripts read and lower to calm the jelly down: below 1
//   the steady wobble also shrinks in proportion, so speed 0 (or less) is
//   still. Its phase runs on game time, so a run repeats exactly.
// - The spring (platform/visual/damped_spring.h) runs on game time too.
class SpriteJelly : public Script {
public:
    static void describe(ClassBuilder<SpriteJelly>& c);

    float speed = 2;       // steady wobbles per second; 0: none
    float amount = 0.06f;  // steady wobble, as a fraction of the size
    float stiffness = 300;
    float damping = 12;
    float strength = 0.2f;  // squash of one poke, as a fraction of the size
    bool wobbleOnStart = false;

    void poke() { pokeWith(strength); }
    void pokeWith(float amount) { spring_.velocity += amount * stiffness * 0.1f; }
    void setSpeed(float s) { speed = s; }
    // Scale to draw with: (1, 1) while disabled.
    Vec2 wobbleScale() const;
    bool isWobbling() const { return spring_.isMoving(); }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    float steadyOffset() const;
    DampedSpring spring_;
    double phase_ = 0;  // turns of the steady wobble
};

}  // namespace sl
