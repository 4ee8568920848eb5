// The pillow primitive: every outline gives a closed surface (each edge in
// exactly two triangles, no repeated position), facing outwards, at the
// vertex budget its rings and segments set, fitted to its size.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/visual/mesh.h"

namespace sl::test {
namespace {

std::shared_ptr<Mesh> pillow(const std::string& outline, int segments = 48, int rings = 16) {
    PrimitiveRecipe recipe;
    recipe.primitive = "pillow";
    recipe.outline = outline;
    recipe.size = {3, 2, 1};
    recipe.segments = segments;
    recipe.rings = rings;
    return makePrimitive(recipe);
}

TEST(PillowMesh, EveryOutlineIsClosedOutwardAndFitted) {
    for (const char* outline : {"circle", "heart", "star", "lips", "nose"}) {
        SCOPED_TRACE(outline);
        std::shared_ptr<Mesh> m = pillow(outline);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->vertexCount(), (2 * 16 - 1) * 48 + 2);
        std::map<std::pair<int, int>, int> edges;
        double volume = 0;
        for (int k = 0; k < m->triangleCount(); ++k) {
            const int* t = &m->triangles[3 * k];
            for (int e = 0; e < 3; ++e)
                ++edges[{std::min(t[e], t[(e + 1) % 3]), std::max(t[e], t[(e + 1) % 3])}];
            volume += dot(m->vertices[t[0]], cross(m->vertices[t[1]], m->vertices[t[2]])) / 6;
        }
        for (const auto& [edge, uses] : edges)
            ASSERT_EQ(uses, 2) << edge.first << "-" << edge.second;
        EXPECT_GT(volume, 0.3);  // outward: positive by the divergence theorem
        std::set<std::tuple<float, float, float>> seen;
        for (Vec3 v : m->vertices)
            EXPECT_TRUE(seen.insert({v.x, v.y, v.z}).second);
        Vec3 low, high;
        m->boundsOf(low, high);
        EXPECT_NEAR(high.x - low.x, 3, 1e-3);
        EXPECT_NEAR(high.y - low.y, 2, 1e-3);
        EXPECT_NEAR(low.z, -0.5f, 1e-3);  // the front faces a camera looking along +z
    }
}

TEST(PillowMesh, AnUnknownOutlineGivesNoMesh) {
    EXPECT_FALSE(pillow("banana"));
}

}  // namespace
}  // namespace sl::test
