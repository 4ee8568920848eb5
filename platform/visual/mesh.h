// Meshes: vertices, normals, texture coordinates, triangles and blend
// shapes (morph targets). A mesh asset is shared by everything that names
// it; a renderer that changes its mesh gets its own copy first (see
// MeshFilter::mesh()).
//
//   resources/meshes/slime.yaml:
//     mesh:
//       primitive: blob          # box, sphere, cylinder, capsule, plane, quad, blob,
//                                # bowl, tube
//       size: [1, 0.6, 1]        # overall extent
//       segments: 24             # around; rings: 12 up (round shapes)
//       wobble: 0.08             # blob only: a fixed lumpy offset of the radius
//       rim: 0.1                 # bowl and tube: wall thickness (flat at the rim)
//       blendShapes:
//         - {name: "Squash", kind: squash, amount: 0.4}
//         - {name: "Poke", kind: dent, direction: [0, 1, 0], amount: 0.3, radius: 0.5}
//   or  mesh: {obj: "cup.obj"}   or just resources/meshes/cup.obj
//
// `bowl` and `tube` are open shells of revolution with a thick wall, so a
// MeshCollider made from them holds pieces dropped in: a bowl is a rounded
// dish (the lower half of an ellipsoid, as wide as size.x, as deep as
// size.y), a tube a capsule's lower half with straight sides up to the
// open top. Both have an outer surface, a flat rim `rim` wide, and an inner
// surface; the wall and the floor are `rim` thick.
//
// Blend-shape kinds: squash (flatter and wider), stretch (taller and
// thinner), inflate (out along the normals), dent (pushed in around a
// direction), offset (every vertex moved by `delta`). A shape's deltas are
// for a weight of 100; weights are not clamped, so 150 pushes further.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/math.h"

namespace sl {

struct BlendShape {
    std::string name;
    std::vector<Vec3> deltas;  // per vertex, at full weight (100)
};

class Mesh : public Asset {
public:
    static constexpr const char* kAssetKind = "mesh";

    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<int> triangles;  // three vertex indices per triangle
    std::vector<BlendShape> blendShapes;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    int blendShapeIndex(const std::string& shapeName) const;

    // Area-weighted vertex normals from the triangles.
    void recalculateNormals();
    void boundsOf(Vec3& min, Vec3& max) const;
    std::shared_ptr<Mesh> clone() const;
};

struct PrimitiveRecipe {
    std::string primitive = "box";
    Vec3 size{1, 1, 1};
    int segments = 16;
    int rings = 8;
    float wobble = 0.08f;
    float rim = 0.1f;
};

// A procedural mesh, or nullptr for an unknown primitive.
std::shared_ptr<Mesh> makePrimitive(const PrimitiveRecipe& recipe);

// A blend shape computed from the mesh's vertices and normals.
struct BlendShapeRecipe {
    std::string name;
    std::string kind = "squash";
    float amount = 0.3f;
    Vec3 direction{0, 1, 0};
    float radius = 0.5f;
    Vec3 delta{};
};
bool addProceduralBlendShape(Mesh& mesh, const BlendShapeRecipe& recipe, std::string& error);

// Parses a small Wavefront OBJ: v, vt, vn and f lines (polygons are fanned
// into triangles; negative indices count from the end).
std::shared_ptr<Mesh> parseObj(const std::string& name, const std::string& text,
                               std::string& error);

}  // namespace sl
