// A small squish stage made in code for the slime tests: a main camera at
// (0, 0, -10) looking along +z, and helpers for a tiny slime with a mesh,
// a mesh collider and a deformer body, sound objects, and pointer input.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/camera/camera.h"
#include "platform/camera/screen.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/visual/renderers.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {

// A flat square of side × side vertices facing the camera (normal -z),
// `extent` units across, centred on the origin.
inline std::shared_ptr<Mesh> squareMesh(int side, float extent) {
    auto mesh = std::make_shared<Mesh>();
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            mesh->vertices.push_back(
                {extent * (x / float(side - 1) - 0.5f), extent * (y / float(side - 1) - 0.5f), 0});
        }
    }
    for (int y = 0; y + 1 < side; ++y) {
        for (int x = 0; x + 1 < side; ++x) {
            int i = y * side + x;
            mesh->triangles.insert(mesh->triangles.end(),
                                   {i, i + side, i + 1, i + 1, i + side, i + side + 1});
        }
    }
    mesh->recalculateNormals();
    return mesh;
}

class SlimeStageTest : public EngineTest {
protected:
    void SetUp() override {
        startEngine(fixtureDir("slime"), frameStep());
        loadScene("Empty");
        Screen::setSize(720, 1280);
        Input::setMouseFromTouch(false);
        cameraObject = createObject("Main Camera");
        cameraObject->setTag("MainCamera");
        cameraObject->transform().setPosition({0, 0, -10});
        camera = cameraObject->addComponent<Camera>();
    }

    // The fixed frame step the stage runs at; a fixture may choose another.
    virtual float frameStep() const { return 1.0f / 60.0f; }

    InputDevice& device() { return inputSystem(*engine).device(); }
    Vec2 screenOf(Vec3 world) const {
        Vec3 s = camera->worldToScreenPoint(world);
        return {s.x, s.y};
    }

    // A slime at the origin: a 5 × 5 square two units across, with a mesh
    // collider at its rest shape and the body T.
    template <class Body>
    Body* makeSlime(const std::string& name = "slime") {
        GameObject* o = createObject(name);
        auto* filter = o->addComponent<MeshFilter>();
        filter->sharedMesh = squareMesh(5, 2.0f);
        o->addComponent<MeshRenderer>();
        auto* collider = o->addComponent<MeshCollider>();
        collider->setMesh(filter->sharedMesh->vertices, filter->sharedMesh->triangles);
        return o->addComponent<Body>();
    }

    // An object with a looping sound source (not playing on its own).
    AudioSource* makeSoundObject(const std::string& name) {
        GameObject* o = createObject(name);
        auto* source = o->addComponent<AudioSource>();
        source->setPlayOnAwake(false);
        source->setLoop(true);
        ToneRecipe tone;
        tone.length = 0.5f;
        source->setClip(synthesizeClip(name, tone));
        return source;
    }

    void holdMouseAt(Vec3 world) {
        device().mouseMove(screenOf(world));
        device().mouseDown(0);
    }

    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
};

}  // namespace sl::test
