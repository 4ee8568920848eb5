/*
 * Builds triangle meshes in code or from OBJ text and derives data from them: normals, bounds,
 * submesh ranges and blend-shape deltas. The parallel vectors of Mesh are the shared state, and
 * triangles index into them. makePrimitive picks a generator that appends vertices, uvs and
 * triangles; most shapes then go through recalculateNormals, and the round ones through
 * smoothSharedPositions, while the open shells write their own normals. parseObj fills the same
 * vectors from text. Blend shapes are computed from finished vertices and normals, so they have to
 * be added after the geometry is complete.
 */
#include "platform/visual/mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>

namespace sl {

int Mesh::blendShapeIndex(const std::string& shapeName) const {
    for (size_t i = 0; i < blendShapes.size(); ++i) {
        if (blendShapes[i].name == shapeName)
            return static_cast<int>(i);
    }
    return -1;
}

// An index past the end gives the last submesh, and the stored range is cut to whole triangles
// that exist. With 12 indices, a submesh {9, 6} comes back as {9, 3}.
SubMesh Mesh::subMesh(int index) const {
    // Dividing and multiplying by 3 drops an unfinished triangle: 7 indices count as 6.
    const int total = static_cast<int>(triangles.size()) / 3 * 3;
    if (subMeshes.empty())
        return {0, total};
    const SubMesh& s = subMeshes[std::clamp<size_t>(index, 0, subMeshes.size() - 1)];
    const int first = std::clamp(s.firstIndex, 0, total);
    return {first, std::clamp(s.indexCount, 0, total - first)};
}

void Mesh::appendSubMesh(const Mesh& part) {
    // Triangles without a submesh list count as one implicit submesh. It has to be written down
    // before the new one is added, or the old triangles would belong to no submesh.
    if (subMeshes.empty() && !triangles.empty())
        subMeshes.push_back({0, static_cast<int>(triangles.size())});
    const int base = vertexCount();
    // Both flags must be read before the vertices grow. An empty mesh passes (0 == 0), so the
    // first part appended brings its normals and uvs along.
    const bool hadNormals = normals.size() == vertices.size();
    const bool hadUvs = uvs.size() == vertices.size();
    vertices.insert(vertices.end(), part.vertices.begin(), part.vertices.end());
    // Normals are kept for all vertices or for none: if either side lacks them, a partly filled
    // array would no longer line up with vertices. The uvs below follow the same rule.
    if (hadNormals && part.normals.size() == part.vertices.size())
        normals.insert(normals.end(), part.normals.begin(), part.normals.end());
    else
        normals.clear();
    if (hadUvs && part.uvs.size() == part.vertices.size())
        uvs.insert(uvs.end(), part.uvs.begin(), part.uvs.end());
    else
        uvs.clear();
    const int first = static_cast<int>(triangles.size());
    // The part's indices count from its own first vertex, so they shift by the number of vertices
    // present before the append.
    for (int index : part.triangles)
        triangles.push_back(base + index);
    // The whole part becomes one submesh; any submeshes it has itself are not carried over.
    subMeshes.push_back({first, static_cast<int>(part.triangles.size())});
}

// Works per vertex index, so copies of a position keep separate normals. Indices are not
// range-checked here, unlike in normalsFor.
void Mesh::recalculateNormals() {
    normals.assign(vertices.size(), Vec3::zero());
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // Left-handed, clockwise front faces: (b - a) x (c - a) points out.
        const Vec3 n = cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // The cross product is twice as long as the triangle's area, so adding it unnormalised
        // gives large triangles more say.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    // A vertex in no triangle, or only in degenerate ones, has a zero sum that cannot be
    // normalised, so it gets up.
    for (Vec3& n : normals)
        n = length(n) > 0 ? normalize(n) : Vec3::up();
}

std::vector<int> Mesh::weldMap() const {
    std::map<std::tuple<float, float, float>, int> first;
    std::vector<int> weld(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec3 v = vertices[i];
        // try_emplace keeps the entry already there, so a later copy receives the first index:
        // positions A, B, A give 0, 1, 0. Matching is exact, without a tolerance. An entry is
        // never greater than its own index, which normalsFor relies on.
        weld[i] = first.try_emplace({v.x, v.y, v.z}, static_cast<int>(i)).first->second;
    }
    return weld;
}

// Const and writing only to out, so the mesh's own normals stay as they are. out must not be the
// same vector as positions, because it is zeroed first. A weld map of another size is ignored and
// each vertex then stands for itself.
void Mesh::normalsFor(const std::vector<Vec3>& positions, const std::vector<int>& weld,
                      std::vector<Vec3>& out) const {
    out.assign(positions.size(), Vec3::zero());
    const int n = static_cast<int>(positions.size());
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // The indices were made for the mesh's vertices, while positions may hold fewer; such
        // triangles are skipped instead of read out of bounds.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n)
            continue;
        const Vec3 normal = cross(positions[b] - positions[a], positions[c] - positions[a]);
        // Faces add to the first copy of each position, so both sides of a seam end up in one sum.
        for (int k : {a, b, c})
            out[weld.size() == positions.size() ? weld[k] : k] += normal;
    }
    // Ascending order matters because out is overwritten in place. A root comes before its copies,
    // so they read its finished unit normal, and normalising that again leaves the direction
    // unchanged.
    for (int i = 0; i < n; ++i) {
        const int root = weld.size() == positions.size() ? weld[i] : i;
        const Vec3 sum = out[root];
        out[i] = length(sum) > 0 ? normalize(sum) : Vec3::up();
    }
}

