// Box colliders without a size fit what their object draws: a mesh, a
// skinned mesh or a sprite; a box on an object that draws nothing is one
// unit, and a box given a size keeps it.
#include <gtest/gtest.h>

#include "platform/visual/renderers.h"
#include "platform/visual/sprite_renderer.h"
#include "tests/physics/physics_test_support.h"

namespace sl::test {
namespace {

class ColliderFittingTest : public PhysicsTest {};

TEST_F(ColliderFittingTest, ABoxAddedWithoutASizeFitsTheObjectsDrawnBounds) {
    auto offsetBox = makePrimitive({"box", {1, 2, 3}});
    for (Vec3& v : offsetBox->vertices)
        v += Vec3{0, 1, 0};  // standing on its base
    auto sprite = std::make_shared<Sprite>();
    sprite->width = 64;
    sprite->height = 32;
    sprite->pivot = {0, 0};  // the bottom-left corner
    struct Case {
        const char* name;
        void (*draw)(GameObject&, const std::shared_ptr<Mesh>&, const std::shared_ptr<Sprite>&);
        Vec3 givenSize;
        Vec3 size, center;
    } cases[] = {
        {"a mesh filter",
         [](GameObject& o, const std::shared_ptr<Mesh>& m, const std::shared_ptr<Sprite>&) {
             o.addComponent<MeshFilter>()->sharedMesh = m;
         },
         {}, {1, 2, 3}, {0, 1, 0}},
        {"a skinned mesh",
         [](GameObject& o, const std::shared_ptr<Mesh>& m, const std::shared_ptr<Sprite>&) {
             o.addComponent<SkinnedMeshRenderer>()->sharedMesh = m;
         },
         {}, {1, 2, 3}, {0, 1, 0}},
        {"a sprite, from its pivot",
         [](GameObject& o, const std::shared_ptr<Mesh>&, const std::shared_ptr<Sprite>& s) {
             o.addComponent<SpriteRenderer>()->sprite = s;
         },
         {}, {0.64f, 0.32f, 0.2f}, {0.32f, 0.16f, 0}},
        {"nothing drawn", [](GameObject&, const std::shared_ptr<Mesh>&,
                             const std::shared_ptr<Sprite>&) {},
         {}, {1, 1, 1}, {0, 0, 0}},
        {"a size given",
         [](GameObject& o, const std::shared_ptr<Mesh>& m, const std::shared_ptr<Sprite>&) {
             o.addComponent<MeshFilter>()->sharedMesh = m;
         },
         {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = makeObject(c.name, {0, 0, 0});
        c.draw(*o, offsetBox, sprite);
        BoxCollider* box;
        if (c.givenSize == Vec3{}) {
            box = o->addComponent<BoxCollider>();
        } else {
            // As the scene data does: fields are set before Awake.
            o->setActive(false);
            box = o->addComponent<BoxCollider>();
            box->size = c.givenSize;
            o->setActive(true);
        }
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(box->size[a], c.size[a], 1e-5f) << "axis " << a;
            EXPECT_NEAR(box->center[a], c.center[a], 1e-5f) << "axis " << a;
        }
    }
}

}  // namespace
}  // namespace sl::test
