// A plain reading of the squish deformer, kept only as the yardstick of the
// benchmark and of the test that checks the fast kernel against it: one
// vertex at a time, arrays of 3D vectors, the arithmetic in the order the
// algorithm is told. Not used by the game.
#pragma once

#include <vector>

#include "game/slime/deformer_kernel.h"
#include "platform/core/math.h"

namespace slime::reference {

class PlainDeformer {
public:
    PlainDeformer(const std::vector<sl::Vec3>& rest, const std::vector<int>& triangles)
        : originalVertices(rest),
          displacedVertices(rest),
          vertexVelocities(rest.size(), sl::Vec3{}),
          meshVertices(rest.size()),
          meshNormals(rest.size()),
          triangles_(triangles) {}

    // The frame step: every vertex, then the mesh and its normals.
    void frameStep(float dt, float scale, const SpringSettings& spring) {
        uniformScale = scale;
        for (size_t i = 0; i < displacedVertices.size(); ++i)
            updateVertex(i, dt, spring);
        meshVertices = displacedVertices;
        recalculateNormals();
    }

    void addDeformingForce(sl::Vec3 localPoint, const PushSettings& push, float dt) {
        for (size_t i = 0; i < displacedVertices.size(); ++i) {
            addForceToVertex(i, localPoint, push, dt);
        }
    }

    std::vector<sl::Vec3> originalVertices;
    std::vector<sl::Vec3> displacedVertices;
    std::vector<sl::Vec3> vertexVelocities;
    std::vector<sl::Vec3> meshVertices;
    std::vector<sl::Vec3> meshNormals;
    float uniformScale = 1;

private:
    void updateVertex(size_t i, float dt, const SpringSettings& spring) {
        sl::Vec3 velocity = vertexVelocities[i];
        sl::Vec3 displacement = (displacedVertices[i] - originalVertices[i]) * uniformScale;
        velocity = velocity - displacement * spring.springForce * dt;
        velocity = velocity * (spring.retention - spring.damping * dt);
        vertexVelocities[i] = velocity;
        displacedVertices[i] = displacedVertices[i] + velocity * (dt / uniformScale);
    }

    void addForceToVertex(size_t i, sl::Vec3 point, const PushSettings& push, float dt) {
        sl::Vec3 pointToVertex = (displacedVertices[i] - point) * uniformScale;
        float attenuatedForce = push.force / (1.0f + sl::dot(pointToVertex, pointToVertex));
        attenuatedForce = attenuatedForce * push.reducer;
        float magnitude = sl::length(pointToVertex);
        sl::Vec3 direction{};
        if (magnitude > kPushDirectionThreshold)
            direction = pointToVertex / magnitude;
        vertexVelocities[i] = vertexVelocities[i] + direction * attenuatedForce * dt;
    }

    void recalculateNormals() {
        std::vector<sl::Vec3>& n = meshNormals;
        for (sl::Vec3& v : n)
            v = sl::Vec3{};
        for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
            int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
            sl::Vec3 face =
                sl::cross(meshVertices[b] - meshVertices[a], meshVertices[c] - meshVertices[a]);
            n[a] = n[a] + face;
            n[b] = n[b] + face;
            n[c] = n[c] + face;
        }
        for (sl::Vec3& v : n)
            v = sl::normalize(v);
    }

    std::vector<int> triangles_;
};

// A flat square grid of side × side vertices in the xy plane, one unit
// across, with two triangles per cell: the test and benchmark mesh.
inline void makeGrid(int side, std::vector<sl::Vec3>& vertices, std::vector<int>& triangles) {
    vertices.clear();
    triangles.clear();
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            vertices.push_back({x / float(side - 1) - 0.5f, y / float(side - 1) - 0.5f,
                                0.05f * float((x * 7 + y * 3) % 5)});
        }
    }
    for (int y = 0; y + 1 < side; ++y) {
        for (int x = 0; x + 1 < side; ++x) {
            int i = y * side + x;
            triangles.insert(triangles.end(), {i, i + side, i + 1, i + 1, i + side, i + side + 1});
        }
    }
}

}  // namespace slime::reference
