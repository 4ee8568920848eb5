#include "game/slime/deformer_normals_plan.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "game/slime/triangle_strips.h"

namespace slime {
namespace {

std::size_t nextPowerOfTwo(std::size_t n) {
    std::size_t p = 1;
    while (p < n)
        p *= 2;
    return p;
}

}  // namespace

NormalsPlan planNormals(const std::vector<int>& triangles, std::size_t vertexCount,
                        std::size_t blockSize) {
    const TriangleStrips strips = buildTriangleStrips(triangles);
    const std::size_t stripCount = strips.stripCount();
    std::vector<std::size_t> lowest(stripCount), highest(stripCount);
    for (std::size_t s = 0; s < stripCount; ++s) {
        auto first = strips.vertices.begin() + static_cast<long>(strips.starts[s]);
        auto last = strips.vertices.begin() + static_cast<long>(strips.starts[s + 1]);
        auto [low, high] = std::minmax_element(first, last);
        lowest[s] = static_cast<std::size_t>(*low);
        highest[s] = static_cast<std::size_t>(*high);
    }
    std::vector<std::size_t> order(stripCount);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return highest[a] < highest[b]; });

    // The strips in their new order (vertex indices for now), the last strip
    // of each vertex, and the lowest vertex of all strips from each on.
    NormalsPlan plan;
    std::vector<int> vertices;
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> lastStrip(vertexCount, kNone);
    std::vector<std::size_t> lowestFrom(stripCount + 1, kNone);
    for (std::size_t p = 0; p < stripCount; ++p) {
        const std::size_t s = order[p];
        for (std::size_t i = strips.starts[s]; i < strips.starts[s + 1]; ++i) {
            vertices.push_back(strips.vertices[i]);
            lastStrip[static_cast<std::size_t>(strips.vertices[i])] = p;
        }
        plan.starts.push_back(vertices.size());
    }
    for (std::size_t p = stripCount; p-- > 0;)
        lowestFrom[p] = std::min(lowestFrom[p + 1], lowest[order[p]]);

    // Walk the blocks as the frame does, noting what is ready after each and
    // how wide the window of vertices still needed becomes.
    const std::size_t blocks = (vertexCount + blockSize - 1) / blockSize;
    plan.stripsReady.resize(blocks);
    plan.normalsReady.resize(blocks);
    std::size_t stripsDone = 0, normalsDone = 0, window = 1;
    for (std::size_t k = 0; k < blocks; ++k) {
        const std::size_t end = std::min((k + 1) * blockSize, vertexCount);
        // Still needed while this block is written: sums not yet turned into
        // normals and positions that strips still to run will read.
        const std::size_t stillNeeded = std::min(normalsDone, lowestFrom[stripsDone]);
        window = std::max(window, end - std::min(stillNeeded, k * blockSize));
        while (stripsDone < stripCount && highest[order[stripsDone]] < end)
            ++stripsDone;
        // Only vertices of written blocks (a vertex in no strip has a zero
        // normal, but its ring entry may still be in use before that).
        while (normalsDone < end &&
               (lastStrip[normalsDone] == kNone || lastStrip[normalsDone] < stripsDone)) {
            ++normalsDone;
        }
        // Runs of normals start on multiples of four vertices (16-byte
        // boundaries of the mesh's normals), except after the last block.
        if (k + 1 < blocks)
            normalsDone -= normalsDone % 4;
        plan.stripsReady[k] = stripsDone;
        plan.normalsReady[k] = normalsDone;
    }
    plan.ringSize = nextPowerOfTwo(std::min(std::max(window, blockSize), vertexCount));
    if (plan.ringSize > (std::size_t(1) << 28))
        throw std::length_error("deformer mesh too large for its normals ring");
    const std::size_t mask = plan.ringSize - 1;
    plan.offsets.reserve(vertices.size());
    for (int v : vertices)
        plan.offsets.push_back(static_cast<std::uint32_t>((std::size_t(v) & mask) * 16));
    return plan;
}

}  // namespace slime
