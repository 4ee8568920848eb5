// Ray queries: nearest hit, what is skipped, distance, layers, triggers,
// every shape kind and mesh texture coordinates.
#include <gtest/gtest.h>

#include "tests/physics/physics_test_support.h"

namespace sl::test {
namespace {

// Fires rays at a loaded scene and at shapes built in code, and compares what the queries report
// with positions worked out by hand. SetUp loads "Targets", where the ray `forward` from the
// origin along z meets a row of objects whose faces lie at known depths. Most checks need just the
// name of the first object met, which firstHit returns; the others read distance, point, normal or
// triangle from the RaycastHit itself. Tests change colliders, layers or the static trigger switch
// between queries, so the order of statements within a test matters. The shape table restarts the
// engine for each row and does not use the scene.
class RaycastTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        loadScene("Targets");
    }
    // Folds hit and miss into one string, so a single comparison covers both. The default mask of
    // -1 has all bits set and so lets every layer through.
    std::string firstHit(const Ray& ray, float maxDistance = INFINITY, int mask = -1) {
        RaycastHit hit;
        if (!Physics::raycast(ray, hit, maxDistance, mask))
            return "nothing";
        return hit.object()->name();
    }
    // The direction has length 1 and starts at the origin, so along this ray hit.distance and
    // hit.point.z are the same number.
    const Ray forward{{0, 0, 0}, {0, 0, 1}};
};

TEST_F(RaycastTest, HitsTheNearestOfSeveralSkippingDisabledAndInactive) {
    // "Disabled" (z 2) and "Asleep" (z 3) are nearer than "Layered" (z 4).
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(forward, hit));
    EXPECT_EQ(hit.object()->name(), "Layered");
    // Layered is centred at z 4 and its near face is half a unit closer, at 3.5.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 3.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
    // A box has no triangles to number, so the index stays at -1.
    EXPECT_EQ(hit.triangleIndex, -1);

    // No frame runs between the change and the next query: a collider switched off must drop out
    // at once, and one switched on must count at once.
    obj("Layered")->getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_EQ(firstHit(forward), "Zone");
    Collider* disabled = engine->find("Disabled")->getComponent<Collider>();
    disabled->setEnabled(true);
    // Disabled at z 2 now lies in front of what is left on the ray, so it takes over from Zone.
    EXPECT_EQ(firstHit(forward), "Disabled");
}

TEST_F(RaycastTest, AnInactiveObjectIsHitOnceActivated) {
    obj("Disabled")->setActive(false);
    // With Layered out of the way Zone is the first hit, which shows that Asleep at z 3 is passed
    // over while it is inactive.
    obj("Layered")->setActive(false);
    EXPECT_EQ(firstHit(forward), "Zone");
    GameObject* asleep = nullptr;
    // Asleep is looked up by name in the list of live objects, which holds inactive ones too.
    for (const auto& o : engine->liveObjects()) {
        if (o->name() == "Asleep")
            asleep = o.get();
    }
    ASSERT_NE(asleep, nullptr);
    asleep->setActive(true);
    EXPECT_EQ(firstHit(forward), "Asleep");
}

TEST_F(RaycastTest, RespectsMaximumDistanceAndLayerMask) {
    struct Case {
        float maxDistance;
        int mask;
        const char* expected;
    };
    // Bit n of the mask stands for layer n, so 1 << 8 admits just layer 8 and ~(1 << 8) all but
    // that one. The distances bracket a face closely: 3.4 and 3.6 lie on either side of 3.5.
    const Case cases[] = {
        {3.4f, -1, "nothing"},          // stops short of Layered's face at 3.5
        {3.6f, -1, "Layered"},          //
        {INFINITY, ~(1 << 8), "Zone"},  // layer 8 masked out
        {5.4f, ~(1 << 8), "nothing"},   // Zone's face is at 5.5
        {INFINITY, 1 << 8, "Layered"},  // only layer 8
        {INFINITY, 1 << 3, "nothing"},  // a layer nobody is on
    };
    for (const Case& c : cases) {
        EXPECT_EQ(firstHit(forward, c.maxDistance, c.mask), c.expected)
            << "max " << c.maxDistance << " mask " << c.mask;
    }
}