void Mesh::boundsOf(Vec3& min, Vec3& max) const {
    // Starting from the first vertex keeps the origin out of the box of a mesh that lies away from
    // it. An empty mesh gives a zero-sized box at the origin.
    min = max = vertices.empty() ? Vec3::zero() : vertices.front();
    for (const Vec3& v : vertices) {
        for (int i = 0; i < 3; ++i) {
            min[i] = std::min(min[i], v[i]);
            max[i] = std::max(max[i], v[i]);
        }
    }
}

// The vectors are copied by value, so edits to the clone do not reach the original. The copy is
// made member by member: a new data member of Mesh has to be added here too.
std::shared_ptr<Mesh> Mesh::clone() const {
    auto m = std::make_shared<Mesh>();
    m->path = path;
    m->name = name + " Instance";
    m->vertices = vertices;
    m->normals = normals;
    m->uvs = uvs;
    m->triangles = triangles;
    m->blendShapes = blendShapes;
    m->subMeshes = subMeshes;
    return m;
}

namespace {

// The face points along up x right: right = +x and up = +y face -z. Each quad has four vertices of
// its own, which is what keeps box edges hard.
void addQuad(Mesh& m, Vec3 origin, Vec3 right, Vec3 up) {
    const int base = m.vertexCount();
    m.vertices.insert(m.vertices.end(), {origin, origin + up, origin + up + right, origin + right});
    m.uvs.insert(m.uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A surface of revolution around y: radius(v) and height(v) for v in 0..1.
template <class RadiusFn, class HeightFn>
void addLathe(Mesh& m, int segments, int rings, RadiusFn radius, HeightFn height) {
    // Lays a grid of rings + 1 rows by segments + 1 columns. The extra column repeats the first
    // angle with u = 1, so the texture does not run backwards across the last segment. 16 segments
    // and 8 rings make 9 * 17 = 153 vertices. Both counts are divisors and must not be zero.
    const int base = m.vertexCount();
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / rings;
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const float angle = u * 2 * kPi;
            float rad = radius(v, u);
            if (std::fabs(rad) < 1e-6f)
                rad = 0;  // sin(pi) is not quite 0: keep poles on the axis
            m.vertices.push_back({std::cos(angle) * rad, height(v), std::sin(angle) * rad});
            m.uvs.push_back({u, v});
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // b sits one row above a. The order a, b, a + 1 faces away from the axis as long as
            // height grows with v.
            const int a = base + r * row + s, b = a + row;
            m.triangles.insert(m.triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
}

// Round shapes repeat vertices at the seam and the poles; give every copy
// the average normal of its position so the surface shades smoothly (a
// pole vertex may have no face of its own).
void smoothSharedPositions(Mesh& m) {
    // Needs normals to be filled already. They are unit length by now, so each copy of a position
    // counts equally.
    std::map<std::tuple<float, float, float>, Vec3> sums;
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        const Vec3 v = m.vertices[i];
        sums[{v.x, v.y, v.z}] += m.normals[i];
    }
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        const Vec3 v = m.vertices[i];
        const Vec3 n = sums[{v.x, v.y, v.z}];
        // Normals that cancel out leave a zero sum; those vertices keep the normal they had.
        if (length(n) > 0)
            m.normals[i] = normalize(n);
    }
}

// A point of a profile in the (radius, height) half-plane.
struct ProfilePoint {
    float r, y;
};

// Turns smooth runs of a profile around y. Each run is a polyline whose
// normals come from its own tangents, so runs meet at sharp edges (the rim)
// while each run shades smoothly; the normal of a point is the tangent
// turned a quarter outwards, (dy, -dr), the same side the sphere's winding
// faces. zScale stretches the shape along z (normals by its inverse).
void addShellOfRevolution(Mesh& m, int segments, const std::vector<std::vector<ProfilePoint>>& runs,
                          float zScale) {
    // The length of all runs together is measured first, so that the v coordinate can grow evenly
    // from 0 to 1 across the whole profile.
    float total = 0;
    for (const auto& run : runs) {
        for (size_t i = 1; i < run.size(); ++i)
            total += std::hypot(run[i].r - run[i - 1].r, run[i].y - run[i - 1].y);
    }
    float along = 0;
    for (const auto& run : runs) {
        const int base = m.vertexCount();
        for (size_t i = 0; i < run.size(); ++i) {
            if (i > 0)
                along += std::hypot(run[i].r - run[i - 1].r, run[i].y - run[i - 1].y);
            // The tangent spans both neighbours, or one at the end of a run. Going straight up (dr
            // = 0, dy > 0) gives (1, 0), away from the axis; going down gives (-1, 0), towards it;
            // going inwards along the rim gives (0, 1), up. The direction of a run therefore
            // decides which side it faces.
            const ProfilePoint prev = run[i > 0 ? i - 1 : i];
            const ProfilePoint next = run[i + 1 < run.size() ? i + 1 : i];
            const float dr = next.r - prev.r, dy = next.y - prev.y;
            const float len = std::hypot(dr, dy);
            const float nr = len > 0 ? dy / len : 0, ny = len > 0 ? -dr / len : 1;
            for (int s = 0; s <= segments; ++s) {
                const float u = static_cast<float>(s) / segments;
                const float c = std::cos(u * 2 * kPi), sn = std::sin(u * 2 * kPi);
                const float r = std::fabs(run[i].r) < 1e-6f ? 0 : run[i].r;
                m.vertices.push_back({c * r, run[i].y, sn * r * zScale});
                // Stretching z tilts the surface the opposite way, so the normal's z is divided by
                // the scale and the result normalised again.
                m.normals.push_back(normalize(Vec3{c * nr, ny, sn * nr / zScale}));
                m.uvs.push_back({u, total > 0 ? along / total : 0});
            }
        }
        // Triangles stay within one run. Neighbouring runs repeat the vertices where they meet,
        // which lets each side keep its own normal.
        const int row = segments + 1;
        for (int i = 0; i + 1 < static_cast<int>(run.size()); ++i) {
            for (int s = 0; s < segments; ++s) {
                const int a = base + i * row + s, b = a + row;
                m.triangles.insert(m.triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
            }
        }
    }
}

// An open shell, centred like the other primitives: the outside is a
// quarter ellipse (radius r, height cap) from the bottom centre out to the
// side, then straight up to the top; a flat rim `wall` wide; the inside
// the same shape `wall` smaller, back down to the floor's centre.
void addOpenShell(Mesh& m, int segments, int rings, float r, float height, float cap, float wall,
                  float zScale) {
    const float bottom = -height * 0.5f, top = height * 0.5f;
    std::vector<ProfilePoint> outside, rim, inside;
    // The angle goes from 0 to a quarter turn: k = 0 is the bottom centre (0, bottom) and k =
    // rings is the side (r, bottom + cap).
    for (int k = 0; k <= rings; ++k) {
        const float a = 0.5f * kPi * static_cast<float>(k) / rings;
        outside.push_back({r * std::sin(a), bottom + cap * (1 - std::cos(a))});
    }
    // When the curve already reaches the top, another point there would add a step of no length,
    // from which no tangent can be taken.
    if (cap < height)
        outside.push_back({r, top});
    rim = {{r, top}, {r - wall, top}};
    if (cap < height)
        inside.push_back({r - wall, top});
    // Runs from the side down to the centre, so the normals turn inwards. With r 0.5, height and
    // cap 1 and wall 0.1, the inner surface falls from (0.4, 0.5) to the floor at (0, -0.4). The
    // wall must be smaller than both r and cap.
    for (int k = rings; k >= 0; --k) {
        const float a = 0.5f * kPi * static_cast<float>(k) / rings;
        inside.push_back({(r - wall) * std::sin(a), bottom + wall + (cap - wall) * (1 - std::cos(a))});
    }
    addShellOfRevolution(m, segments, {outside, rim, inside}, zScale);
}

}  // namespace

// Shapes are centred on the origin. An unknown name gives nullptr without a message; the caller
// words the error.
std::shared_ptr<Mesh> makePrimitive(const PrimitiveRecipe& recipe) {
    auto m = std::make_shared<Mesh>();
    m->name = recipe.primitive;
    const Vec3 h = recipe.size * 0.5f;
    // Three segments are the fewest that enclose a volume, and the lower limits also keep the
    // divisions in the generators from hitting zero.
    const int seg = std::max(3, recipe.segments);
    const int rings = std::max(2, recipe.rings);
    const std::string& p = recipe.primitive;
    if (p == "quad") {
        addQuad(*m, {-h.x, -h.y, 0}, {recipe.size.x, 0, 0}, {0, recipe.size.y, 0});
    } else if (p == "plane") {
        addQuad(*m, {-h.x, 0, -h.z}, {recipe.size.x, 0, 0}, {0, 0, recipe.size.z});
    } else if (p == "box") {
        const Vec3 sx{recipe.size.x, 0, 0}, sy{0, recipe.size.y, 0}, sz{0, 0, recipe.size.z};
        addQuad(*m, {-h.x, -h.y, -h.z}, sx, sy);      // front (-z)
        addQuad(*m, {h.x, -h.y, h.z}, sx * -1, sy);   // back
        addQuad(*m, {-h.x, -h.y, h.z}, sz * -1, sy);  // left
        addQuad(*m, {h.x, -h.y, -h.z}, sz, sy);       // right
        addQuad(*m, {-h.x, h.y, -h.z}, sx, sz);       // top
        addQuad(*m, {-h.x, -h.y, h.z}, sx, sz * -1);  // bottom
    } else if (p == "sphere" || p == "blob") {
        const float wobble = p == "blob" ? recipe.wobble : 0;
        addLathe(
            *m, seg, rings,
            [&](float v, float u) {
                // sin(u * 6 * pi) makes three bulges around, and sin(v * pi) fades them out
                // towards the poles. With wobble 0.08 the widest point has radius 1.08.
                const float lump = 1 + wobble * std::sin(u * 6 * kPi) * std::sin(v * kPi);
                return std::sin(v * kPi) * lump;
            },
            [&](float v) { return -std::cos(v * kPi) * h.y; });
        // The lathe worked with radius 1, so x and z still need their half extents; unequal ones
        // give an ellipsoid.
        for (Vec3& v : m->vertices) {
            v.x *= h.x;
            v.z *= h.z;
        }
        // With size.y 0.6 the underside is cut flat at y = -0.18 while the top stays at 0.3. This
        // comes before the normals are computed, so they follow the flattened shape.
        if (p == "blob") {
            // Slimes sit on the ground: a flattened underside.
            for (Vec3& v : m->vertices)
                v.y = std::max(v.y, -h.y * 0.6f);
        }
    } else if (p == "cylinder") {
        addLathe(
            *m, seg, 1, [&](float, float) { return 1.0f; },
            [&](float v) { return -h.y + v * recipe.size.y; });
        for (Vec3& v : m->vertices) {
            v.x *= h.x;
            v.z *= h.z;
        }
    } else if (p == "capsule") {
        // Two half spheres moved apart by straight. Size (1, 2, 1) gives radius 0.5 and straight
        // 0.5, so the top is at y = 1. If size.y is less than the diameter, straight is 0 and the
        // result is a sphere taller than size.y.
        const float radius = std::min(h.x, h.z);
        const float straight = std::max(0.0f, h.y - radius);
        // Doubling the rings puts one exactly at v = 0.5. It goes with the upper half, and the
        // band below it stretches into the straight side.
        addLathe(
            *m, seg, rings * 2, [&](float v, float) { return std::sin(v * kPi) * radius; },
            [&](float v) {
                const float y = -std::cos(v * kPi) * radius;
                return y + (v < 0.5f ? -straight : straight);
            });
    } else if (p == "pillow") {
        return makePillow(recipe);
    } else if (p == "bowl" || p == "tube") {
        // The shells carry their own normals (sharp at the rim).
        const float r = std::max(h.x, 1e-4f), height = std::max(recipe.size.y, 1e-4f);
        // A bowl curves over its full height; a tube curves for at most one radius and is straight
        // above that.
        const float cap = p == "bowl" ? height : std::min(r, height);
        // Stopping at 90% of the smaller measure leaves room inside: with r 0.5 and cap 1, a rim
        // of 0.8 becomes 0.45.
        const float wall = std::clamp(recipe.rim, 1e-3f, 0.9f * std::min(r, cap));
        addOpenShell(*m, seg, rings, r, height, cap, wall, h.z / r);
        // Returning here skips the position smoothing below, which would blend the rim with the
        // walls.
        return m;
    } else {
        return nullptr;
    }
    // Area-weighted sums, before normalising, so the smoothing below can
    // average them across copies of a position.
    m->recalculateNormals();
    // Flat-sided shapes are left out because three box faces meet at each corner position;
    // averaging them would shade the box as if it were round.
    if (p != "box" && p != "quad" && p != "plane")
        smoothSharedPositions(*m);
    return m;
}

namespace {

// Smooth falloff: 1 at the centre, 0 at the radius and beyond, with no
// crease at either end: (1 - (d / r)^2)^2.
float dentFalloff(float distance, float radius) {
    // The radius is tested first, so the division below never sees zero. At half the radius the
    // result is 0.75 * 0.75 = 0.5625.
    if (radius <= 0 || distance >= radius)
        return 0;
    const float k = 1 - (distance / radius) * (distance / radius);
    return k * k;
}

}  // namespace

// Deltas are sized to the current vertex count, one per vertex. On an unknown kind it returns
// false and adds no shape.
bool addProceduralBlendShape(Mesh& mesh, const BlendShapeRecipe& recipe, std::string& error) {
    // inflate and the dents at points move vertices along their normals, so there must be one for
    // each vertex.
    if (mesh.normals.size() != mesh.vertices.size())
        mesh.recalculateNormals();
    const std::string name = recipe.name.empty() ? recipe.kind : recipe.name;
    if (recipe.kind == "dent" && !recipe.centers.empty()) {
        // Dents at points: all in one shape, or one shape per point.
        const size_t shapes = recipe.split ? recipe.centers.size() : 1;
        for (size_t s = 0; s < shapes; ++s) {
            BlendShape shape;
            shape.name = recipe.split ? name + " " + std::to_string(s + 1) : name;
            shape.deltas.resize(mesh.vertices.size());
            for (size_t i = 0; i < mesh.vertices.size(); ++i) {
                float reach = 0;  // the deepest dent wins where two overlap
                // A split shape looks at its own centre only, a joint one at all of them. Reaches
                // of 0.56 and 0.2 give 0.56, not their sum, so overlapping dents go no deeper than
                // amount.
                for (size_t c = recipe.split ? s : 0;
                     c < (recipe.split ? s + 1 : recipe.centers.size()); ++c)
                    reach = std::max(
                        reach,
                        dentFalloff(length(mesh.vertices[i] - recipe.centers[c]), recipe.radius));
                shape.deltas[i] = mesh.normals[i] * (-recipe.amount * reach);
            }
            mesh.blendShapes.push_back(std::move(shape));
        }
        return true;
    }
    BlendShape shape;
    shape.name = name;
    shape.deltas.resize(mesh.vertices.size());
    const Vec3 dir = length(recipe.direction) > 0 ? normalize(recipe.direction) : Vec3::up();
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vec3 v = mesh.vertices[i];
        Vec3& d = shape.deltas[i];
        if (recipe.kind == "squash") {
            // With amount 0.4 a vertex at (1, 1, 0) ends at (1.4, 0.6, 0) under full weight.
            d = {v.x * recipe.amount, -v.y * recipe.amount, v.z * recipe.amount};
        } else if (recipe.kind == "stretch") {
            d = {-v.x * recipe.amount * 0.5f, v.y * recipe.amount, -v.z * recipe.amount * 0.5f};
        } else if (recipe.kind == "inflate") {
            d = mesh.normals[i] * recipe.amount;
        } else if (recipe.kind == "dent") {
            // Strongest where the vertex faces the direction, fading out.
            const float facing = length(v) > 0 ? dot(normalize(v), dir) : 0;
            // Here radius is measured on the cosine of the angle, not as a distance. With 0.5 the
            // dent is full at facing 1, half at 0.75 and gone at 0.5, which is 60 degrees from the
            // direction.
            const float reach = std::max(0.0f, (facing - (1 - recipe.radius)) / recipe.radius);
            d = dir * (-recipe.amount * reach);
        } else if (recipe.kind == "offset") {
            d = recipe.delta;
        } else {
            error = "unknown blend-shape kind \"" + recipe.kind + "\"";
            return false;
        }
    }
    mesh.blendShapes.push_back(std::move(shape));
    return true;
}

// Reads line by line, and a face can only refer to elements listed above it. Lines with other tags
// are skipped. Failure returns nullptr with error set.
std::shared_ptr<Mesh> parseObj(const std::string& name, const std::string& text,
                               std::string& error) {
    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uvs;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    // OBJ indexes position, uv and normal separately, while Mesh has one index for all three. Each
    // distinct triple becomes one mesh vertex, and repeats reuse it.
    std::map<std::tuple<int, int, int>, int> corners;
    bool haveNormals = true;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // OBJ counts from 1, so 1 becomes 0; with 4 elements so far, -1 becomes 3. An index of 0 turns
    // into -1, which the check below rejects for positions.
    auto resolve = [](int index, size_t count) {
        return index < 0 ? static_cast<int>(count) + index : index - 1;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream ls(line);
        std::string tag;
        ls >> tag;
        if (tag == "v") {
            Vec3 p;
            ls >> p.x >> p.y >> p.z;
            positions.push_back(p);
        } else if (tag == "vt") {
            Vec2 t;
            ls >> t.x >> t.y;
            uvs.push_back(t);
        } else if (tag == "vn") {
            Vec3 n;
            ls >> n.x >> n.y >> n.z;
            normals.push_back(n);
        } else if (tag == "usemtl") {
            // A new material slot from here on (the first one needs none).
            const int at = static_cast<int>(mesh->triangles.size());
            // The first switch after some faces also records those faces as slot 0. Two usemtl
            // lines with no face between them open only one slot.
            if (at > 0 && (mesh->subMeshes.empty() || mesh->subMeshes.back().firstIndex < at)) {
                if (mesh->subMeshes.empty())
                    mesh->subMeshes.push_back({0, at});
                mesh->subMeshes.push_back({at, 0});
            }
        } else if (tag == "f") {
            std::vector<int> face;
            std::string corner;
            while (ls >> corner) {
                int vi = 0, ti = 0, ni = 0;
                char slash;
                std::istringstream cs(corner);
                cs >> vi;
                if (cs.peek() == '/') {
                    cs >> slash;
                    // Accepts v, v/t, v//n and v/t/n. In 7//3 the second slash follows at once, so
                    // ti stays 0, meaning no uv.
                    if (cs.peek() != '/')
                        cs >> ti;
                    if (cs.peek() == '/') {
                        cs >> slash;
                        cs >> ni;
                    }
                }
                const int v = resolve(vi, positions.size());
                const int t = ti ? resolve(ti, uvs.size()) : -1;
                const int n = ni ? resolve(ni, normals.size()) : -1;
                if (v < 0 || v >= static_cast<int>(positions.size()) ||
                    t >= static_cast<int>(uvs.size()) || n >= static_cast<int>(normals.size())) {
                    error = name + ".obj:" + std::to_string(lineNo) + ": index out of range";
                    return nullptr;
                }
                auto key = std::make_tuple(v, t, n);
                auto it = corners.find(key);
                if (it == corners.end()) {
                    // vertexCount is read before the push_back below, so it is the index the new
                    // vertex is about to get.
                    it = corners.emplace(key, mesh->vertexCount()).first;
                    mesh->vertices.push_back(positions[v]);
                    mesh->uvs.push_back(t >= 0 ? uvs[t] : Vec2{0, 0});
                    mesh->normals.push_back(n >= 0 ? normals[n] : Vec3::up());
                    haveNormals = haveNormals && n >= 0;
                }
                face.push_back(it->second);
            }
            if (face.size() < 3) {
                error = name + ".obj:" + std::to_string(lineNo) + ": a face needs three corners";
                return nullptr;
            }
            // Corners 0, 1, 2, 3 become (0, 1, 2) and (0, 2, 3), which suits convex polygons.
            for (size_t i = 1; i + 1 < face.size(); ++i)
                mesh->triangles.insert(mesh->triangles.end(), {face[0], face[i], face[i + 1]});
        }
    }
    if (mesh->triangles.empty()) {
        error = name + ".obj: no faces";
        return nullptr;
    }
    // Close the slots: each runs to the next one's start.
    for (size_t i = 0; i < mesh->subMeshes.size(); ++i) {
        const int end = i + 1 < mesh->subMeshes.size() ? mesh->subMeshes[i + 1].firstIndex
                                                       : static_cast<int>(mesh->triangles.size());
        mesh->subMeshes[i].indexCount = end - mesh->subMeshes[i].firstIndex;
    }
    // A single corner without a normal is enough to replace all the normals read from the text.
    if (!haveNormals)
        mesh->recalculateNormals();
    return mesh;
}

}  // namespace sl
