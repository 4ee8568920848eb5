/*
 * Scatters small pieces over a soft body's surface and writes them as one mesh that follows the
 * body as it deforms. Every LateUpdate runs scatter, which fixes a triangle, a point in it, an
 * angle, a size and a colour for new pieces, and then writeMesh, which evaluates those choices on
 * the body's current vertices. The two share placed_, the colour-sorted order_ and the flag
 * relayout_, which tells writeMesh that its index lists are stale. Vertex data is rewritten on
 * each run, index lists when the layout changes.
 */
#include "game/slime/sim/DecorationSpawner.h"

#include <algorithm>
#include <cmath>

#include "game/slime/sim/SoftSlime.h"
#include "platform/visual/renderers.h"

namespace {

constexpr float kTau = 6.28318530718f;

// A well-mixed 64-bit value for (seed, piece, draw): the scatter of piece k
// depends on nothing else.
uint64_t mix(uint64_t x) {
    // Adding a constant, xor-shifting and multiplying by an odd number can each be undone modulo
    // 2^64, so two different inputs give two different outputs.
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}
float uniform(int seed, int piece, int draw) {
    const uint64_t h = mix(mix(static_cast<uint64_t>(seed) * 0x100000001b3ull + static_cast<uint64_t>(piece)) +
                           static_cast<uint64_t>(draw));
    // The top 24 bits fit a float exactly, so the result runs from 0 to just under 1 and cannot
    // round up to 1.
    return static_cast<float>(h >> 40) / static_cast<float>(1ull << 24);
}

}  // namespace

// A piece's outline around its centre, radius about 1, in its own plane.
DecorationSpawner::PieceShape DecorationSpawner::shapeFor(const std::string& piece) {
    PieceShape shape;
    auto polygon = [&](int corners, auto radius) {
        for (int i = 0; i < corners; ++i) {
            const float a = kTau * static_cast<float>(i) / corners;
            const float r = radius(i);
            shape.ring.push_back({r * std::cos(a), r * std::sin(a)});
        }
    };
    if (piece == "bead") {
        polygon(8, [](int) { return 1.0f; });
        shape.lift = 0.6f;  // a dome
    } else if (piece == "star") {
        // Ten corners alternating between radius 1 and 0.45 make five points.
        polygon(10, [](int i) { return i % 2 == 0 ? 1.0f : 0.45f; });
        shape.lift = 0.15f;
    } else if (piece == "heart") {
        for (int i = 0; i < 14; ++i) {
            const float t = kTau * static_cast<float>(i) / 14;
            const float x = 16 * std::pow(std::sin(t), 3.0f);
            const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
            // Negating x turns the curve counter-clockwise like the other rings, which the
            // triangle order in writeMesh needs to face outwards.
            shape.ring.push_back({-x / 16.0f, y / 16.0f + 0.15f});
        }
        shape.lift = 0.15f;
    } else if (piece == "sprinkle") {
        shape.ring = {{-1, -0.22f}, {1, -0.22f}, {1, 0.22f}, {-1, 0.22f}};
        shape.lift = 0.1f;
    } else {  // fleck
        // Any unrecognised name ends up here, so the ring has corners whatever the name is.
        shape.ring = {{1, 0}, {0, 0.6f}, {-1, 0}, {0, -0.6f}};
        shape.lift = 0.05f;
    }
    return shape;
}

void DecorationSpawner::describe(sl::ClassBuilder<DecorationSpawner>& c) {
    SL_BIND(c, fill);
    SL_BIND(c, maxPieces);
    SL_BIND(c, piece);
    SL_BIND(c, size);
    SL_BIND(c, seed);
    SL_BIND(c, slime);
}

SoftSlime* DecorationSpawner::theSlime() {
    // An already set reference is kept; the scene is searched only while it is empty.
    if (!slime)
        slime.reset(sl::findObjectOfType<SoftSlime>());
    return slime.get();
}