TEST_F(RaycastTest, TriggersAreHitUnlessTheSwitchIsOff) {
    // Masking out layer 8 removes Layered, so the trigger Zone is the nearest candidate and the
    // solid Wall comes behind it.
    int mask = ~(1 << 8);
    EXPECT_EQ(firstHit(forward, INFINITY, mask), "Zone");
    // The switch is static and applies to queries in general, not to one collider or ray.
    Physics::queriesHitTriggers = false;
    EXPECT_EQ(firstHit(forward, INFINITY, mask), "Wall");
    Physics::queriesHitTriggers = true;
}

TEST_F(RaycastTest, ReadsBoxSizeAndCentreFromDataAndFitsABoxWithoutSize) {
    auto* wall = obj("Wall")->getComponent<BoxCollider>();
    EXPECT_EQ(wall->size, (Vec3{4, 4, 1}));
    // With triggers off and layer 8 masked out, the ray passes Layered and Zone and reaches Wall.
    Physics::queriesHitTriggers = false;
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(forward, hit, INFINITY, ~(1 << 8)));
    EXPECT_NEAR(hit.distance, 10.0f, 1e-4f) << "the centre moves the box back by half";

    auto* fitted = obj("Fitted")->getComponent<BoxCollider>();
    EXPECT_EQ(fitted->size, (Vec3{1, 1, 1}));
    GameObject* late = makeObject("Late", {0, 20, 0});
    // A box added in code gets the unit size as well. Its top is then at y 20.5, below the start
    // of the downward ray at y 30.
    EXPECT_EQ(late->addComponent<BoxCollider>()->size, (Vec3{1, 1, 1}));
    EXPECT_EQ(firstHit({{0, 30, 0}, {0, -1, 0}}), "Late");
}

TEST_F(RaycastTest, MeshHitGivesTriangleAndInterpolatedTextureCoordinate) {
    struct Case {
        Vec2 onQuad;  // local x, y on the quad
        Vec2 uv;
        int triangle;
    };
    // The quad spans -0.5 to 0.5, so the texture coordinate is the local point plus 0.5: (0.3,
    // 0.2) gives (0.8, 0.7). Points with x greater than y lie in triangle 0, the others in
    // triangle 1; none lies on the shared diagonal, where the index would be ambiguous.
    const Case cases[] = {
        {{0.3f, 0.2f}, {0.8f, 0.7f}, 0},
        {{-0.25f, 0.25f}, {0.25f, 0.75f}, 1},
        {{-0.4f, -0.1f}, {0.1f, 0.4f}, 1},
        {{0.3f, -0.45f}, {0.8f, 0.05f}, 0},
    };
    for (const Case& c : cases) {
        // The quad's centre is at (5, 0, 10), so adding the local offset gives the world point to
        // aim at.
        Vec3 target{5 + c.onQuad.x, c.onQuad.y, 10};
        RaycastHit hit;
        // The direction is the target itself and is not of unit length. The distance must still
        // come out in world units: for the first case length(5.3, 0.2, 10) is about 11.32, not 1.
        ASSERT_TRUE(Physics::raycast({{0, 0, 0}, target}, hit));
        EXPECT_EQ(hit.object()->name(), "Quad");
        EXPECT_EQ(hit.triangleIndex, c.triangle);
        EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 1e-4f);
        EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 1e-4f);
        EXPECT_NEAR(hit.point.z, 10, 1e-4f);
        EXPECT_NEAR(hit.normal.z, -1, 1e-4f) << "faces the ray";
        EXPECT_NEAR(hit.distance, length(target), 1e-3f);
    }
}

