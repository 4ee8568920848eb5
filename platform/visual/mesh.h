// Meshes: vertices, normals, texture coordinates, triangles and blend
// shapes (morph targets). A mesh asset is shared by everything that names
// it; a renderer that changes its mesh gets its own copy first (see
// MeshFilter::mesh()).
//
//   resources/meshes/slime.yaml:
//     mesh:
//       primitive: blob          # box, sphere, cylinder, capsule, plane, quad, blob,
//                                # bowl, tube, pillow
//       size: [1, 0.6, 1]        # overall extent
//       segments: 24             # around; rings: 12 up (round shapes)
//       wobble: 0.08             # blob only: a fixed lumpy offset of the radius
//       rim: 0.1                 # bowl and tube: wall thickness (flat at the rim)
//       outline: heart           # pillow: circle, heart, star, lips or nose
//       blendShapes:
//         - {name: "Squash", kind: squash, amount: 0.4}
//         - {name: "Poke", kind: dent, direction: [0, 1, 0], amount: 0.3, radius: 0.5}
//         - {name: "Fingers", kind: dent, centers: [[-1, 0.3, 0], [1, 0.3, 0]], radius: 0.2}
//   or  mesh: {obj: "cup.obj"}   or just resources/meshes/cup.obj
//   or  mesh: {parts: [{primitive: cylinder, size: [1, 2, 1]},
//                      {primitive: sphere, size: [1, 1, 1], offset: [0, 1, 0]}]}
//
// Several material slots: each part of `parts` is a submesh, and so is each
// run of faces after a `usemtl` line of an OBJ file.
//
// `bowl` and `tube` are open shells of revolution with a thick wall, so a
// MeshCollider made from them holds pieces dropped in: a bowl is a rounded
// dish (the lower half of an ellipsoid, as wide as size.x, as deep as
// size.y), a tube a capsule's lower half with straight sides up to the
// open top. Both have an outer surface, a flat rim `rim` wide, and an inner
// surface; the wall and the floor are `rim` thick.
//
// `pillow` is a closed cushion with a named outline in the xy plane, puffed
// towards -z and less towards +z, with every position once (no seams), for
// soft bodies (pillow_mesh.cpp).
//
// Blend-shape kinds: squash (flatter and wider), stretch (taller and
// thinner), inflate (out along the normals), dent (pushed in around a
// direction, or at points: `center` / `centers` in object space with a
// `radius` falloff, all in one shape or `split` one shape per point),
// offset (every vertex moved by `delta`). A shape's deltas are
// for a weight of 100; weights are not clamped, so 150 pushes further.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/math.h"

namespace sl {

// A run of `triangles` drawn with one material slot of the renderer.
struct SubMesh {
    int firstIndex = 0;  // into triangles (a multiple of 3)
    int indexCount = 0;
};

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
    // Material slots: submesh i is drawn with the renderer's material i (the
    // last material when there are fewer). Empty: one submesh of every
    // triangle.
    std::vector<SubMesh> subMeshes;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    int blendShapeIndex(const std::string& shapeName) const;
    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    // Submesh i, clamped to the triangle list.
    SubMesh subMesh(int index) const;
    // Adds `part`'s vertices and triangles as one more submesh.
    void appendSubMesh(const Mesh& part);

    // Area-weighted vertex normals from the triangles.
    void recalculateNormals();
    // For each vertex, the first vertex at the same position (seams and
    // poles of round shapes repeat positions).
    std::vector<int> weldMap() const;
    // Smooth normals of the same triangles over other positions (a morphed
    // copy of the vertices), summed across welded vertices so seams do not
    // show. `weld` is weldMap().
    void normalsFor(const std::vector<Vec3>& positions, const std::vector<int>& weld,
                    std::vector<Vec3>& out) const;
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
    std::string outline = "circle";  // pillow only
};

// A procedural mesh, or nullptr for an unknown primitive (or outline).
std::shared_ptr<Mesh> makePrimitive(const PrimitiveRecipe& recipe);
std::shared_ptr<Mesh> makePillow(const PrimitiveRecipe& recipe);

// A blend shape computed from the mesh's vertices and normals.
struct BlendShapeRecipe {
    std::string name;
    std::string kind = "squash";
    float amount = 0.3f;
    Vec3 direction{0, 1, 0};
    float radius = 0.5f;
    Vec3 delta{};
    // dent at points (object space): each vertex within `radius` of a
    // centre is pushed in along its normal by `amount`, fading smoothly to
    // nothing at the radius. With none, a dent is around `direction`.
    std::vector<Vec3> centers;
    bool split = false;  // one shape per centre ("<name> 1", "<name> 2", ...)
};
bool addProceduralBlendShape(Mesh& mesh, const BlendShapeRecipe& recipe, std::string& error);

// Parses a small Wavefront OBJ: v, vt, vn and f lines (polygons are fanned
// into triangles; negative indices count from the end).
std::shared_ptr<Mesh> parseObj(const std::string& name, const std::string& text,
                               std::string& error);

}  // namespace sl
