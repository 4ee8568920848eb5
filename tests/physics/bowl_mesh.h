// A bowl-shaped triangle mesh (the lower half of a sphere, open at the top)
// for physics tests and benchmarks.
#pragma once

#include <cmath>
#include <vector>

#include "platform/core/math.h"

namespace sl::test {

struct MeshData {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    std::vector<Vec2> uvs;
};

// rings x segments quads from the bottom pole up to the rim at y = 0;
// 2 * rings * segments triangles.
inline MeshData makeBowl(float radius, int rings, int segments) {
    MeshData m;
    for (int r = 0; r <= rings; ++r) {
        float polar = kPi * 0.5f * static_cast<float>(r) / rings;  // 0 at the bottom
        for (int s = 0; s <= segments; ++s) {
            float around = 2 * kPi * static_cast<float>(s) / segments;
            m.vertices.push_back({radius * std::sin(polar) * std::cos(around),
                                  -radius * std::cos(polar),
                                  radius * std::sin(polar) * std::sin(around)});
            m.uvs.push_back({static_cast<float>(s) / segments, static_cast<float>(r) / rings});
        }
    }
    int row = segments + 1;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            int a = r * row + s, b = a + 1, c = a + row, d = c + 1;
            m.triangles.insert(m.triangles.end(), {a, c, b, b, c, d});
        }
    }
    return m;
}

}  // namespace sl::test
