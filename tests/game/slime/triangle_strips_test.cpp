// The deformer's triangle strips: on every kind of mesh each input triangle
// comes back exactly once, in its own winding, and regular meshes give
// long strips.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/deformer_reference.h"
#include "game/slime/deformer_normals_plan.h"
#include "game/slime/triangle_strips.h"
#include "platform/visual/mesh.h"

namespace {

using Triangle = std::array<int, 3>;

// The smallest of a triangle's three rotations: the same for every
// rotation of it, different for the other winding.
Triangle canonical(int a, int b, int c) {
    // Arrays compare element by element, so (2, 0, 1) gives 0 1 2, while the other winding (1, 0,
    // 2) gives 0 2 1.
    return std::min({Triangle{a, b, c}, Triangle{b, c, a}, Triangle{c, a, b}});
}

// Sorted with duplicates kept, so comparing two such lists checks how often each triangle occurs,
// whatever order the strips put them in.
std::vector<Triangle> inputTriangles(const std::vector<int>& t) {
    std::vector<Triangle> out;
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        out.push_back(canonical(t[i], t[i + 1], t[i + 2]));
    std::sort(out.begin(), out.end());
    return out;
}

// Unrolls the strips back into triangles. Strip s runs from starts[s] up to starts[s + 1], so
// starts holds one entry more than there are strips.
std::vector<Triangle> stripTriangles(const slime::TriangleStrips& strips) {
    std::vector<Triangle> out;
    for (size_t s = 0; s < strips.stripCount(); ++s) {
        const int* w = strips.vertices.data() + strips.starts[s];
        const size_t m = strips.starts[s + 1] - strips.starts[s];
        EXPECT_GE(m, 3u);
        for (size_t k = 0; k + 2 < m; ++k) {
            // Each vertex after the second adds a triangle, and every other one comes out flipped,
            // so odd ones swap their first two: 0 1 2 3 gives (0, 1, 2) and (2, 1, 3).
            out.push_back(k % 2 == 0 ? canonical(w[k], w[k + 1], w[k + 2])
                                     : canonical(w[k + 1], w[k], w[k + 2]));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

struct StripCase {
    const char* what;
    std::vector<int> triangles;
    size_t mostStrips;  // at most this many strips
};

std::vector<StripCase> stripCases() {
    std::vector<StripCase> cases;
    std::vector<sl::Vec3> v;
    std::vector<int> grid;
    slime::reference::makeGrid(12, v, grid);
    cases.push_back({"grid: one strip a row", grid, 11});
    sl::PrimitiveRecipe recipe;
    recipe.primitive = "sphere";
    cases.push_back({"sphere", sl::makePrimitive(recipe)->triangles, 40});
    // A fan of eight triangles around vertex 0.
    std::vector<int> fan;
    // At i = 8 the last index wraps to 1, and the triangle 0 8 1 closes the fan.
    for (int i = 1; i <= 8; ++i)
        fan.insert(fan.end(), {0, i, i % 8 + 1});
    cases.push_back({"closed fan", fan, 4});
    cases.push_back({"three triangles on one edge, one wound the other way",
                     {0, 1, 2, 1, 0, 3, 0, 1, 4, 2, 1, 5},
                     4});
    // Nothing may be dropped or merged: 0 1 2 must come back twice, and the triangles with
    // repeated corners once each.
    cases.push_back({"degenerate and repeated triangles", {0, 0, 1, 0, 1, 2, 0, 1, 2, 3, 3, 3}, 4});
    // Even with no strips, starts must hold its closing 0, because the test reads its last entry.
    cases.push_back({"no triangles", {}, 0});
    return cases;
}

TEST(TriangleStrips, CoverEveryTriangleOnceInItsOwnWinding) {
    for (const StripCase& c : stripCases()) {
        slime::TriangleStrips strips = slime::buildTriangleStrips(c.triangles);
        // Asserted first, because stripTriangles uses these offsets to index the vertices.
        ASSERT_EQ(strips.starts.back(), strips.vertices.size()) << c.what;
        EXPECT_EQ(stripTriangles(strips), inputTriangles(c.triangles)) << c.what;
        EXPECT_LE(strips.stripCount(), c.mostStrips) << c.what;
    }
}

// ringSmallerThanMesh tells whether the triangles stay local enough for a ring shorter than the
// vertex list.
struct PlanCase {
    const char* what;
    size_t vertexCount;
    std::vector<int> triangles;
    bool ringSmallerThanMesh;
};

TEST(DeformerNormalsPlan, SchedulesEveryStripAndNormalAndSizesTheRing) {
    std::vector<sl::Vec3> v;
    std::vector<int> grid;
    slime::reference::makeGrid(60, v, grid);
    std::vector<int> joined = grid;
    joined.insert(joined.end(), {0, 3599, 1});  // one triangle across the whole mesh
    // The joining triangle uses vertices 0 and 3599 together, so its ring must hold at least 3600;
    // as a power of two that means 4096 or more.
    const PlanCase cases[] = {
        {"grid", 3600, grid, true},
        {"grid with a triangle joining its ends", 3600, joined, false},
        {"vertices with no triangles after the mesh", 5000, grid, true},
    };
    for (const PlanCase& c : cases) {
        slime::NormalsPlan plan = slime::planNormals(c.triangles, c.vertexCount, 256);
        // Rounded up: 3600 vertices make 15 blocks, the last with 16 vertices, and 5000 make 20.
        const size_t blocks = (c.vertexCount + 255) / 256;
        ASSERT_EQ(plan.stripsReady.size(), blocks) << c.what;
        EXPECT_EQ(plan.stripsReady.back(), plan.stripCount()) << c.what;
        EXPECT_EQ(plan.normalsReady.back(), c.vertexCount) << c.what;
        for (size_t k = 0; k < blocks; ++k) {
            // After block k, no normal may be ready beyond the vertices that blocks 0 to k cover.
            EXPECT_LE(plan.normalsReady[k], std::min((k + 1) * 256, c.vertexCount)) << c.what;
            if (k + 1 < blocks) {
                // Before the last block the count stays a multiple of four; the last is exempt, as
                // it must reach vertexCount whatever the remainder.
                EXPECT_EQ(plan.normalsReady[k] % 4, 0u) << c.what;
            }
            if (k > 0) {
                EXPECT_GE(plan.normalsReady[k], plan.normalsReady[k - 1]) << c.what;
            }
        }
        // A power of two shares no bit with the number below it, as in 1024 & 1023 = 0.
        EXPECT_EQ(plan.ringSize & (plan.ringSize - 1), 0u) << c.what;
        EXPECT_EQ(plan.ringSize < c.vertexCount, c.ringSmallerThanMesh) << c.what;
        for (std::uint32_t offset : plan.offsets) {
            // Offsets go in steps of 16, so slot 3 is offset 48, and each must fall inside the
            // ring.
            EXPECT_LT(offset / 16, plan.ringSize) << c.what;
            EXPECT_EQ(offset % 16, 0u) << c.what;
        }
    }
}

}  // namespace
