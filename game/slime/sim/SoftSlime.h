// The simulated slime of the shape-and-decorate scene: a soft mesh with,
// per vertex, a position, a normal, a first texture coordinate, a rest and
// a target position, an elasticity and a lock weight, plus its triangles.
//
// It is deliberately small. What the scene's scripts ask of it is here:
// resize the buffers, fill them, upload them into the object's own mesh,
// rebuild the mesh collider's tree, go back to the full original mesh, and
// switch regeneration over time on or off. Regeneration pulls every vertex
// towards its target position at a rate set by its elasticity, held back by
// its lock weight (1 = fully free, 0 = locked in place).
#pragma once

#include <memory>
#include <vector>

#include "platform/script.h"
#include "platform/visual/mesh.h"

class SoftSlime : public sl::Script {
public:
    static void describe(sl::ClassBuilder<SoftSlime>& c);

    bool regenerateOverTime = true;
    float regenerationSpeed = 2;  // per second, times the elasticity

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

    int vertexCount() const { return static_cast<int>(positions.size()); }
    // New vertices get zero positions, normal -z, elasticity and lock 1.
    void resize(int vertexCount, int triangleCount);
    // Writes the buffers into the object's own mesh.
    void upload();
    // Rebuilds the ray-query tree of the object's mesh collider, if any.
    void rebuild();
    // Back to the object's full original mesh; without force, only when the
    // buffers do not hold it already.
    void rebuildFullMesh(bool force);
    bool holdsFullMesh() const { return holdsFullMesh_; }

private:
    void fillFrom(const sl::Mesh& mesh);
    std::shared_ptr<sl::Mesh> original_;
    bool holdsFullMesh_ = false;
};
