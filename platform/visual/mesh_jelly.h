// The jelly wobble of a 3D object: a damped spring on the drawn scale,
// poked when the object moves or turns and when a finger presses its
// collider, while the component is enabled. Squashed, the object draws
// flatter and wider (y down, x and z out); it springs back over a few
// tenths of a second. The Transform is never touched: drawnScale() is the
// factor the renderer multiplies in, so tweens and drags that scale or
// move the object are not fought.
//
//   - MeshJelly: {stiffness: 200, damping: 10, strength: 0.15,
//                 moveResponse: 0.6, turnResponse: 0.3, maxSquash: 0.35,
//                 idleAmount: 0.015, idleSpeed: 0.8, releaseStrength: 0.25}
//
// At rest it may breathe: a slow squash of `idleAmount` up and down,
// `idleSpeed` times a second (0: still). Lifting the finger off its
// collider springs it the other way by `releaseStrength` (taller and
// narrower first), so it overshoots and settles like soft jelly.
//
// Decisions a reader may question:
// - Motion pokes by distance, not speed: a stir of one unit squashes as
//   much at 30 as at 120 frames a second, so runs at any step look alike.
// - The squash is clamped to `maxSquash` either way, so a fast drag never
//   turns the object inside out.
// - Disabled, nothing wobbles and the spring rests; on enabling, the
//   current place is the rest place (enabling never pokes by itself).
#pragma once

#include "platform/core/class_builder.h"
#include "platform/core/math.h"
#include "platform/core/script.h"
#include "platform/visual/damped_spring.h"

namespace sl {

class MeshJelly : public Script {
public:
    static void describe(ClassBuilder<MeshJelly>& c);

    float stiffness = 200;
    float damping = 10;
    float strength = 0.15f;     // squash of one poke (a press), as a fraction of the size
    float moveResponse = 0.6f;  // squash per world unit moved
    float turnResponse = 0.3f;  // squash per 90 degrees turned
    float maxSquash = 0.35f;
    float idleAmount = 0;
    float idleSpeed = 0.8f;
    float releaseStrength = 0;

    void poke() { pokeWith(strength); }
    void pokeWith(float amount) { spring_.velocity += amount * stiffness * 0.1f; }
    // The scale to draw with, in the object's own axes: (1, 1, 1) while
    // disabled or at rest.
    Vec3 drawnScale() const;
    bool isWobbling() const { return spring_.isMoving(); }
    float squash() const { return spring_.offset; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnMouseDown() override { poke(); }
    void OnMouseUp() override { pokeWith(-releaseStrength); }

private:
    DampedSpring spring_;
    Vec3 lastPosition_;
    Quat lastRotation_ = Quat::identity();
    float idleClock_ = 0;  // seconds enabled, for the breathing
};

}  // namespace sl
