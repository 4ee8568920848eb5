// The trigger tools that count pieces: the needles and the cream
// coverage. Each piece counts once, whatever touches it after.
#include "game/tools/NeedleCollider.h"
#include "game/tools/item_counters.h"
#include "game/tools/dest_obj.h"
#include "game/tools/hitDrops.h"
#include "game/tools/hit_soap.h"
#include "game/tools/splineHit.h"
#include "tests/game/tools/tool_stage.h"

namespace sl::test {
namespace {

// Each test puts one trigger script at the origin and keeps tagged pieces three units away,
// outside the zone. Moving a piece in makes the script count it in a static counter and, for the
// counting tools, give it a new tag. That new tag is what stops a second count when the piece
// comes back. The helpers are public because the case tables call them from lambdas through a
// fixture reference.
class HitColliderTest : public ToolStageTest {
public:
    // A trigger zone at the origin carrying the script T.
    template <class T>
    T* zone(const std::string& name = "zone") {
        // One unit wide, so pieces waiting at x 3 or -3 don't touch it.
        GameObject* o = box(name, {0, 0, 0}, {1, 1, 1});
        o->getComponent<BoxCollider>()->isTrigger = true;
        return o->addComponent<T>();
    }
    // Gives the case lambdas a way to create a sound object while they set up a zone.
    AudioSource* sound(const std::string& name) { return makeSoundObject(name); }
    // Moves the piece into the zone and lets physics notice it.
    void enter(GameObject* p) {
        // The piece jumps straight to the centre; the frames that follow let physics report the
        // overlap.
        p->transform().setPosition({0, 0, 0});
        frames(2);
    }
};

// The two needles differ in script, sound and static counter; the test treats them alike through
// these functions.
struct NeedleCase {
    const char* needle;
    const char* sound;
    std::function<void(HitColliderTest&)> addNeedle;
    std::function<int()> counter;
};

TEST_F(HitColliderTest, ANeedleKnocksEachFacePieceOffOnceIntoTheBowl) {
    const NeedleCase cases[] = {
        {"needle_1_col", "hit_s", [](HitColliderTest& t) { t.zone<needle_1_col>(); },
         [] { return needle_1_col::count.get(); }},
        {"needle_2_col", "hit_s2", [](HitColliderTest& t) { t.zone<needle_2_col>(); },
         [] { return needle_2_col::count2.get(); }},
    };
    for (const NeedleCase& c : cases) {
        SCOPED_TRACE(c.needle);
        SetUp();
        GameObject* bowl = empty("bowl", {0, -5, 0});
        AudioSource* sound = makeSoundObject(c.sound);
        c.addNeedle(*this);
        GameObject* face = piece("p1", {3, 0, 0}, "facep");
        GameObject* other = piece("p2", {-3, 0, 0}, "Untagged");
        frames(1);

        enter(face);
        EXPECT_EQ(c.counter(), 1);
        EXPECT_EQ(face->tag(), "slime_p");
        // The bowl is found by its name; the test never hands it to the needle.
        EXPECT_EQ(face->transform().parent(), &bowl->transform());
        auto* body = face->getComponent<Rigidbody>();
        EXPECT_FALSE(body->isKinematic);
        EXPECT_TRUE(body->useGravity);
        EXPECT_TRUE(sound->isPlaying());

        face->transform().setPosition({3, 0, 0});
        // The first hit let the body go, so it is frozen again; otherwise it would fall away
        // before the second visit.
        face->getComponent<Rigidbody>()->isKinematic = true;
        // Time outside the zone, so that coming back is a new entry and not a continued contact.
        frames(2);
        enter(face);
        EXPECT_EQ(c.counter(), 1) << "a knocked-off piece never counts again";
        enter(other);
        EXPECT_EQ(c.counter(), 1) << "only pieces tagged \"facep\" count";
        TearDown();
    }
}

TEST_F(HitColliderTest, TwoPiecesInOnePhysicsStepStillReachTheNeedleThreshold) {
    empty("bowl", {0, -5, 0});
    zone<needle_2_col>();
    GameObject* a = piece("a", {3, 0, 0}, "facep");
    GameObject* b = piece("b", {-3, 0, 0}, "facep");
    frames(1);
    // One short of the threshold. Two pieces in one step take the count from 24 to 26 without a
    // check seeing 25, so testing for equality would miss it.
    needle_2_col::count2 = 24;
    // Both pieces fit inside the zone, slightly apart in y, and enter in the same step.
    a->transform().setPosition({0, 0.1f, 0});
    b->transform().setPosition({0, -0.1f, 0});
    frames(2);
    EXPECT_EQ(needle_2_col::count2.get(), 26);
    EXPECT_TRUE(needle_2_col::reached(25)) << "past the threshold counts as reaching it";
    EXPECT_FALSE(needle_2_col::reached(400));
    needle_1_col::count = 39;
    EXPECT_FALSE(needle_1_col::reached(40));
    needle_1_col::count = 41;
    EXPECT_TRUE(needle_1_col::reached(40));
}

TEST_F(HitColliderTest, ACreamSegmentOnTheSlimeCountsOnceForBothControllers) {
    zone<splineHit>();
    GameObject* segment = piece("segment", {3, 0, 0}, "hitspline");
    GameObject* plain = piece("plain", {-3, 0, 0}, "Untagged");
    frames(1);
    enter(segment);
    // One segment raises two separate counters, one for each controller, and each by exactly one.
    EXPECT_EQ(CosmeticCounters::CountSplineHit.get(), 1);
    EXPECT_EQ(DiyCounters::CountSplineHit.get(), 1);
    EXPECT_EQ(segment->tag(), "spline2");

    segment->transform().setPosition({3, 0, 0});
    frames(2);
    enter(segment);
    // Fails on its tag alone, having never been counted before.
    enter(plain);
    EXPECT_EQ(CosmeticCounters::CountSplineHit.get(), 1);
    EXPECT_EQ(DiyCounters::CountSplineHit.get(), 1);
}

struct SoapCase {
    const char* zone;
    std::function<void(HitColliderTest&)> addZone;
    std::function<int()> counter;
    const char* bowlParent;  // where the counted piece ends up, "" for in place
};

TEST_F(HitColliderTest, TheSoapAndDropTriggersCountEachPieceOnce) {
    // Both tools count pieces tagged "soap" but treat them differently: hit_soap moves the piece
    // to the bowl with a sound, while hitDrops leaves it in place and flattens it.
    const SoapCase cases[] = {
        {"hit_soap", [](HitColliderTest& t) { t.zone<hit_soap>()->audioSource = t.sound("cut"); },
         [] { return CosmeticCounters::SoapPiece.get(); }, "bowl"},
        {"hitDrops", [](HitColliderTest& t) { t.zone<hitDrops>(); },
         [] { return CosmeticCounters::countBalls.get(); }, ""},
    };
    for (const SoapCase& c : cases) {
        SCOPED_TRACE(c.zone);
        SetUp();
        GameObject* bowl = empty("bowl", {0, -5, 0});
        c.addZone(*this);
        GameObject* soap = piece("soap piece", {3, 0, 0}, "soap");
        auto* skin = soap->addComponent<SkinnedMeshRenderer>();
        skin->sharedMesh = squareMesh(2, 1);
        // Two shapes are needed because the flattening sets the weight of shape 1.
        skin->sharedMesh->blendShapes.resize(2);
        for (BlendShape& shape : skin->sharedMesh->blendShapes)
            shape.deltas.resize(4);
        // Carries the tag "balls", which must not count even though the drop counter is called
        // countBalls.
        GameObject* stray = piece("stray", {-3, 0, 0}, "balls");
        frames(1);
        enter(soap);
        EXPECT_EQ(c.counter(), 1);
        EXPECT_EQ(soap->tag(), "hitsoap");
        EXPECT_FALSE(soap->getComponent<Rigidbody>()->isKinematic);
        if (std::string(c.bowlParent) == "bowl") {
            EXPECT_EQ(soap->transform().parent(), &bowl->transform());
            EXPECT_TRUE(obj("cut")->getComponent<AudioSource>()->isPlaying());
        } else {
            EXPECT_NEAR(skin->getBlendShapeWeight(1), 24, 1e-6f) << "the drop lies flat";
        }
        // Frozen again so that gravity does not carry it off between the two visits.
        soap->getComponent<Rigidbody>()->isKinematic = true;
        soap->transform().setPosition({3, 0, 0});
        frames(2);
        enter(soap);
        enter(stray);
        EXPECT_EQ(c.counter(), 1);
        TearDown();
    }
}

TEST_F(HitColliderTest, TheKillZoneDestroysWhateverEntersIt) {
    zone<dest_obj>();
    // No special tag is needed here: an untagged piece is destroyed, while the zone itself
    // survives.
    GameObject* sparkle = piece("sparkle", {3, 0, 0}, "Untagged");
    frames(1);
    enter(sparkle);
    EXPECT_EQ(obj("sparkle"), nullptr);
    EXPECT_NE(obj("zone"), nullptr);
}

}  // namespace
}  // namespace sl::test
