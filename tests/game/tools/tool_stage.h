// A tiny stage for the tool tests, made in code on the slime tests' stage
// (a main camera at (0, 0, -10) looking along +z): boxes with names and
// tags, sound objects, a controller object whose calls by name are
// recorded, and a mouse finger aimed at world points.
#pragma once

#include <string>
#include <vector>

#include "platform/physics/rigidbody.h"
#include "tests/game/slime/slime_test_support.h"

namespace sl::test {

// Answers the operations the tools call on a controller by name, and
// records each call as "name" or "name:arg".
class CallRecorder : public Script {
public:
    static void describe(ClassBuilder<CallRecorder>& c) {
        SL_BIND(c, enable_lipstick_btn);
        SL_BIND(c, move_came2);
        SL_BIND(c, click_item);
        SL_BIND(c, change_color);
    }
    void enable_lipstick_btn() { calls.push_back("enable_lipstick_btn"); }
    void move_came2() { calls.push_back("move_came2"); }
    void click_item(std::string item) { calls.push_back("click_item:" + item); }
    void change_color() { calls.push_back("change_color"); }
    std::vector<std::string> calls;
};

class ToolStageTest : public SlimeStageTest {
protected:
    // A box of `size` at world `position`, with a collider.
    GameObject* box(const std::string& name, Vec3 position, Vec3 size = {1, 1, 1},
                    const std::string& tag = "Untagged") {
        GameObject* o = createObject(name);
        o->setTag(tag);
        o->transform().setPosition(position);
        o->addComponent<BoxCollider>()->size = size;
        return o;
    }
    // A small piece with a kinematic body, as the scenes place them.
    GameObject* piece(const std::string& name, Vec3 position, const std::string& tag) {
        GameObject* o = box(name, position, {0.2f, 0.2f, 0.2f}, tag);
        auto* body = o->addComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        return o;
    }
    GameObject* empty(const std::string& name, Vec3 position = {}) {
        GameObject* o = createObject(name);
        o->transform().setPosition(position);
        return o;
    }

    // An object with a skinned mesh of `shapes` (empty) blend shapes.
    SkinnedMeshRenderer* skinned(const std::string& name, int shapes, Vec3 position = {}) {
        GameObject* o = empty(name, position);
        auto* skin = o->addComponent<SkinnedMeshRenderer>();
        skin->sharedMesh = squareMesh(2, 1.0f);
        skin->sharedMesh->blendShapes.resize(shapes);
        for (BlendShape& shape : skin->sharedMesh->blendShapes)
            shape.deltas.resize(skin->sharedMesh->vertices.size());
        return skin;
    }

    void pressAt(Vec3 world) {
        device().mouseMove(screenOf(world));
        device().mouseDown(0);
        frames(1);
    }
    void moveTo(Vec3 world) {
        device().mouseMove(screenOf(world));
        frames(1);
    }
    void moveToScreen(Vec2 screen) {
        device().mouseMove(screen);
        frames(1);
    }
    void release() {
        device().mouseUp(0);
        frames(1);
    }
    bool warned(const std::string& text) const {
        for (const auto& entry : log::entries()) {
            if (entry.text.find(text) != std::string::npos)
                return true;
        }
        return false;
    }
};

}  // namespace sl::test
