// When, in the squish deformer's frame, each triangle strip and each
// vertex normal can be done, worked out once per mesh.
//
// The frame walks the vertices in blocks. After a block's positions are
// final, every strip whose vertices are all final adds its face normals,
// and every vertex whose strips have all run gets its normal. The packed
// positions and the normal sums are therefore only needed for a window of
// vertices that slides along the mesh, and they live in ring buffers of
// ringSize entries (vertex v in entry v mod ringSize), small enough to
// stay in cache even when the vertex arrays do not. For a mesh whose
// triangles join far-apart vertices the window, and the ring, grow up to
// the whole mesh; the order of the work stays correct for any mesh.
//
// Strips run in the order of their highest vertex (triangle_strips.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace slime {

struct NormalsPlan {
    // The strips' vertices as byte offsets of their ring entries (16 bytes
    // an entry), strip after strip.
    std::vector<std::uint32_t> offsets;
    // Strip s is offsets[starts[s]] .. offsets[starts[s + 1] - 1].
    std::vector<std::size_t> starts{0};
    // For each vertex block: how many strips can have run once its
    // positions are final, and below which vertex every normal is complete
    // after them. The last block's entries are all strips and all vertices.
    std::vector<std::size_t> stripsReady;
    std::vector<std::size_t> normalsReady;
    // A power of two.
    std::size_t ringSize = 1;

    std::size_t stripCount() const { return starts.size() - 1; }
};

// The plan for triangles (three valid vertex indices each) over vertexCount
// vertices walked in blocks of blockSize (a power of two). Throws
// std::length_error for a ring too large for 32-bit offsets (over 2^28
// entries).
NormalsPlan planNormals(const std::vector<int>& triangles, std::size_t vertexCount,
                        std::size_t blockSize);

}  // namespace slime
