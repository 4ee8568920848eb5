// The bowl and tube primitives as static mesh colliders named in scene
// data (the Shells fixture): pieces dropped into them come to rest inside.
#include <gtest/gtest.h>

#include "tests/physics/physics_test_support.h"

namespace sl::test {
namespace {

// Drops small cubes into each shell of the fixture scene and, after six seconds, checks that they
// lie still between floor, wall and rim. Every case starts a fresh engine and reloads the scene.
// Positions are taken relative to the shell's object, so the limits in the table are local heights
// and radii.
class OpenShellColliderTest : public PhysicsTest {};

TEST_F(OpenShellColliderTest, PiecesDroppedIntoTheDishAndTheTubeSettleInside) {
    struct Case {
        const char* object;
        // Each is an outer measure less the wall thickness: the Dish has an inner radius of 1.2 -
        // 0.12 = 1.08 and a floor at -0.4 + 0.12 = -0.28.
        float innerRadius, floorY, rimY;  // of the fixture meshes
        int pieces;
        float pieceSize;
    } cases[] = {
        {"Dish", 1.2f - 0.12f, -0.4f + 0.12f, 0.4f, 10, 0.2f},
        {"Tube", 0.25f - 0.05f, -0.7f + 0.05f, 0.7f, 3, 0.12f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        startEngine(fixtureDir("physics"));
        loadScene("Shells");
        const Vec3 base = obj(c.object)->transform().position();
        // A collider without triangles is caught here, before it shows up as pieces falling
        // through.
        ASSERT_GT(obj(c.object)->getComponent<MeshCollider>()->triangleCount(), 0);
        std::vector<GameObject*> pieces;
        for (int i = 0; i < c.pieces; ++i) {
            const float a = 2.4f * static_cast<float>(i);
            // Cycles through 0, a quarter and half of the inner radius; for the Dish that is 0,
            // 0.27 and 0.54. The pieces also start 0.3 apart in height, more than a cube's edge,
            // so they don't overlap.
            const float r = c.innerRadius * 0.5f * static_cast<float>(i % 3) / 2;
            GameObject* piece = makeObject("Piece" + std::to_string(i),
                                           base + Vec3{r * std::cos(a), c.rimY + 0.3f + 0.3f * i, r * std::sin(a)});
            addBox(piece, {c.pieceSize, c.pieceSize, c.pieceSize});
            piece->addComponent<Rigidbody>();
            pieces.push_back(piece);
        }
        engine->runSeconds(6);
        for (GameObject* p : pieces) {
            SCOPED_TRACE(p->name());
            const Vec3 at = p->transform().position() - base;
            EXPECT_LT(std::hypot(at.x, at.z), c.innerRadius) << "within the wall";
            EXPECT_GT(at.y, c.floorY) << "above the floor";
            EXPECT_LT(at.y, c.rimY) << "below the rim";
            EXPECT_LT(length(p->getComponent<Rigidbody>()->velocity()), 0.05f) << "at rest";
        }
    }
}

}  // namespace
}  // namespace sl::test
