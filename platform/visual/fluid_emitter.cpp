#include "platform/visual/fluid_emitter.h"

namespace sl {

void FluidEmitter::describe(ClassBuilder<FluidEmitter>& c) {
    c.inherit<ParticleSystem>();
    c.field("color", &FluidEmitter::color);
    c.field("rate", &FluidEmitter::rate);
    c.field("emitting", &FluidEmitter::emitting);
    c.method("SetEmitting", &FluidEmitter::setEmitting);
}

static const bool registered = registerClass<FluidEmitter>("FluidEmitter");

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

void FluidEmitter::Update() {
    startColor = color;
    emissionRate = emitting ? rate : 0;
    ParticleSystem::Update();
}

}  // namespace sl
