// Particle systems as state and a small deterministic simulation of points
// the renderer draws: each particle has a position, velocity, colour, size
// and age. Emission is a steady rate plus an optional burst at play;
// particles leave along the object's up axis within `spread` degrees, at
// startSpeed, fall with `gravity`, and die after startLifetime seconds.
//
// play() starts (or restarts) emitting; a non-looping system stops emitting
// after `duration` seconds. isPlaying() is true from play() until stop(),
// or for a non-looping system until its last particle has died. stop()
// ends emission at once; particles already out live on (isAlive()) unless
// clear() is called. Random numbers come from the system's own seed, so a
// run repeats exactly. Simulation runs on game time.
//
// With `collision` on, each particle's step from its old to its new
// position is a physics ray query: a particle that enters a 3D collider
// (a ray started inside one does not hit it, so an emitter inside its own
// collider is not blocked) stops at the hit point and dies, or with
// `bounce` > 0 leaves the surface with its velocity mirrored about the
// normal and scaled by `bounce`, the rest of that step dropped. Particles
// are points: their size is not used. With `sendCollisionMessages` each
// hit calls Physics::notifyParticleCollision, so the hit object's
// components get OnParticleCollision(this system's object) and this
// object's get it with the hit object. Hits are collected during the step
// and delivered after it, so a handler may emit or clear particles; the
// list is kept between frames, so the step allocates nothing once warm.
// With `paintOnHit` a hit also paints the struck object's enabled
// PaintableTexture in the particle's colour, `paintRadius` wide, at the
// hit's texture coordinate (the paint brush's rule: paint_brush.h).
#pragma once

#include <vector>

#include "platform/core/class_builder.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/script.h"
#include "platform/visual/material.h"

namespace sl {

class Collider;

struct Particle {
    Vec3 position;
    Vec3 velocity;
    Color color;
    float size = 0.1f;
    float age = 0;
    float lifetime = 1;
    int hits = 0;  // collisions so far (with `collision` on)
};

class ParticleSystem : public Script {
public:
    static void describe(ClassBuilder<ParticleSystem>& c);

    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 1;
    float startSpeed = 1;
    float startSize = 0.1f;
    Color startColor = Color::white();
    float emissionRate = 10;  // per second
    int burstCount = 0;       // emitted at once on play
    int maxParticles = 200;
    float gravity = 0;  // world units per second squared, downwards
    float spread = 25;  // degrees around the up axis
    int seed = 1;
    bool collision = false;              // particles meet 3D colliders
    bool sendCollisionMessages = true;   // hits call OnParticleCollision
    float bounce = 0;                    // 0: a particle dies on a hit
    int sortingOrder = 0;                // among the blended items
    std::shared_ptr<Material> material;  // tint and picture; none: soft dots
    bool paintOnHit = false;             // hits paint PaintableTextures
    float paintRadius = 0.03f;           // texture-coordinate units

    void play();
    void stop();
    void clear() { particles_.clear(); }
    void emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isAlive() const { return !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }

    // Advances the simulation by dt seconds (the engine calls it each
    // frame with the game's frame time).
    void simulate(float dt);

    void OnEnable() override;
    void Update() override;

protected:
    // For systems built on this one that move their particles themselves.
    std::vector<Particle>& particlesToMove() { return particles_; }

private:
    // Checks the step from `from` to p.position against the colliders and
    // applies the hit rule: stop there and die, or bounce.
    void collide(Particle& p, Vec3 from);
    void deliverCollisions();

    bool playing_ = false;
    bool emitting_ = false;
    bool playedOnAwake_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    RandomSource random_{1};
    std::vector<Particle> particles_;
    std::vector<Collider*> hits_;  // this step's hits, delivered after it
};

}  // namespace sl
