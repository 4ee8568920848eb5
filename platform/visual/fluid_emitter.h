// A fluid emitter: a particle system with the settings of a pouring liquid.
// While enabled and `emitting` it sends out `rate` particles a second in
// its `color`, which fall under gravity, meet the colliders (so the fluid
// runs down into a bowl and gathers at its bottom, bouncing a little) and
// live a short while. It is drawn as particle systems are.
//
// It is a ParticleSystem: every particle field may be set in the data too
// (startLifetime, startSize, bounce, paintOnHit, ...); only startColor and
// emissionRate are not its own, since `color` and `rate` set them each
// frame. A new colour applies to particles emitted from then on.
//
// Drops that have landed (met a collider at least once) and lie closer
// than their size push each other apart sideways (by
// velocity, before the step, so the step's collision rays still keep them
// out of surfaces):
//   v_i -= n * kSpreadSpeed * (1 - d / size) * dt, and the opposite for j,
// n the horizontal direction from i to j, with each drop's sideways speed
// then capped at kSpreadSpeed * dt; so the fluid spreads into a puddle at the bottom of a bowl instead of
// piling on its lowest point. Pairs are visited in a fixed order, so runs
// repeat exactly.
#pragma once

#include "platform/visual/particle_system.h"

namespace sl {

class FluidEmitter : public ParticleSystem {
public:
    static void describe(ClassBuilder<FluidEmitter>& c);
    FluidEmitter();

    Color color = Color::white();
    float rate = 100;  // particles per second
    bool emitting = true;

    // Whether fluid is flowing now: the tap is open and the component on.
    bool isEmitting() const { return emitting && isActiveAndEnabled(); }
    void setEmitting(bool on) { emitting = on; }
    void setColor(Color c) { color = c; }

    static constexpr float kSpreadSpeed = 20;  // per second, at full overlap

    void Update() override;

private:
    void spreadOut(float dt);
};

}  // namespace sl
