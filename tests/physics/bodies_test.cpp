// Rigid bodies: falling to rest in a bowl mesh, kinematic and parented
// bodies, bodies added and removed at run time, forces and sleep.
#include <gtest/gtest.h>

#include "tests/physics/bowl_mesh.h"
#include "tests/physics/physics_test_support.h"

namespace sl::test {
namespace {

// Each test builds its objects in code, lets the engine run for some frames or seconds, then
// checks positions, velocities or logged contacts. makeBowl supplies a mesh collider with no body,
// so it stays fixed, while makePiece supplies a sphere that has a body and falls unless its
// gravity is switched off. The base fixture starts an engine before each test. Tests that check
// exact speeds or distances start another with a 0.02 s step, so that one frame is one physics
// step.
class PhysicsBodyTest : public PhysicsTest {
protected:
    GameObject* makeBowl(Vec3 position) {
        GameObject* bowl = makeObject("Bowl", position);
        // The test:: prefix is needed because this method's own name hides the free function. The
        // mesh is centred on its sphere, so the rim lies at position.y and the lowest vertex 2
        // below it.
        MeshData mesh = test::makeBowl(2.0f, 8, 16);
        bowl->addComponent<MeshCollider>()->setMesh(mesh.vertices, mesh.triangles, mesh.uvs);
        return bowl;
    }
    GameObject* makePiece(const std::string& name, Vec3 position, float radius = 0.3f) {
        GameObject* piece = makeObject(name, position);
        addSphere(piece, radius);
        piece->addComponent<Rigidbody>();
        return piece;
    }
};

TEST_F(PhysicsBodyTest, APieceDroppedIntoABowlComesToRestInside) {
    GameObject* bowl = makeBowl({1, 0, 0});
    // A small cube dropped off-centre slides down the side and settles.
    GameObject* piece = makeObject("Piece", {1.8f, 3, 0.3f});
    addBox(piece, {0.4f, 0.4f, 0.4f});
    piece->addComponent<Rigidbody>();
    auto* log = piece->addComponent<ContactRecorder>();
    engine->runSeconds(8);
    Vec3 p = piece->transform().position();
    Vec3 centre = bowl->transform().position();
    // A cube lying on the wall has its centre about half an edge inside the sphere: 2.0 - 0.2 =
    // 1.8, plus 0.05 of slack.
    EXPECT_LT(distance(p, centre), 2.0f - 0.2f + 0.05f) << "inside the bowl's sphere";
    EXPECT_LT(p.y, centre.y - 1.5f) << "near the bottom";
    EXPECT_LT(std::hypot(p.x - centre.x, p.z - centre.z), 0.8f) << "on the lower part";
    EXPECT_LT(length(piece->getComponent<Rigidbody>()->velocity()), 0.05f);
    // Must stop the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(log->events.empty());
    // The recorder logs no collision stays, so an Enter at the end means that no Exit followed it.
    // Earlier bounces may have added Enter and Exit pairs.
    EXPECT_EQ(log->events.back(), "CollisionEnter:Bowl") << "still touching the bowl";
}

TEST_F(PhysicsBodyTest, ManyPiecesSettleInTheBowlWithoutEscaping) {
    makeBowl({0, 0, 0});
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 12; ++i) {
        // Steps of 0.52 rad, about 30 degrees, spread twelve pieces around nearly a full circle.
        // Their heights differ by 0.7, more than the 0.5 diameter, so none overlap at the start.
        float a = static_cast<float>(i) * 0.52f;
        pieces.push_back(makePiece(
            "Piece" + std::to_string(i),
            {std::cos(a) * 0.8f, 1 + 0.7f * static_cast<float>(i), std::sin(a) * 0.8f}, 0.25f));
    }
    engine->runSeconds(10);
    for (GameObject* p : pieces) {
        Vec3 pos = p->transform().position();
        EXPECT_LT(length(pos), 2.0f - 0.25f + 0.05f) << p->name();
        EXPECT_LT(pos.y, 0.0f) << p->name();
    }
}

TEST_F(PhysicsBodyTest, KinematicBodiesFollowTheirTransformsAndPushDynamicOnes) {
    GameObject* paddle = makeObject("Paddle", {-3, 0.5f, 0});
    addBox(paddle, {0.5f, 1, 2});
    paddle->addComponent<Rigidbody>()->isKinematic = true;
    GameObject* floor = makeObject("Floor", {0, -0.5f, 0});
    addBox(floor, {20, 1, 20});
    GameObject* piece = makePiece("Piece", {0, 0.3f, 0});
    frames(30);
    EXPECT_NEAR(paddle->transform().position().y, 0.5f, 1e-5f) << "no gravity on kinematic";
    // Sixty steps of 0.05 carry the paddle 3 units, from x = -3 to 0. Small steps bring its face
    // up against the piece instead of jumping past it.
    for (int i = 0; i < 60; ++i) {
        paddle->transform().translate({0.05f, 0, 0});
        frames(1);
    }
    EXPECT_NEAR(paddle->transform().position().x, 0, 1e-4f);
    // The paddle's front face ends at x = 0.25 and the piece's radius is 0.3, so a piece touching
    // it head-on has its centre near 0.55.
    EXPECT_GT(piece->transform().position().x, 0.4f) << "pushed ahead of the paddle";
}

TEST_F(PhysicsBodyTest, ABodyUnderAMovingParentMovesWithIt) {
    GameObject* tray = makeObject("Tray", {0, 0, 0});
    GameObject* piece = makePiece("Piece", {0, 5, 0});
    piece->getComponent<Rigidbody>()->useGravity = false;
    piece->transform().setParent(&tray->transform());
    frames(5);
    // Only the parent is moved. The piece keeps its local offset of (0, 5, 0), so its world
    // position should become (10, 5, 0).
    tray->transform().setPosition({10, 0, 0});
    frames(5);
    EXPECT_NEAR(piece->transform().position().x, 10, 1e-4f);
    EXPECT_NEAR(piece->transform().position().y, 5, 1e-4f);
    RaycastHit hit;
    // The ray checks that the collision shape moved as well, not just the transform.
    ASSERT_TRUE(Physics::raycast({{10, 20, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.object(), piece);
    EXPECT_EQ(hit.rigidbody(), piece->getComponent<Rigidbody>());
}

TEST_F(PhysicsBodyTest, ABodyAddedAtRunTimeTakesOverTheStaticColliderAndFalls) {
    GameObject* crate = makeObject("Crate", {0, 10, 0});
    addBox(crate, {1, 1, 1});
    frames(10);
    EXPECT_EQ(crate->transform().position().y, 10) << "a collider alone is static";
    EXPECT_EQ(crate->getComponent<Collider>()->attachedRigidbody(), nullptr);
    auto* body = crate->addComponent<Rigidbody>();
    engine->runSeconds(0.5);
    // With gravity at 9.81, half a second of free fall covers about 1.2, so a limit of 1.0 leaves
    // some slack.
    EXPECT_LT(crate->transform().position().y, 9.0f);
    EXPECT_EQ(crate->getComponent<Collider>()->attachedRigidbody(), body);

    sl::destroy(body);
    // The reference height is read two frames after the removal, so the check doesn't rely on it
    // taking effect at once.
    frames(2);
    float y = crate->transform().position().y;
    frames(20);
    EXPECT_EQ(crate->transform().position().y, y) << "without its body it stays put";
    RaycastHit hit;
    // Removing the body must leave the collider in place for queries.
    EXPECT_TRUE(Physics::raycast({{0, 20, 0}, {0, -1, 0}}, hit));
}

TEST_F(PhysicsBodyTest, ForcesImpulsesAndVelocityFollowMassAndMode) {
    struct Case {
        ForceMode mode;
        Vec3 amount;
        float expectedVx;  // after one step
    };
    const Case cases[] = {
        {ForceMode::Impulse, {1, 0, 0}, 0.5f},         // 1 / mass 2
        {ForceMode::VelocityChange, {1, 0, 0}, 1.0f},  // ignores mass
        {ForceMode::Force, {10, 0, 0}, 0.1f},          // 10 / 2 * 0.02
        {ForceMode::Acceleration, {10, 0, 0}, 0.2f},   // 10 * 0.02
    };
    for (const Case& c : cases) {
        // A new engine for each case keeps the pieces, which all start at the origin, from meeting
        // one another. The expected speeds rest on the 0.02 s step.
        startEngine(fixtureDir("physics"), 0.02f);
        GameObject* piece = makePiece("Piece", {0, 0, 0});
        auto* body = piece->getComponent<Rigidbody>();
        body->mass = 2;
        body->useGravity = false;
        frames(1);
        body->addForce(c.amount, c.mode);
        frames(1);
        EXPECT_NEAR(body->velocity().x, c.expectedVx, 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST_F(PhysicsBodyTest, SetVelocityMovesABodyWithoutGravityInAStraightLine) {
    startEngine(fixtureDir("physics"), 0.02f);
    GameObject* piece = makePiece("Piece", {0, 0, 0});
    auto* body = piece->getComponent<Rigidbody>();
    body->useGravity = false;
    body->setVelocity({0, 0, 2});
    // 50 frames of 0.02 s make one second, so a speed of 2 covers 2 units. Any drag would show as
    // a shortfall.
    frames(50);
    EXPECT_NEAR(piece->transform().position().z, 2, 1e-3f);
    EXPECT_NEAR(piece->transform().position().y, 0, 1e-5f);
}

TEST_F(PhysicsBodyTest, SleepingBodiesStayUntilWokenUp) {
    GameObject* piece = makePiece("Piece", {0, 5, 0});
    frames(2);
    auto* body = piece->getComponent<Rigidbody>();
    // The body is put to sleep in mid-air while falling, so the unchanged height below comes from
    // sleep and not from a support.
    body->sleep();
    EXPECT_TRUE(body->isSleeping());
    float y = piece->transform().position().y;
    frames(30);
    EXPECT_EQ(piece->transform().position().y, y);
    body->wakeUp();
    EXPECT_FALSE(body->isSleeping());
    frames(30);
    EXPECT_LT(piece->transform().position().y, y - 0.5f);
}

TEST_F(PhysicsBodyTest, ChangingAColliderFieldAtRunTimeReshapesIt) {
    GameObject* floor = makeObject("Floor", {0, -0.5f, 0});
    auto* box = addBox(floor, {1, 1, 1});
    GameObject* piece = makePiece("Piece", {3, 1, 0});
    frames(5);
    // The first box ended at x = 0.5, well short of the piece at x = 3. The new one reaches x = 5,
    // and its top stays at y = 0, so the piece should rest at its radius, 0.3.
    box->size = {10, 1, 10};  // now reaches under the piece
    engine->runSeconds(2);
    EXPECT_NEAR(piece->transform().position().y, 0.3f, 0.05f);
}

}  // namespace
}  // namespace sl::test
