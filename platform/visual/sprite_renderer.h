// 2D drawing: a sprite renderer (sprite, tint, sorting order, flips) and
// the jelly wobble that makes a sprite squash and spring back when poked.
#pragma once

#include <memory>

#include "platform/core/class_builder.h"
#include "platform/core/component.h"
#include "platform/core/script.h"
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

// A damped spring on the sprite's scale: poke() gives it a squash that
// wobbles out over a few tenths of a second. The wobble is kept as a scale
// factor (x, y) for the renderer to multiply in; the transform itself is
// left alone so scripts that scale the object are not fought.
//
// The spring runs on game time: wobble'' = -stiffness * wobble - damping * wobble'.
class SpriteJelly : public Script {
public:
    static void describe(ClassBuilder<SpriteJelly>& c);

    float stiffness = 300;
    float damping = 12;
    float strength = 0.2f;  // squash of one poke, as a fraction of the size
    bool wobbleOnStart = false;

    void poke() { velocity_ += strength * stiffness * 0.1f; }
    void pokeWith(float amount) { velocity_ += amount * stiffness * 0.1f; }
    // Scale to draw with: wider and flatter while squashed.
    Vec2 wobbleScale() const { return {1 + offset_, 1 - offset_}; }
    bool isWobbling() const { return offset_ != 0 || velocity_ != 0; }

    void Start() override;
    void Update() override;

private:
    float offset_ = 0;
    float velocity_ = 0;
};

}  // namespace sl