void DecorationSpawner::scatter(const SoftSlime& body, int count, int colours) {
    const std::vector<int>& tris = body.triangles;
    const int triangleCount = static_cast<int>(tris.size() / 3);
    // Placements refer to triangles by number, so a new shape version discards them along with the
    // area sums.
    if (scatteredFor_ != body.shapeVersion()) {
        // Running areas of the target shape, for picks by area.
        areaSum_.assign(static_cast<size_t>(triangleCount), 0.0f);
        float total = 0;
        for (int t = 0; t < triangleCount; ++t) {
            const sl::Vec3 a = body.targetPositions[tris[3 * t]];
            const sl::Vec3 b = body.targetPositions[tris[3 * t + 1]];
            const sl::Vec3 c = body.targetPositions[tris[3 * t + 2]];
            // The sums never decrease, as the binary search below requires. Areas 1, 3 and 2 are
            // stored as 1, 4 and 6.
            total += 0.5f * sl::length(sl::cross(b - a, c - a));
            areaSum_[t] = total;
        }
        placed_.clear();
        relayout_ = true;
        scatteredFor_ = body.shapeVersion();
    }
    // The count is tested first because back() needs a non-empty list. Without any area there is
    // nothing to pick from, and relayout_ makes writeMesh drop the indices of pieces that were
    // there before.
    if (triangleCount == 0 || areaSum_.back() <= 0) {
        relayout_ = relayout_ || !placed_.empty();
        placed_.clear();
        order_.clear();
        return;
    }
    // Each piece's colour was drawn for the old number of colours, so all are placed again.
    if (colours != colours_) {
        placed_.clear();
        relayout_ = true;
        colours_ = colours;
    }
    const int had = static_cast<int>(placed_.size());
    if (had != count)
        relayout_ = true;
    placed_.resize(static_cast<size_t>(std::max(0, count)));
    // Existing pieces stay where they are: going from 5 to 8 places just 5, 6 and 7.
    for (int k = had; k < count; ++k) {
        // Larger triangles cover more of the range and are picked more often. With sums 1, 4 and
        // 6, a pick of 4.5 finds triangle 2.
        const float pick = uniform(seed, k, 0) * areaSum_.back();
        const int t = static_cast<int>(std::lower_bound(areaSum_.begin(), areaSum_.end(), pick) -
                                       areaSum_.begin());
        // A uniform point in the triangle.
        const float r1 = std::sqrt(uniform(seed, k, 1)), r2 = uniform(seed, k, 2);
        // Stores the weights of the first two corners; the third is what remains to 1. With r1 =
        // 0.5 and r2 = 0.4 they are 0.5, 0.3 and 0.2. The square root in r1 keeps points from
        // crowding towards the first corner.
        placed_[k] = {std::min(t, triangleCount - 1), 1 - r1, r1 * (1 - r2),
                      uniform(seed, k, 3) * kTau, 0.75f + 0.5f * uniform(seed, k, 4),
                      static_cast<int>(uniform(seed, k, 5) * static_cast<float>(colours)) % colours};
    }
    // Group by colour, one submesh each.
    order_.resize(placed_.size());
    for (size_t i = 0; i < order_.size(); ++i)
        order_[i] = static_cast<int>(i);
    // writeMesh opens submeshes as the colour rises, so it depends on this order.
    std::stable_sort(order_.begin(), order_.end(),
                     [&](int a, int b) { return placed_[a].colour < placed_[b].colour; });
}

// Gives the piece's point on the body's current surface, in the space of the body's vertices and
// without the lift writeMesh adds. k must be the index of a placed piece; with no body the result
// is the zero vector.
sl::Vec3 DecorationSpawner::pieceAnchor(int k) const {
    const Placed& p = placed_[static_cast<size_t>(k)];
    const SoftSlime* body = slime.get();
    if (!body)
        return {};
    const std::vector<int>& tris = body->triangles;
    const sl::Vec3 a = body->body().vertexPosition(tris[3 * p.triangle]);
    const sl::Vec3 b = body->body().vertexPosition(tris[3 * p.triangle + 1]);
    const sl::Vec3 c = body->body().vertexPosition(tris[3 * p.triangle + 2]);
    return a * p.b0 + b * p.b1 + c * (1 - p.b0 - p.b1);
}

