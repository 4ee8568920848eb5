#include "platform/visual/fluid_emitter.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace sl {

void FluidEmitter::describe(ClassBuilder<FluidEmitter>& c) {
    c.inherit<ParticleSystem>();
    SL_BIND(c, color);
    SL_BIND(c, rate);
    SL_BIND(c, emitting);
    c.method("SetEmitting", &FluidEmitter::setEmitting);
}

FluidEmitter::FluidEmitter() {
    // A thin stream of drops that runs, rests a moment and fades.
    startLifetime = 2.5f;
    startSpeed = 0.3f;
    startSize = 0.07f;
    spread = 12;
    gravity = 9.81f;
    collision = true;
    sendCollisionMessages = false;
    bounce = 0.25f;
    maxParticles = 600;
    looping = true;
    playOnAwake = true;
}

void FluidEmitter::spreadOut(float dt) {
    std::vector<Particle>& drops = particlesToMove();
    const float reach = startSize;
    if (!(reach > 0) || !(dt > 0))
        return;
    for (size_t i = 0; i < drops.size(); ++i) {
        for (size_t j = i + 1; j < drops.size(); ++j) {
            // Only drops that have landed (the falling stream stays a stream).
            if (drops[i].hits == 0 || drops[j].hits == 0)
                continue;
            const Vec3 d = drops[j].position - drops[i].position;
            const float d2 = dot(d, d);
            if (d2 >= reach * reach)
                continue;
            // Apart sideways only: a drop pushed down into the floor would
            // only bounce, and a fast one could slip through a thin wall.
            const Vec3 flat{d.x, 0, d.z};
            const float across = length(flat);
            const Vec3 n = across > 1e-6f ? flat / across : Vec3{1, 0, 0};
            const Vec3 push = n * (kSpreadSpeed * (1 - std::sqrt(d2) / reach) * dt);
            drops[i].velocity -= push;
            drops[j].velocity += push;
        }
    }
    // However crowded, a drop gains at most kSpreadSpeed * dt a frame.
    const float most = kSpreadSpeed * dt;
    for (Particle& p : drops) {
        const Vec3 flat{p.velocity.x, 0, p.velocity.z};
        const float speed = length(flat);
        if (speed > most) {
            p.velocity.x *= most / speed;
            p.velocity.z *= most / speed;
        }
    }
}

void FluidEmitter::Update() {
    startColor = color;
    emissionRate = emitting ? rate : 0;
    spreadOut(gameObject().engine().time().deltaTime);
    ParticleSystem::Update();
}

SL_REGISTER(FluidEmitter);

}  // namespace sl
