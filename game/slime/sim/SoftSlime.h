// The simulated slime of the shape-and-decorate scenes: a soft mesh the
// child presses, pulls and pinches with any number of fingers, that slowly
// heals back into shape (slime::SoftBody, soft_body.h, has the physics).
//
// The buffers are what the scene's scripts fill (MeshSwitcher): per vertex
// a position, a normal, a first texture coordinate, a rest and a target
// position, an elasticity and a lock weight (1 = fully free, 0 = held in
// place), plus the triangles. upload() writes them into the object's own
// mesh and restarts the body from them; after that the body owns the shape
// and every frame writes its vertices and normals back into the mesh.
//
// Fingers: one that lands on the slime (the main camera's ray against the
// body's current triangles, so a shape, not the large catcher box, decides;
// a finger on the interface is not the slime's)
// grabs the surface around the touch and presses it in a little; moving
// pulls it, at the depth it landed; lifting lets it spring back. A lift
// within `tapSeconds` that barely moved is a tap: it pokes a dent that stays
// until it heals. The stretch sound plays while a finger pulls, its pitch
// rising with the pull. Regeneration over time (regenerateOverTime) heals
// dents and pulls towards the target shape; off, they stay until a reset.
#pragma once

#include <memory>
#include <vector>

#include "game/slime/sim/soft_body.h"
#include "platform/audio/audio_source.h"
#include "platform/script.h"
#include "platform/visual/mesh.h"

class SoftSlime : public sl::Script {
public:
    static void describe(sl::ClassBuilder<SoftSlime>& c);

    bool regenerateOverTime = true;
    float regenerationSpeed = 1.5f;  // per second, times the elasticity
    float pressDepth = 0.12f;        // how far a held finger presses in
    float tapSeconds = 0.25f;
    float tapPixels = 14;
    float pokeDepth = 0.18f, pokeRadius = 0.35f;
    float stiffness = 1;  // scales the body's shape spring
    sl::Ref<sl::AudioSource> stretchSound;

    // The buffers; resize() sizes them, upload() hands them to the mesh.
    std::vector<sl::Vec3> positions;
    std::vector<sl::Vec3> normals;
    std::vector<sl::Vec4> uv0;
    std::vector<sl::Vec3> restPositions;
    std::vector<sl::Vec3> targetPositions;
    std::vector<float> elasticity;
    std::vector<float> lockWeight;
    std::vector<int> triangles;

    void Awake() override;
    void Update() override;
    // The regeneration switch of the extra buttons' row.
    void toggleRegeneration() { regenerateOverTime = !regenerateOverTime; }

    int vertexCount() const { return static_cast<int>(positions.size()); }
    // New vertices get zero positions, normal -z, elasticity and lock 1.
    void resize(int vertexCount, int triangleCount);
    // Writes the buffers into the object's own mesh and restarts the body.
    void upload();
    // Rebuilds the ray-query tree of the object's mesh collider, if any.
    void rebuild();
    // Back to the object's full original mesh; without force, only when the
    // buffers do not hold it already.
    void rebuildFullMesh(bool force);
    bool holdsFullMesh() const { return holdsFullMesh_; }

    // Goes up each time upload() starts the body from new buffers.
    int shapeVersion() const { return shapeVersion_; }
    slime::SoftBody& body() { return body_; }
    const slime::SoftBody& body() const { return body_; }
    // The object-space point where the main camera's ray through `screen`
    // meets the body's surface first; false on a miss.
    bool surfacePointUnder(sl::Vec2 screen, sl::Vec3& point, float& cameraDepth) const;
    // How far the furthest finger pulls now (object units).
    float strongestPull() const;

private:
    struct Touching {
        int id = 0;
        float depth = 0;  // along the camera's forward axis
        float heldSeconds = 0;
        float travelledPixels = 0;
        sl::Vec3 landedAt;
    };

    void fillFrom(const sl::Mesh& mesh);
    void followFingers();
    void playStretch();
    sl::Vec3 fingerPoint(sl::Vec2 screen, float depth) const;
    void writeFrame();

    slime::SoftBody body_;
    std::vector<Touching> touching_;
    std::shared_ptr<sl::Mesh> original_;
    bool holdsFullMesh_ = false;
    bool wroteSettled_ = false;
    int shapeVersion_ = 0;  // the mesh has the settled shape already
};
