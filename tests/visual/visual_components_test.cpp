// The state-only visible components: painting, particles, animators,
// lines and splines, sprites and their wobble, lights, fluid and haptics.
#include <fstream>

#include <gtest/gtest.h>

#include "platform/physics/cloth.h"
#include "platform/visual/animator.h"
#include "platform/visual/fluid_emitter.h"
#include "platform/visual/line_renderer.h"
#include "platform/visual/paintable_texture.h"
#include "platform/visual/particle_system.h"
#include "platform/visual/scene_effects.h"
#include "platform/visual/sprite_renderer.h"
#include "platform/visual/sprite_toolkit.h"
#include "tests/support/engine_fixture.h"
#include "tests/ui/ui_recorder.h"

namespace sl::test {
namespace {

using ::testing::ElementsAre;

// Drives the visible components by their own methods, by frames or by messages, and reads back the
// state they keep. Each test gets a fresh engine on the ui content with its scene loaded, so the
// counts and poses below start from the values in that scene. Where exact times matter, tests call
// simulate or advance with a chosen step; elsewhere they run whole frames. Messages and animation
// events end up in UiRecorder's shared list, and haptics and cursor calls in the recording app
// services, where their order can be checked.
class VisualTest : public EngineTest {
protected:
    void SetUp() override {
        startEngine(fixtureDir("ui"));
        loadScene("Visuals");
        // The list is reached without an instance, so it can still hold calls from an earlier
        // test. Clearing it after the scene has loaded also drops whatever loading recorded.
        UiRecorder::calls().clear();
    }
};

// --- Painting --------------------------------------------------------------------

TEST_F(VisualTest, PaintAtATextureCoordinateChangesOnlyTheBrushArea) {
    auto* paper = obj("Paper")->getComponent<PaintableTexture>();
    const Rgba8 white{255, 255, 255, 255}, red{255, 0, 0, 255};
    // The texture is 20 by 20 and starts all white, which gives the 400 that later counts are
    // taken from.
    ASSERT_EQ(paper->countTexels(white), 400);
    // Radius 0.1 on 20 texels is 2 texels around (10, 10): the 12 texels
    // whose centres are within reach.
    paper->paintAt({0.5f, 0.5f});
    EXPECT_EQ(paper->countTexels(red), 12);
    EXPECT_EQ(paper->countTexels(white), 388);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const float dx = x + 0.5f - 10, dy = y + 0.5f - 10;
            // Distances run from texel centres, so offsets are 0.5, 1.5 and so on. (0.5, 1.5)
            // gives 2.5 and is painted; (1.5, 1.5) gives 4.5 and is not. That makes 4 + 8 = 12
            // texels.
            const bool inside = dx * dx + dy * dy <= 4;
            ASSERT_EQ(paper->texel(x, y), inside ? red : white) << x << "," << y;
        }
    }
    paper->eraseAt({0.5f, 0.5f}, 0.05f);  // the inner four go back
    // The eraser reaches 0.05 * 20 = 1 texel. Only the four centres at squared distance 0.5 lie
    // within it, so 12 - 4 = 8 stay red.
    EXPECT_EQ(paper->countTexels(red), 8);
}

TEST_F(VisualTest, PaintBlendsByAlphaAndFillsWholeTexture) {
    auto* paper = obj("Paper")->getComponent<PaintableTexture>();
    const int before = paper->revision();
    paper->paintAt({0.0f, 0.0f}, {0, 0, 0, 0.5f}, 0.05f);  // a corner: clipped, no crash
    // Half-transparent black over white gives 127.5, rounded up to 128. The paper's own alpha
    // stays at 255.
    EXPECT_EQ(paper->texel(0, 0), (Rgba8{128, 128, 128, 255}));
    paper->fill({0, 0, 1, 1});
    EXPECT_EQ(paper->countTexels({0, 0, 255, 255}), 400);
    paper->clear();
    EXPECT_EQ(paper->countTexels({255, 255, 255, 255}), 400);
    // Paint, fill and clear each raise the revision by exactly one, however many texels they
    // touch.
    EXPECT_EQ(paper->revision(), before + 3);
}

