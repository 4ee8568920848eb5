// 2D physics: point queries, rays, triggers and bodies on Box2D.
#include <gtest/gtest.h>

#include "tests/physics/physics_test_support.h"

namespace sl::test {
namespace {

using ::testing::ElementsAre;

// Checks 2D queries, trigger notifications and bodies, partly on the Flat fixture scene and partly
// on objects made in code. Point queries go through under, which turns the result into a name that
// can be compared directly. Several tests query right after a change, with no frame in between, so
// they also require queries to see the current transforms and flags. Trigger and body tests do run
// frames, since their results come from stepping.
class Physics2DTest : public PhysicsTest {
protected:
    // The default mask of -1 has all bits set and so accepts every layer. A miss gives "nothing",
    // which avoids reading a name through a null collider.
    std::string under(Vec2 p, int mask = -1) {
        Collider2D* c = Physics2D::overlapPoint(p, mask);
        return c ? c->gameObject().name() : "nothing";
    }
};

TEST_F(Physics2DTest, PointQueriesFindTheShapeUnderThePoint) {
    loadScene("Flat");
    struct Case {
        Vec2 point;
        const char* expected;
    };
    const Case cases[] = {
        {{0, 0}, "Card"},           {{0.95f, 0.45f}, "Card"},  // scaled to 2 x 1, z scale 0
        {{1.05f, 0}, "nothing"},    {{0, 0.55f}, "nothing"},   //
        {{3, 0}, "Coin"},           {{3.45f, 0}, "Coin"},      //
        {{3.4f, 0.4f}, "nothing"},                             // outside the circle, inside its box
        {{-3, 0.5f}, "Tri"},        {{-3.9f, -0.95f}, "Tri"},  //
        {{-3.8f, 0.5f}, "nothing"},                            // beside the slanted edge
    };
    for (const Case& c : cases)
        EXPECT_EQ(under(c.point), c.expected) << c.point.x << ", " << c.point.y;
    EXPECT_TRUE(obj("Card")->getComponent<Collider2D>()->overlapPoint({0.5f, 0}));
}

TEST_F(Physics2DTest, PointQueriesSeeMovesTurnsAndScalesAtOnce) {
    loadScene("Flat");
    GameObject* card = obj("Card");
    card->transform().setPosition({10, 0, 0});
    EXPECT_EQ(under({0, 0}), "nothing");
    EXPECT_EQ(under({10, 0}), "Card");
    // After the quarter turn the card reaches 1 along y and 0.5 along x, so (10, 0.9) is inside
    // and (10.9, 0) is outside.
    card->transform().setEulerAngles({0, 0, 90});  // 2 x 1 now stands 1 x 2
    EXPECT_EQ(under({10, 0.9f}), "Card");
    EXPECT_EQ(under({10.9f, 0}), "nothing");
    // Local x now points along world y, so a scale of 4 makes the card reach 2 upwards and 1.9 is
    // inside.
    card->transform().setLocalScale({4, 1, 0});
    EXPECT_EQ(under({10, 1.9f}), "Card");
}

TEST_F(Physics2DTest, DisabledInactiveAndMaskedCollidersAreNotFound) {
    loadScene("Flat");
    obj("Card")->getComponent<Collider2D>()->setEnabled(false);
    EXPECT_EQ(under({0, 0}), "nothing");
    obj("Card")->getComponent<Collider2D>()->setEnabled(true);
    obj("Coin")->setActive(false);
    EXPECT_EQ(under({3, 0}), "nothing");
    obj("Card")->setLayer(5);
    // The mask has every bit but 5, so the card is skipped. The next line has only bit 5 and finds
    // it.
    EXPECT_EQ(under({0, 0}, ~(1 << 5)), "nothing");
    EXPECT_EQ(under({0, 0}, 1 << 5), "Card");
    obj("Card")->getComponent<Collider2D>()->isTrigger = true;
    // This flag is static and outlives the test; the fixture's TearDown turns it back on.
    Physics2D::queriesHitTriggers = false;
    EXPECT_EQ(under({0, 0}), "nothing");
}

TEST_F(Physics2DTest, OfOverlappingShapesTheOneNearestTheCameraWins) {
    // A smaller z counts as nearer, so Front at -1 comes before the two boxes at 5.
    GameObject* back = makeObject("Back", {0, 0, 5});
    back->addComponent<BoxCollider2D>()->size = {4, 4};
    GameObject* front = makeObject("Front", {0, 0, -1});
    front->addComponent<CircleCollider2D>();
    GameObject* same = makeObject("SameDepthLater", {0, 0, 5});
    same->addComponent<BoxCollider2D>();
    EXPECT_EQ(under({0, 0}), "Front");
    // Only the 4 x 4 box, which reaches 2 each way, covers this point.
    EXPECT_EQ(under({1.5f, 1.5f}), "Back");
    front->setActive(false);
    // With equal depth, the collider added later is expected to win.
    EXPECT_EQ(under({0, 0}), "SameDepthLater");
    // Returns both boxes and not just the winner. Front is inactive by now and isn't counted.
    std::vector<Collider2D*> all = Physics2D::overlapPointAll({0, 0});
    EXPECT_EQ(all.size(), 2u);
}

TEST_F(Physics2DTest, RaysHitTheFirstShapeAlongThem) {
    loadScene("Flat");
    RaycastHit2D hit;
    ASSERT_TRUE(Physics2D::raycast({10, 0}, {-1, 0}, hit));
    EXPECT_EQ(hit.object()->name(), "Coin");
    // The coin's right edge is at x = 3.5, so a ray from x = 10 travels 6.5. The limit of 6.0
    // below ends short of it.
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 3.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, 1, 1e-4f);
    EXPECT_FALSE(Physics2D::raycast({10, 0}, {-1, 0}, hit, 6.0f));
    EXPECT_TRUE(Physics2D::raycast({10, 0}, {-1, 0}, hit, INFINITY, 1 << 0));
    EXPECT_FALSE(Physics2D::raycast({10, 0}, {-1, 0}, hit, INFINITY, ~(1 << 0)))
        << "everything is on layer 0";
    ASSERT_TRUE(Physics2D::raycast({0, 10}, {0, -1}, hit));
    EXPECT_EQ(hit.object()->name(), "Card");
    // The card's top edge is at y = 0.5, hence 10 - 0.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

TEST_F(Physics2DTest, TriggerEnterAndExitReachBothObjectsWithoutBodies) {
    GameObject* zone = makeObject("Zone", {0, 0, 0});
    auto* box = zone->addComponent<BoxCollider2D>();
    box->size = {2, 2};
    box->isTrigger = true;
    auto* zoneLog = zone->addComponent<ContactRecorder>();
    GameObject* coin = makeObject("Coin", {-5, 0, 0});
    coin->addComponent<CircleCollider2D>();
    auto* coinLog = coin->addComponent<ContactRecorder>();
    frames(3);
    EXPECT_TRUE(zoneLog->events.empty());
    // The coin's centre is still 0.3 outside the zone's edge at x = -1, so the Enter comes from
    // the circle's extent and not its centre.
    coin->transform().setPosition({-1.3f, 0, 0});
    frames(3);
    EXPECT_THAT(zoneLog->events, ElementsAre("TriggerEnter2D:Coin"));
    EXPECT_THAT(coinLog->events, ElementsAre("TriggerEnter2D:Zone"));
    // Moving further in must not add a second Enter, which the full list checked at the end would
    // show.
    coin->transform().setPosition({0, 0, 0});
    frames(3);
    coin->transform().setPosition({5, 0, 0});
    frames(3);
    EXPECT_THAT(zoneLog->events, ElementsAre("TriggerEnter2D:Coin", "TriggerExit2D:Coin"));
    EXPECT_THAT(coinLog->events, ElementsAre("TriggerEnter2D:Zone", "TriggerExit2D:Zone"));
}

TEST_F(Physics2DTest, ADynamicBodyFallsOntoAStaticFloorThroughATrigger) {
    GameObject* floor = makeObject("Floor", {0, -5, 0});
    floor->addComponent<BoxCollider2D>()->size = {20, 1};
    GameObject* zone = makeObject("Zone", {0, 0, 0});
    auto* sensor = zone->addComponent<BoxCollider2D>();
    sensor->size = {4, 1};
    sensor->isTrigger = true;
    auto* zoneLog = zone->addComponent<ContactRecorder>();
    // Starts at z = 2 while the zone and floor are at z = 0. Depth plays no part in 2D contacts,
    // so it still meets both.
    GameObject* drop = makeObject("Drop", {0, 3, 2});
    drop->addComponent<CircleCollider2D>()->radius = 0.5f;
    auto* body = drop->addComponent<Rigidbody2D>();
    engine->runSeconds(3);
    Vec3 p = drop->transform().position();
    // The floor's top is at -5 + 0.5 = -4.5, and the radius of 0.5 puts the resting centre at
    // -4.0.
    EXPECT_NEAR(p.y, -4.0f, 0.05f) << "resting on the floor";
    EXPECT_EQ(p.z, 2) << "z is left alone";
    EXPECT_NEAR(body->velocity().y, 0, 0.05f);
    // The Exit shows that the drop went right through the zone, which reports it without holding
    // it up.
    EXPECT_THAT(zoneLog->events, ElementsAre("TriggerEnter2D:Drop", "TriggerExit2D:Drop"));
}

TEST_F(Physics2DTest, KinematicBodiesFollowTheirTransforms) {
    GameObject* lift = makeObject("Lift", {0, 0, 0});
    lift->addComponent<BoxCollider2D>();
    lift->addComponent<Rigidbody2D>()->isKinematic = true;
    frames(10);
    EXPECT_EQ(lift->transform().position().y, 0);
    lift->transform().setPosition({2, 3, 0});
    // No frame runs after the move, so the query itself has to pick up the body's new place.
    EXPECT_EQ(under({2, 3}), "Lift");
}

}  // namespace
}  // namespace sl::test
