// Triangle strips of a fixed triangle list, built once so that the squish
// deformer's normals pass can walk the mesh with one new vertex per
// triangle instead of three.
//
// A strip w0, w1, ..., w(m-1) covers the m - 2 triangles k = 0 .. m-3:
// (w(k), w(k+1), w(k+2)) for even k and (w(k+1), w(k), w(k+2)) for odd k.
// Each of those is a rotation of one input triangle, so it keeps that
// triangle's winding and its face normal. Every input triangle lies in
// exactly one strip; a triangle with no free neighbour is a strip of three.
//
// The builder is greedy: it starts a strip at the first unused triangle, in
// the rotation that grows the longest strip, and walks across shared edges
// (the next triangle must hold the shared edge in the opposite direction,
// which is what a consistently wound mesh gives). Meshes that are not
// manifold or not consistently wound still work, in shorter strips.
#pragma once

#include <cstddef>
#include <vector>

namespace slime {

struct TriangleStrips {
    // All strips, one after another.
    std::vector<int> vertices;
    // Strip s is vertices[starts[s]] .. vertices[starts[s + 1] - 1].
    std::vector<std::size_t> starts{0};

    std::size_t stripCount() const { return starts.size() - 1; }
};

// Strips of the triangles (three vertex indices each, all valid).
TriangleStrips buildTriangleStrips(const std::vector<int>& triangles);

}  // namespace slime