void DecorationSpawner::writeMesh(const SoftSlime& body) {
    sl::MeshFilter* filter = getComponent<sl::MeshFilter>();
    if (!filter)
        filter = gameObject().addComponent<sl::MeshFilter>();
    if (!filter->sharedMesh)
        filter->sharedMesh = std::make_shared<sl::Mesh>();
    sl::Mesh& mesh = *filter->mesh();
    if (shapeOf_ != piece || shape_.ring.empty()) {
        shape_ = shapeFor(piece);
        shapeOf_ = piece;
        relayout_ = true;
    }
    const PieceShape& shape = shape_;
    const int ringSize = static_cast<int>(shape.ring.size());
    // One centre vertex plus the ring, joined as a fan: a bead has 9 vertices and 8 triangles.
    const int perPiece = ringSize + 1;
    const size_t vertexCount = placed_.size() * static_cast<size_t>(perPiece);
    // The size test also catches a mesh whose vertex count no longer matches the pieces.
    const bool relaid = relayout_ || mesh.vertices.size() != vertexCount;
    relayout_ = false;
    mesh.vertices.resize(vertexCount);
    mesh.normals.resize(vertexCount);
    mesh.uvs.resize(vertexCount);
    if (relaid) {
        mesh.triangles.clear();
        mesh.subMeshes.clear();
        int colour = -1;
        for (size_t slot = 0; slot < order_.size(); ++slot) {
            const int c = placed_[order_[slot]].colour;
            if (c != colour) {
                // Skipped colours get an empty submesh, so a submesh's number equals its colour.
                // Pieces of colours 0 and 2 alone still open submeshes 0, 1 and 2.
                while (colour < c) {
                    ++colour;
                    mesh.subMeshes.push_back({static_cast<int>(mesh.triangles.size()), 0});
                }
            }
            const int base = static_cast<int>(slot) * perPiece;
            // (b - a) x (c - a) along the piece's normal: it faces outwards.
            for (int i = 0; i < ringSize; ++i)
                mesh.triangles.insert(mesh.triangles.end(),
                                      {base, base + 1 + i, base + 1 + (i + 1) % ringSize});
            mesh.subMeshes.back().indexCount =
                static_cast<int>(mesh.triangles.size()) - mesh.subMeshes.back().firstIndex;
        }
    }
    // Slime space to this object's space.
    const sl::Mat4 toHere = transform().worldToLocal() * body.transform().localToWorld();
    const sl::Mesh* slimeMesh = nullptr;
    if (const auto* slimeFilter = body.getComponent<sl::MeshFilter>())
        slimeMesh = slimeFilter->drawnMesh();
    const std::vector<int>& tris = body.triangles;
    for (size_t slot = 0; slot < order_.size(); ++slot) {
        const Placed& p = placed_[order_[slot]];
        const int ia = tris[3 * p.triangle], ib = tris[3 * p.triangle + 1], ic = tris[3 * p.triangle + 2];
        const sl::Vec3 a = body.body().vertexPosition(ia), b = body.body().vertexPosition(ib),
                       c = body.body().vertexPosition(ic);
        const float b2 = 1 - p.b0 - p.b1;
        const sl::Vec3 at = a * p.b0 + b * p.b1 + c * b2;
        // The flat face normal serves when the drawn mesh has no matching normal for all three
        // corners; otherwise their weighted blend replaces it.
        sl::Vec3 n = sl::cross(b - a, c - a);
        if (slimeMesh && slimeMesh->normals.size() == slimeMesh->vertices.size() &&
            static_cast<size_t>(std::max({ia, ib, ic})) < slimeMesh->normals.size())
            n = slimeMesh->normals[ia] * p.b0 + slimeMesh->normals[ib] * p.b1 + slimeMesh->normals[ic] * b2;
        // A vector of almost no length cannot be normalised, so a fixed direction takes its place.
        n = sl::length(n) > 1e-9f ? sl::normalize(n) : sl::Vec3{0, 0, -1};
        // A frame in the surface, turned by the piece's own angle.
        const sl::Vec3 side = std::fabs(n.y) < 0.9f ? sl::Vec3{0, 1, 0} : sl::Vec3{1, 0, 0};
        // The helper axis switches to x when n is nearly along y, where the cross product would
        // shrink towards zero.
        sl::Vec3 u = sl::normalize(sl::cross(side, n));
        sl::Vec3 v = sl::cross(n, u);
        const float cs = std::cos(p.turn), sn = std::sin(p.turn);
        const sl::Vec3 tu = u * cs + v * sn, tv = v * cs - u * sn;
        // size is a full width, hence the half: size 0.2 with scale 1.25 gives a radius of 0.125.
        const float r = 0.5f * size * p.scale;
        const size_t base = slot * static_cast<size_t>(perPiece);
        // Subtracting two transformed points cancels the translation and leaves a direction.
        const sl::Vec3 normalHere = sl::normalize(toHere.transformPoint(at + n) - toHere.transformPoint(at));
        // The centre rises by the shape's lift, the rim by 0.01 alone. For a bead of radius 0.125
        // that is 0.085 against 0.01.
        mesh.vertices[base] = toHere.transformPoint(at + n * (r * shape.lift + 0.01f));
        mesh.normals[base] = normalHere;
        mesh.uvs[base] = {0.5f, 0.5f};
        for (int i = 0; i < ringSize; ++i) {
            const sl::Vec2 q = shape.ring[i];
            const sl::Vec3 corner = at + (tu * q.x + tv * q.y) * r + n * 0.01f;
            mesh.vertices[base + 1 + i] = toHere.transformPoint(corner);
            mesh.normals[base + 1 + i] = normalHere;
            mesh.uvs[base + 1 + i] = {0.5f + 0.5f * q.x, 0.5f + 0.5f * q.y};
        }
    }
}

void DecorationSpawner::LateUpdate() {
    SoftSlime* body = theSlime();
    if (!body)
        return;
    int colours = 1;
    // At least one colour is needed, because scatter takes a remainder by this number.
    if (auto* renderer = getComponent<sl::MeshRenderer>())
        colours = std::max<int>(1, static_cast<int>(renderer->sharedMaterials.size()));
    // scatter has to run first, since writeMesh walks the order_ and placed_ it leaves behind.
    scatter(*body, pieceCount(), colours);
    writeMesh(*body);
}

SL_REGISTER(DecorationSpawner);
