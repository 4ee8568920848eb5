#include "game/slime/triangle_strips.h"

#include <algorithm>
#include <cstdint>

namespace slime {
namespace {

// One directed edge (from, to) of a triangle; `corner` is the index (0..2)
// of `from` in the triangle, so the third corner is (corner + 2) % 3.
struct DirectedEdge {
    std::uint64_t key;
    std::uint32_t triangle;
    std::uint32_t corner;
};

std::uint64_t edgeKey(int from, int to) {
    return (std::uint64_t(std::uint32_t(from)) << 32) | std::uint32_t(to);
}

class StripBuilder {
public:
    explicit StripBuilder(const std::vector<int>& triangles)
        : triangles_(triangles),
          taken_(triangles.size() / 3, 0),
          triedIn_(triangles.size() / 3, 0) {
        const std::size_t count = triangles.size() / 3;
        edges_.reserve(3 * count);
        for (std::size_t t = 0; t < count; ++t) {
            for (std::uint32_t c = 0; c < 3; ++c) {
                edges_.push_back(
                    {edgeKey(corner(t, c), corner(t, (c + 1) % 3)), std::uint32_t(t), c});
            }
        }
        std::sort(edges_.begin(), edges_.end(), [](const DirectedEdge& a, const DirectedEdge& b) {
            return a.key != b.key ? a.key < b.key : a.triangle < b.triangle;
        });
    }

    TriangleStrips build() {
        TriangleStrips strips;
        std::vector<int> strip;
        for (std::size_t t = 0; t < taken_.size(); ++t) {
            if (taken_[t])
                continue;
            // Try the three rotations without taking anything, then walk the
            // longest again, this time taking its triangles.
            std::uint32_t bestRotation = 0;
            std::size_t bestLength = 0;
            for (std::uint32_t rotation = 0; rotation < 3; ++rotation) {
                ++trial_;
                grow(t, rotation, strip, /*take=*/false);
                if (strip.size() > bestLength) {
                    bestLength = strip.size();
                    bestRotation = rotation;
                }
            }
            ++trial_;
            grow(t, bestRotation, strip, /*take=*/true);
            strips.vertices.insert(strips.vertices.end(), strip.begin(), strip.end());
            strips.starts.push_back(strips.vertices.size());
        }
        return strips;
    }

private:
    int corner(std::size_t t, std::uint32_t c) const { return triangles_[3 * t + c]; }

    bool isFree(std::uint32_t t) const { return !taken_[t] && triedIn_[t] != trial_; }

    void mark(std::uint32_t t, bool take) {
        if (take)
            taken_[t] = 1;
        triedIn_[t] = trial_;
    }

    // The strip that starts with triangle t turned by `rotation`.
    void grow(std::size_t t, std::uint32_t rotation, std::vector<int>& strip, bool take) {
        strip.assign(
            {corner(t, rotation), corner(t, (rotation + 1) % 3), corner(t, (rotation + 2) % 3)});
        mark(std::uint32_t(t), take);
        for (std::size_t k = 0;; ++k) {
            // Triangle k + 1 shares the edge w(k+1)-w(k+2) with triangle k,
            // held in the opposite direction.
            const int a = strip[k + 1], b = strip[k + 2];
            const int from = k % 2 == 0 ? b : a;
            const int to = k % 2 == 0 ? a : b;
            const DirectedEdge* next = findFree(from, to);
            if (!next)
                return;
            mark(next->triangle, take);
            strip.push_back(corner(next->triangle, (next->corner + 2) % 3));
        }
    }

    const DirectedEdge* findFree(int from, int to) const {
        const std::uint64_t key = edgeKey(from, to);
        auto it =
            std::lower_bound(edges_.begin(), edges_.end(), key,
                             [](const DirectedEdge& e, std::uint64_t k) { return e.key < k; });
        for (; it != edges_.end() && it->key == key; ++it) {
            if (isFree(it->triangle))
                return &*it;
        }
        return nullptr;
    }

    const std::vector<int>& triangles_;
    std::vector<DirectedEdge> edges_;
    std::vector<char> taken_;
    // The trial that last walked over each triangle, so that a trial walk
    // never uses a triangle twice.
    std::vector<std::uint32_t> triedIn_;
    std::uint32_t trial_ = 0;
};

}  // namespace

TriangleStrips buildTriangleStrips(const std::vector<int>& triangles) {
    return StripBuilder(triangles).build();
}

}  // namespace slime
