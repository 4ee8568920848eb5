/*
 * Runs emission, motion and collisions for a list of point particles, one simulate call per frame.
 * Each step moves and collides the living particles, removes the dead, delivers the collected hits
 * and only then emits, so new particles first move on the next step. play, stop and the duration
 * limit steer emission through two flags: playing_ covers the whole run, emitting_ only the part
 * that produces particles.
 */
#include "platform/visual/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"
#include "platform/visual/paint_brush.h"

namespace sl {

void ParticleSystem::describe(ClassBuilder<ParticleSystem>& c) {
    SL_BIND(c, duration);
    SL_BIND(c, looping);
    SL_BIND(c, playOnAwake);
    SL_BIND(c, startLifetime);
    SL_BIND(c, startSpeed);
    SL_BIND(c, startSize);
    SL_BIND(c, startColor);
    SL_BIND(c, emissionRate);
    SL_BIND(c, burstCount);
    SL_BIND(c, maxParticles);
    SL_BIND(c, gravity);
    SL_BIND(c, spread);
    SL_BIND(c, seed);
    SL_BIND(c, collision);
    SL_BIND(c, sendCollisionMessages);
    SL_BIND(c, bounce);
    SL_BIND(c, sortingOrder);
    SL_BIND(c, material);
    SL_BIND(c, paintOnHit);
    SL_BIND(c, paintRadius);
    c.method("Play", &ParticleSystem::play);
    c.method("Stop", &ParticleSystem::stop);
    c.method("Clear", &ParticleSystem::clear);
    c.method("Emit", &ParticleSystem::emit);
}

void ParticleSystem::OnEnable() {
    // playOnAwake works once per component; enabling it again later does not restart the system.
    if (playOnAwake && !playedOnAwake_) {
        playedOnAwake_ = true;
        play();
    }
}

void ParticleSystem::play() {
    // Calling play during a run restarts the clock but carries on the random sequence; only a
    // start from the stopped state repeats it from the seed.
    if (!playing_)
        random_.reseed(static_cast<uint64_t>(seed));
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    emitDebt_ = 0;
    emit(burstCount);
}

void ParticleSystem::stop() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::emit(int count) {
    const Vec3 origin = transform().position();
    const Quat rotation = transform().rotation();
    // Particles beyond maxParticles are dropped, not postponed.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        // A direction within the spread cone around the object's up axis.
        const float tilt = random_.range(0.0f, spread) * kDegToRad;
        const float turn = random_.range(0.0f, 360.0f) * kDegToRad;
        const Vec3 local{std::sin(tilt) * std::cos(turn), std::cos(tilt),
                         std::sin(tilt) * std::sin(turn)};
        Particle p;
        p.position = origin;
        p.velocity = (rotation * local) * startSpeed;
        p.color = startColor;
        p.size = startSize;
        p.lifetime = startLifetime;
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0)
        return;
    hits_.clear();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        const Vec3 from = p.position;
        p.position += p.velocity * dt;
        // A particle whose lifetime ends in this step is not tested, so it neither paints nor
        // reports a hit.
        if (collision && p.age < p.lifetime)
            collide(p, from);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // Has to stay outside the particle loop: a handler that emits may reallocate particles_ and
    // leave the loop's reference dangling.
    deliverCollisions();
    if (emitting_) {
        time_ += dt;
        float active = dt;
        if (!looping && time_ >= duration) {
            // Only the part of the step before the end emits: with duration 5, a step of 0.5 that
            // brings time_ to 5.25 counts as 0.25.
            active = dt - (time_ - duration);
            emitting_ = false;
        }
        // Fractions of a particle carry over. At rate 10 a step of 0.25 owes 2.5, so two are
        // emitted and 0.5 waits for the next step.
        emitDebt_ += std::max(0.0f, active) * emissionRate;
        const int due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        emit(due);
    }
    if (playing_ && !emitting_ && !looping && particles_.empty())
        playing_ = false;
}

void ParticleSystem::collide(Particle& p, Vec3 from) {
    // Off the surface by this much after a bounce, so the next step's ray
    // does not start on it.
    constexpr float kSkin = 1e-3f;
    const Vec3 step = p.position - from;
    const float distance = length(step);
    if (!(distance > 0))
        return;
    RaycastHit hit;
    if (!Physics::raycast(Ray{from, step}, hit, distance))
        return;
    ++p.hits;
    if (sendCollisionMessages)
        hits_.push_back(hit.collider);
    if (paintOnHit)
        paintWhereHit(hit, p.color, paintRadius, 1);
    if (bounce > 0) {
        // With normal (0, 1, 0) and bounce 0.5, velocity (1, -2, 0) is mirrored to (1, 2, 0) and
        // leaves as (0.5, 1, 0).
        p.velocity = (p.velocity - hit.normal * (2 * dot(p.velocity, hit.normal))) * bounce;
        p.position = hit.point + hit.normal * kSkin;
    } else {
        p.position = hit.point;
        // Marks it dead, so simulate erases it in this same step.
        p.age = p.lifetime;
    }
}

void ParticleSystem::deliverCollisions() {
    if (hits_.empty())
        return;
    // Swapped out, so a handler that steps this system again starts clean;
    // the list's storage comes back afterwards.
    std::vector<Collider*> hits;
    hits.swap(hits_);
    for (Collider* collider : hits) {
        // Checked for every hit, since an earlier handler may have removed or deactivated either
        // side.
        if (collider->isRemoved() || isRemoved() || !gameObject().activeInHierarchy())
            continue;
        Physics::notifyParticleCollision(gameObject(), *collider);
    }
    hits.clear();
    if (hits_.capacity() < hits.capacity())
        hits_.swap(hits);
}

void ParticleSystem::Update() {
    simulate(gameObject().engine().time().deltaTime);
}

SL_REGISTER(ParticleSystem);

}  // namespace sl
