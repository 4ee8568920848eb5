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
#pragma once

#include <vector>

#include "platform/core/class_builder.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/script.h"

namespace sl {

struct Particle {
    Vec3 position;
    Vec3 velocity;
    Color color;
    float size = 0.1f;
    float age = 0;
    float lifetime = 1;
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

private:
    bool playing_ = false;
    bool emitting_ = false;
    bool playedOnAwake_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    RandomSource random_{1};
    std::vector<Particle> particles_;
};

}  // namespace sl