TEST_F(VisualTest, PaintAtAWorldPointUsesTheNearestVertexCoordinate) {
    GameObject* o = obj("Paper");
    // Moving the object shows that the world point is brought into the object's own space first:
    // 10.9 becomes 0.9, close to the corner.
    o->transform().setPosition({10, 0, 0});
    auto* paper = o->getComponent<PaintableTexture>();
    EXPECT_TRUE(paper->paintAtWorldPoint({10.9f, 0.95f, 0}));  // near the (1, 1) corner
    // The paint lands at the nearest vertex's coordinate, so the last texel is hit although the
    // point itself is a little short of the corner.
    EXPECT_EQ(paper->texel(19, 19), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(paper->texel(0, 0), (Rgba8{255, 255, 255, 255}));
    // This object has no mesh to take a coordinate from, so the call reports false and paints
    // nothing.
    auto* bare = engine->createObject("Bare")->addComponent<PaintableTexture>();
    EXPECT_FALSE(bare->paintAtWorldPoint({0, 0, 0}));
}

// --- Particles ---------------------------------------------------------------------

TEST_F(VisualTest, ParticlesBurstEmitAtTheirRateAndEndAfterTheDuration) {
    auto* ps = obj("Sparkles")->getComponent<ParticleSystem>();
    EXPECT_FALSE(ps->isPlaying());
    ps->play();
    EXPECT_TRUE(ps->isPlaying());
    // The burst of five is there as soon as play returns, before any time has passed.
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_EQ(ps->particles()[0].color, (Color{1, 1, 0, 1}));
    ps->simulate(0.1f);  // 3 more at 30 per second
    EXPECT_EQ(ps->particleCount(), 8);
    ps->simulate(0.5f);  // the first eight have died (lifetime 0.5); 15 new
    // The time is now 0.6 s. The half second just simulated emitted 0.5 * 30 = 15, and everything
    // older has reached its lifetime.
    EXPECT_EQ(ps->particleCount(), 15);
    ps->simulate(0.5f);  // emission ends at 1 s
    EXPECT_FALSE(ps->isEmitting());
    // At 1.1 s emission is over, but the system counts as playing until its last particle dies.
    // Those born just before 1 s are gone by 1.5 s, which the next step to 1.6 s passes.
    EXPECT_TRUE(ps->isPlaying());
    ps->simulate(0.5f);
    EXPECT_FALSE(ps->isAlive());
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(VisualTest, ParticlesAreDeterministicAndStopLeavesTheLivingOnes) {
    auto* ps = obj("Sparkles")->getComponent<ParticleSystem>();
    // The copy is made before either system plays, so both start from the same state and must then
    // match particle by particle, without a tolerance.
    GameObject* twin = engine->instantiate(*obj("Sparkles"));
    auto* other = twin->getComponent<ParticleSystem>();
    ps->play();
    other->play();
    frames(10);
    ASSERT_EQ(ps->particleCount(), other->particleCount());
    for (int i = 0; i < ps->particleCount(); ++i)
        ASSERT_EQ(ps->particles()[i].position, other->particles()[i].position);
    ps->stop();
    // Unlike running out by itself, stop ends playing at once, even though living particles
    // remain.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isAlive());
    const int alive = ps->particleCount();
    ps->simulate(0.01f);
    // Less or equal, since some of the living particles may reach the end of their lifetime during
    // this step.
    EXPECT_LE(ps->particleCount(), alive);  // no new ones
    ps->clear();
    EXPECT_FALSE(ps->isAlive());
}

// --- Animator -----------------------------------------------------------------------

TEST_F(VisualTest, AnimatorPlaysTheFirstStateAndFollowsABoolTransition) {
    auto* anim = obj("Bouncer")->getComponent<Animator>();
    EXPECT_EQ(anim->currentState(), "Idle");
    // Time is advanced by hand, so the pose is read at an exact moment instead of at the nearest
    // frame.
    anim->advance(0.125f);
    EXPECT_NEAR(obj("Bouncer")->transform().localScale().x, 1.1f, 1e-5);
    anim->setBool("jumping", true);
    anim->advance(0.25f);  // moves to Jump, then plays a quarter second of it
    EXPECT_EQ(anim->currentState(), "Jump");
    EXPECT_NEAR(obj("Bouncer")->transform().localPosition().y, 1.0f, 1e-5);
    // The same clip also moves a child object, so one state can animate several transforms under
    // the animator.
    EXPECT_NEAR(obj("Bouncer/Eyes")->transform().localScale().y, 0.75f, 1e-5);
}

TEST_F(VisualTest, AnimationEventsRunOnceAndAFinishedStateMovesToItsNext) {
    auto* anim = obj("Bouncer")->getComponent<Animator>();
    anim->play("Jump");
    // Cleared after play, so that anything recorded on entering Jump does not count.
    UiRecorder::calls().clear();
    // The steps end at 0.4 and 0.6, so the event at 0.5 is never met exactly. It has to fire
    // because the step crosses it, and must not fire again in the step after.
    for (int i = 0; i < 4; ++i)
        anim->advance(0.2f);  // 0.8 s: passes the event at 0.5 once
    EXPECT_THAT(UiRecorder::calls(), ElementsAre("top"));
    anim->advance(0.2f);  // reaches the end: on to Idle
    EXPECT_EQ(anim->currentState(), "Idle");
    // Entering Idle runs the event at its very start, within the same advance that finished Jump.
    EXPECT_THAT(UiRecorder::calls(), ElementsAre("top", "idle-start"));
    anim->advance(0.5f);  // Idle loops: its start event again
    EXPECT_THAT(UiRecorder::calls(), ElementsAre("top", "idle-start", "idle-start"));
    // An unknown state is logged as an error; the call does not throw.
    anim->play("Nowhere");
    EXPECT_TRUE(log::contains("has no state \"Nowhere\"", LogLevel::Error));
}

TEST_F(VisualTest, DisabledAnimatorHoldsItsPose) {
    auto* anim = obj("Bouncer")->getComponent<Animator>();
    anim->play("Jump");
    frames(6);
    anim->setEnabled(false);
    // The pose is taken after disabling and compared exactly, so any later write by the animator
    // would show.
    const Vec3 held = obj("Bouncer")->transform().localPosition();
    frames(10);
    EXPECT_EQ(obj("Bouncer")->transform().localPosition(), held);
}

// --- Lines, sprites, small components -------------------------------------------------

TEST_F(VisualTest, LinePositionsAndSplinePointsAreSetByIndex) {
    auto* line = obj("Rope")->getComponent<LineRenderer>();
    line->setPositionCount(3);
    line->setPosition(2, {2, 2, 2});
    EXPECT_EQ(line->getPosition(2), (Vec3{2, 2, 2}));
    // Changing the count keeps the positions that were already set.
    EXPECT_EQ(line->getPosition(1), (Vec3{1, 0, 0}));
    // With three positions the last index is 2. Index 3 throws here, whereas the spline below
    // accepts one past its end as an append.
    EXPECT_THROW(line->setPosition(3, {}), ScriptError);

    auto* spline = obj("Rope")->getComponent<Spline>();
    spline->setPoint(1, {1, 2, 0});
    spline->setPoint(3, {3, 2, 0});  // one past the end appends
    EXPECT_THROW(spline->setPoint(9, {}), ScriptError);
    for (int i = 0; i < spline->pointCount(); ++i) {
        // With n points, point i lies at parameter i / (n - 1). The append above leaves four
        // points, so they are met at 0, 1/3, 2/3 and 1.
        const Vec3 at = spline->evaluate(static_cast<float>(i) / (spline->pointCount() - 1));
        EXPECT_NEAR(distance(at, spline->getPoint(i)), 0, 1e-5) << i;
    }
    EXPECT_EQ(spline->sample(7).size(), 7u);
}

TEST_F(VisualTest, SpritesComeFromShapesOrPngFiles) {
    auto* r = obj("Sticker")->getComponent<SpriteRenderer>();
    ASSERT_TRUE(r->sprite);
    EXPECT_EQ(r->sprite->shape, "circle");
    EXPECT_EQ(r->sprite->worldSize(), (Vec2{2, 1}));
    EXPECT_EQ(r->sortingOrder, 3);
    EXPECT_TRUE(r->flipX);
    std::string error;
    for (const char* path : {"sprites/star", "sprites/star_file"}) {
        auto s =
            std::dynamic_pointer_cast<Sprite>(engine->resources().asset("sprite", path, error));
        ASSERT_TRUE(s) << error;
        EXPECT_EQ(s->width, 5) << path;
        EXPECT_EQ(s->height, 3) << path;
        // An empty shape name tells a picture sprite from a drawn one such as the circle above.
        EXPECT_TRUE(s->shape.empty());
    }
}

TEST_F(VisualTest, ASpriteBorderIsReadInPixelsAndABadOneIsRefusedWithTheReason) {
    const auto dir = makeTempDir("sprite-borders");
    std::filesystem::create_directories(dir / "resources" / "sprites");
    struct Case {
        const char* name;
        const char* body;
        const char* error;  // nullptr: loads
    };
    // The good case uses four different numbers, so two swapped sides would show. The last one
    // fails on width alone: 40 + 40 = 80 exceeds 64, while 8 + 8 fits into 32.
    const Case cases[] = {
        {"panel", "sprite: {shape: roundedRect, size: [64, 32], radius: 12, border: [1, 2, 3, 4]}",
         nullptr},
        {"short", "sprite: {shape: roundedRect, size: [64, 32], border: [8, 8]}",
         "border must be [left, bottom, right, top]"},
        {"negative", "sprite: {shape: roundedRect, size: [64, 32], border: [8, -1, 8, 8]}",
         "cannot be negative"},
        {"too_wide", "sprite: {shape: roundedRect, size: [64, 32], border: [40, 8, 40, 8]}",
         "wider than the picture"},
    };
    // The loader is called directly with the temp directory, so this test needs no second engine.
    // The lookup returns a pointer, which must be checked before it is called.
    const AssetLoader* load = findAssetLoader(Sprite::kAssetKind);
    ASSERT_NE(load, nullptr);
    for (const Case& c : cases) {
        std::ofstream(dir / "resources" / "sprites" / (std::string(c.name) + ".yaml")) << c.body;
        std::string error;
        auto sprite = std::dynamic_pointer_cast<Sprite>(
            (*load)(dir, std::string("sprites/") + c.name, error));
        if (!c.error) {
            ASSERT_TRUE(sprite) << error;
            EXPECT_EQ(sprite->border, (Vec4{1, 2, 3, 4}));
            EXPECT_EQ(sprite->radius, 12);
            EXPECT_TRUE(sprite->hasBorder());
        } else {
            EXPECT_FALSE(sprite) << c.name;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        }
    }
    std::filesystem::remove_all(dir);
}

TEST_F(VisualTest, JellyWobbleSquashesThenSettles) {
    auto* jelly = obj("Sticker")->getComponent<SpriteJelly>();
    // With the steady wobble running, isWobbling could not be expected to be false before the poke
    // or after it settles.
    jelly->speed = 0;  // the poke's spring alone
    EXPECT_FALSE(jelly->isWobbling());
    jelly->poke();
    frames(2);
    EXPECT_GT(jelly->wobbleScale().x, 1);
    EXPECT_LT(jelly->wobbleScale().y, 1);
    frames(300);
    EXPECT_FALSE(jelly->isWobbling());
    EXPECT_EQ(jelly->wobbleScale(), (Vec2{1, 1}));
}

TEST_F(VisualTest, LightFluidClothAndHapticsKeepTheirState) {
    auto* lamp = obj("Lamp")->getComponent<Light>();
    EXPECT_TRUE(lamp->isOn());
    // Called by name with a Value argument, the way a script reaches it.
    engine->callMethod(*lamp, "SetOn", Value{false});
    EXPECT_FALSE(lamp->isOn());
    auto* tap = obj("Tap")->getComponent<FluidEmitter>();
    EXPECT_FALSE(tap->isEmitting());
    tap->setEmitting(true);
    tap->setColor({1, 0, 0, 1});
    EXPECT_TRUE(tap->isEmitting());
    EXPECT_FLOAT_EQ(obj("Tap")->getComponent<Cloth>()->damping, 0.3f);

    // The cast is unchecked: it relies on the test engine having been given the recording
    // services.
    auto& services = static_cast<RecordingAppServices&>(engine->services());
    Haptics::soft();
    Haptics::medium();
    // This call goes in as a message to the object, not directly, yet must be recorded in its
    // place between medium and stop.
    obj("Tap")->sendMessage("Continuous");
    Haptics::stop();
    EXPECT_THAT(services.haptics, ElementsAre(HapticKind::Soft, HapticKind::Medium,
                                              HapticKind::Continuous, HapticKind::Stop));
}

TEST_F(VisualTest, SpriteButtonSendsItsMessageOnRelease) {
    auto* button = obj("Sign")->getComponent<SpriteButton>();
    EXPECT_EQ(obj("Sign")->getComponent<TextMesh>()->text, "Hello");
    button->OnMouseDown();
    EXPECT_TRUE(button->isPressed());
    EXPECT_FLOAT_EQ(button->drawnScale(), 0.9f);
    // The press message goes out on the way down; the button's main message waits for the release.
    EXPECT_THAT(UiRecorder::calls(), ElementsAre("ping"));
    button->OnMouseUp();
    button->OnMouseUp();  // a second release without a press sends nothing
    EXPECT_FALSE(button->isPressed());
    EXPECT_THAT(UiRecorder::calls(), ElementsAre("ping", "pointer-click:Bouncer"));
}

TEST_F(VisualTest, ScriptsLoadSpritesByPathAndSwitchTheCursor) {
    std::shared_ptr<Sprite> sprite = loadSprite("sprites/dot");
    ASSERT_NE(sprite, nullptr);
    // Compares pointers, so a second load that returned an equal copy would fail.
    EXPECT_EQ(loadSprite("sprites/dot"), sprite) << "loaded once and shared";
    EXPECT_EQ(loadSprite("sprites/none"), nullptr);
    EXPECT_TRUE(log::contains("No sprite \"sprites/none\"", LogLevel::Warning));

    auto& services = static_cast<RecordingAppServices&>(engine->services());
    App::setCursorVisible(false);
    EXPECT_FALSE(services.isCursorVisible());
    App::setCursorVisible(true);
    EXPECT_TRUE(services.isCursorVisible());
}

TEST_F(VisualTest, SpriteButtonSendsItsItemNumberAsTheMessageArgument) {
    auto* button = obj("Sign")->getComponent<SpriteButton>();
    button->message = "recordValue";
    button->pressMessage = "";
    button->itemNumber = 7;  // written by a script, as a row of item buttons does
    button->press();
    button->release();
    // The expected text is built with describe, so the test does not fix how a number is written
    // out. Exactly one entry is allowed, from the release.
    EXPECT_THAT(UiRecorder::calls(), ElementsAre("value:" + Value(7).describe()));
}

}  // namespace
}  // namespace sl::test
