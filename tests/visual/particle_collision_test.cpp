// Particles meeting colliders: a straight stream into a wall, with
// collisions off, dying on the wall, bouncing off it, and hitting it
// without messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/visual/particle_system.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

// Records the object named by each OnParticleCollision it gets.
class ParticleHitRecorder : public Component {
public:
    std::vector<std::string> hits;
    void OnParticleCollision(GameObject* other) override {
        hits.push_back(other ? other->name() : "none");
    }
};

SL_REGISTER(ParticleHitRecorder);

struct StreamCase {
    const char* name;
    bool collision;
    bool sendCollisionMessages;
    float bounce;
    bool stoppedByWall;
    bool notified;
};

const StreamCase kStreams[] = {
    {"collisions off: through the wall, no calls", false, true, 0, false, false},
    {"particles die on the wall", true, true, 0, true, true},
    {"particles bounce off the wall", true, true, 0.5f, true, true},
    {"hits without messages", true, false, 0, true, false},
};

TEST(ParticleCollisionTest, AStreamIntoAWallFollowsTheCollisionFields) {
    for (const StreamCase& c : kStreams) {
        SCOPED_TRACE(c.name);
        resetAllClassWide();
        Engine engine(EngineOptionsBuilder::forContent(fixtureDir("visual")));
        engine.scenes().loadBuildList();
        ASSERT_TRUE(engine.scenes().loadNow("ParticleHits"));
        GameObject* hose = engine.find("Hose");
        auto* stream = hose->getComponent<ParticleSystem>();
        stream->collision = c.collision;
        stream->sendCollisionMessages = c.sendCollisionMessages;
        stream->bounce = c.bounce;
        auto* wallLog = engine.find("Wall")->getComponent<ParticleHitRecorder>();
        auto* hoseLog = hose->getComponent<ParticleHitRecorder>();

        // The wall's underside is at y = 2.75; at 10 units a second the
        // first particle reaches it after 0.275 s. Watch for 1.5 s.
        bool beyondWall = false, comingBack = false;
        for (int frame = 0; frame < 90; ++frame) {
            engine.runFrames(1);
            for (const Particle& p : stream->particles()) {
                beyondWall = beyondWall || p.position.y > 2.75f + 1e-3f;
                comingBack = comingBack || p.velocity.y < 0;
            }
        }
        EXPECT_EQ(beyondWall, !c.stoppedByWall);
        EXPECT_EQ(comingBack, c.bounce > 0) << "a bounce sends particles back down";
        if (c.notified) {
            // About 30 a second, the first ones a quarter second in.
            EXPECT_GE(wallLog->hits.size(), 25u);
            EXPECT_EQ(wallLog->hits, std::vector<std::string>(wallLog->hits.size(), "Hose"));
            EXPECT_EQ(hoseLog->hits, std::vector<std::string>(wallLog->hits.size(), "Wall"));
        } else {
            EXPECT_TRUE(wallLog->hits.empty());
            EXPECT_TRUE(hoseLog->hits.empty());
        }
        if (c.stoppedByWall && c.bounce == 0) {
            // Each particle that reached the wall died there; none is left
            // on the far side or stuck on it.
            for (const Particle& p : stream->particles())
                EXPECT_LT(p.position.y, 2.75f);
        }
    }
}

}  // namespace
}  // namespace sl::test