TEST_F(RaycastTest, ScaledAndTurnedMeshStillReportsTheRestShapeCoordinate) {
    GameObject* quad = obj("Quad");
    quad->transform().setLocalScale({4, 2, 1});
    quad->transform().setEulerAngles({0, 0, 90});  // local x now points along world y
    // Local (0.3, 0.2) scales to (1.2, 0.4) and turns to world (5 - 0.4, 1.2, 10).
    RaycastHit hit;
    // The ray meets the same local point as the first case of the test above, so triangle and
    // texture coordinate must be the same despite scale and turn.
    ASSERT_TRUE(Physics::raycast({{4.6f, 1.2f, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.object(), quad);
    EXPECT_EQ(hit.triangleIndex, 0);
    EXPECT_NEAR(hit.textureCoord.x, 0.8f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.7f, 1e-4f);
}

struct ShapeCase {
    const char* name;
    // Adds the collider to an object that is already placed, turned and scaled, and returns it for
    // the comparison with the hit.
    std::function<Collider*(GameObject*)> make;
    Vec3 position;
    Vec3 euler;
    Vec3 scale;
    Ray ray;
    float distance;  // negative: a miss
    // A zero vector means the normal is not checked, as on a box edge where two faces meet.
    Vec3 normal;
};

TEST_F(RaycastTest, EveryShapeKindIsHitWhereItsSurfaceIs) {
    // The size is captured by value because the returned function runs in the loop below, long
    // after this call has ended. The same holds for sphere and capsule.
    auto box = [](Vec3 size) {
        return [size](GameObject* o) -> Collider* { return addBox(o, size); };
    };
    auto sphere = [](float r) {
        return [r](GameObject* o) -> Collider* { return addSphere(o, r); };
    };
    auto capsule = [](float r, float h, int axis) {
        return [=](GameObject* o) -> Collider* {
            auto* c = o->addComponent<CapsuleCollider>();
            c->radius = r;
            // The height includes both round ends: height 3 puts the top at 1.5, so a ray from y
            // 10 travels 8.5.
            c->height = h;
            // The number picks the long axis: 0 is x, the lying capsule, and 1 is y, the upright
            // one.
            c->direction = axis;
            return c;
        };
    };
    const Vec3 down{0, -1, 0};
    // Each distance is the ray's start minus the surface. The box scaled by 4 in y has its top at
    // 2, giving 8; the box on its edge reaches up to the square root of 2, giving about 8.59. A
    // ray that starts inside a box is expected to miss it.
    const ShapeCase cases[] = {
        {"box", box({2, 2, 2}), {0, 0, 0}, {}, {1, 1, 1}, {{0, 10, 0}, down}, 9, {0, 1, 0}},
        {"scaled box", box({1, 1, 1}), {0, 0, 0}, {}, {1, 4, 1}, {{0, 10, 0}, down}, 8, {0, 1, 0}},
        {"box turned about y",
         box({2, 2, 2}),
         {0, 0, 0},
         {0, 45, 0},
         {1, 1, 1},
         {{0, 10, 0}, down},
         9,
         {0, 1, 0}},
        {"box on its edge",
         box({2, 2, 2}),
         {0, 0, 0},
         {0, 0, 45},
         {1, 1, 1},
         {{0, 10, 0}, down},
         10 - std::sqrt(2.0f),
         {}},
        {"box seen from inside",
         box({2, 2, 2}),
         {0, 10, 0},
         {},
         {1, 1, 1},
         {{0, 10, 0}, down},
         -1,
         {}},
        {"sphere", sphere(1), {0, 0, 0}, {}, {1, 1, 1}, {{0, 10, 0}, down}, 9, {0, 1, 0}},
        {"scaled sphere", sphere(1), {0, 0, 0}, {}, {1, 3, 2}, {{0, 10, 0}, down}, 7, {0, 1, 0}},
        {"sphere grazed", sphere(1), {0, 0, 0}, {}, {1, 1, 1}, {{1.01f, 10, 0}, down}, -1, {}},
        {"upright capsule end",
         capsule(0.5f, 3, 1),
         {0, 0, 0},
         {},
         {1, 1, 1},
         {{0, 10, 0}, down},
         8.5f,
         {0, 1, 0}},
        {"upright capsule side",
         capsule(0.5f, 3, 1),
         {0, 0, 0},
         {},
         {1, 1, 1},
         {{10, 0.9f, 0}, {-1, 0, 0}},
         9.5f,
         {1, 0, 0}},
        {"lying capsule",
         capsule(0.5f, 4, 0),
         {0, 0, 0},
         {},
         {1, 1, 1},
         {{1.4f, 10, 0}, down},
         9.5f,
         {0, 1, 0}},
        {"lying capsule past the end",
         capsule(0.5f, 4, 0),
         {0, 0, 0},
         {},
         {1, 1, 1},
         {{2.1f, 10, 0}, down},
         -1,
         {}},
    };
    for (const ShapeCase& c : cases) {
        // A new engine for each row keeps the shapes of earlier rows, which share the same place,
        // out of the ray's way.
        startEngine(fixtureDir("physics"));
        GameObject* o = makeObject(c.name, c.position);
        o->transform().setEulerAngles(c.euler);
        o->transform().setLocalScale(c.scale);
        Collider* collider = c.make(o);
        RaycastHit hit;
        bool found = Physics::raycast(c.ray, hit);
        EXPECT_EQ(found, c.distance >= 0) << c.name;
        RaycastHit own;
        // The world query and the collider's own query must agree on hit or miss, since this shape
        // is the only candidate.
        EXPECT_EQ(collider->raycast(c.ray, own, INFINITY), found) << c.name;
        // A wrong hit or miss has been reported above; the remaining checks need a real hit and an
        // expected distance.
        if (!found || c.distance < 0)
            continue;
        EXPECT_EQ(hit.collider, collider) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
        if (!(c.normal == Vec3{})) {
            // Two unit vectors have a dot product of 1 just when they point the same way.
            EXPECT_NEAR(dot(hit.normal, c.normal), 1.0f, 1e-3f) << c.name;
        }
        Vec3 expectedPoint = c.ray.origin + normalize(c.ray.direction) * c.distance;
        EXPECT_NEAR(distance(hit.point, expectedPoint), 0, 1e-3f) << c.name;
    }
}

TEST_F(RaycastTest, OneColliderRayIgnoresEverythingElse) {
    auto* wall = obj("Wall")->getComponent<Collider>();
    RaycastHit hit;
    // Layered and Zone stand in front of Wall on this ray but are not consulted.
    ASSERT_TRUE(wall->raycast(forward, hit, INFINITY));
    EXPECT_EQ(hit.collider, wall);
    EXPECT_NEAR(hit.distance, 10, 1e-4f);
    // Wall's face is at 10, so a limit of 9.5 ends short of it; the next ray points away from it.
    EXPECT_FALSE(wall->raycast(forward, hit, 9.5f));
    EXPECT_FALSE(wall->raycast({{0, 0, 0}, {0, 0, -1}}, hit, INFINITY));
}

TEST_F(RaycastTest, AMovedColliderIsHitAtItsNewPlaceWithoutWaitingForAStep) {
    GameObject* wall = obj("Wall");
    wall->transform().setPosition({0, 50, 10});
    Physics::queriesHitTriggers = false;
    // Layered is masked out and Zone is skipped as a trigger, so Wall is the one object that could
    // still be hit at its old place.
    EXPECT_EQ(firstHit(forward, INFINITY, ~(1 << 8)), "nothing");
    EXPECT_EQ(firstHit({{0, 50, 0}, {0, 0, 1}}), "Wall");
}

TEST_F(RaycastTest, RaycastAllListsEveryHitNearestFirst) {
    std::vector<RaycastHit> hits = Physics::raycastAll(forward);
    std::vector<std::string> names;
    for (const RaycastHit& h : hits)
        names.push_back(h.object()->name());
    // Comparing whole lists checks order and number together, and that Disabled and Asleep are
    // absent.
    EXPECT_EQ(names, (std::vector<std::string>{"Layered", "Zone", "Wall"}));
}

TEST_F(RaycastTest, AfterTheEngineStepsRaysStillHitStaticColliders) {
    frames(10);
    EXPECT_EQ(firstHit(forward), "Layered");
    sl::destroy(obj("Layered"));
    // A frame runs between the destroy and the query, so the ray is tested after the removal has
    // gone through the engine.
    frames(1);
    EXPECT_EQ(firstHit(forward), "Zone");
}

}  // namespace
}  // namespace sl::test
