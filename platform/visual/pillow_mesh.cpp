// The "pillow" primitive: a closed, puffed cushion whose outline in the xy
// plane is a named shape (circle, heart, star, lips, nose), bulging towards
// -z (the front, facing a camera that looks along +z) and less towards +z
// (the back it lies on). Built for soft bodies: every position appears once
// (no seam or pole copies), so a deformable body made from it cannot tear.
//
// The outline is a closed curve c(u) that every ray from the centre meets
// once; ring k of `rings` is the outline scaled by k / rings, so the rings
// nest. Inner rings follow a rounded copy of the outline (blending to the
// true one towards the edge), so an outline's sharp corners (the heart's
// notch and tip, the star's points) do not crease the cushion from the
// centre out. The front's depth at ring scale s is size.z / 2 * sqrt(1 - s^2),
// the back's 0.4 of it; both meet at the outline.
#include <algorithm>
#include <cmath>

#include "platform/visual/mesh.h"

namespace sl {

namespace {

constexpr float kTau = 6.28318530718f;

// The outline at u in [0, 1), roughly within [-1, 1]; false for an unknown name.
bool outlinePoint(const std::string& outline, float u, Vec2& out) {
    const float t = u * kTau;
    const float c = std::cos(t), s = std::sin(t);
    if (outline == "circle") {
        out = {c, s};
    } else if (outline == "heart") {
        // The classic heart curve, run anticlockwise from the top notch
        // like the other outlines; its origin lies below the notch.
        const float x = -16 * s * s * s;
        const float y = 13 * c - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        out = {x / 17.0f, y / 17.0f};
    } else if (outline == "star") {
        // Five rounded points, one straight up.
        const float tip = 0.5f + 0.5f * std::cos(5 * (t - kTau / 4));
        const float r = 0.55f + 0.45f * std::pow(tip, 1.6f);
        out = {r * c, r * s};
    } else if (outline == "lips") {
        // Wide and low, the upper lip with a dip in the middle.
        float y = s * (0.42f + 0.12f * (1 - c * c));
        if (s > 0)
            y *= 1 - 0.35f * std::exp(-c * c / 0.02f);
        out = {c, y};
    } else if (outline == "nose") {
        // A soft triangle, its point up: a triangle's edge distance, rounded
        // by half a circle.
        const float third = kTau / 3;
        const float fromEdge = std::fmod(t - kTau / 4 + 2 * kTau, third) - third / 2;
        const float r = 0.55f * (0.5f / std::cos(fromEdge)) + 0.45f * 0.7f;
        out = {r * c, r * s};
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<Mesh> makePillow(const PrimitiveRecipe& recipe) {
    const int around = std::max(8, recipe.segments);
    const int rings = std::max(2, recipe.rings);
    std::vector<Vec2> outline(static_cast<size_t>(around));
    Vec2 low{1e30f, 1e30f}, high{-1e30f, -1e30f};
    for (int j = 0; j < around; ++j) {
        if (!outlinePoint(recipe.outline, static_cast<float>(j) / around, outline[j]))
            return nullptr;
        low = {std::min(low.x, outline[j].x), std::min(low.y, outline[j].y)};
        high = {std::max(high.x, outline[j].x), std::max(high.y, outline[j].y)};
    }
    // The rounded copy: three passes of a box filter along the outline.
    std::vector<Vec2> rounded = outline, pass(outline.size());
    const int reach = std::max(1, around / 16);
    for (int repeat = 0; repeat < 3; ++repeat) {
        for (int j = 0; j < around; ++j) {
            Vec2 sum{0, 0};
            for (int d = -reach; d <= reach; ++d) {
                const Vec2 q = rounded[(j + d + around) % around];
                sum = {sum.x + q.x, sum.y + q.y};
            }
            pass[j] = {sum.x / (2 * reach + 1), sum.y / (2 * reach + 1)};
        }
        rounded.swap(pass);
    }
    // Fit the outline to size.x by size.y, keeping the centre (the origin)
    // where the curve has it, so rays from it still meet the outline once.
    const float sx = recipe.size.x / std::max(high.x - low.x, 1e-4f);
    const float sy = recipe.size.y / std::max(high.y - low.y, 1e-4f);
    const Vec2 mid{(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f};
    const float front = recipe.size.z * 0.5f, back = front * 0.4f;

    auto m = std::make_shared<Mesh>();
    m->name = "pillow";
    auto point = [&](int ring, int j, float depth) {
        const float k = static_cast<float>(ring) / rings;
        const float sharp = k * k * k;
        const Vec2 o{rounded[j].x + (outline[j].x - rounded[j].x) * sharp,
                     rounded[j].y + (outline[j].y - rounded[j].y) * sharp};
        const float x = (o.x * k - mid.x) * sx, y = (o.y * k - mid.y) * sy;
        m->vertices.push_back({x, y, depth * std::sqrt(std::max(0.0f, 1 - k * k))});
        m->uvs.push_back({(o.x * k - low.x) / std::max(high.x - low.x, 1e-4f),
                          (o.y * k - low.y) / std::max(high.y - low.y, 1e-4f)});
    };
    // Front: the centre, then rings 1..rings (the last is the outline).
    const int frontCentre = 0;
    point(0, 0, -front);
    for (int ring = 1; ring <= rings; ++ring)
        for (int j = 0; j < around; ++j)
            point(ring, j, -front);
    auto frontAt = [&](int ring, int j) { return 1 + (ring - 1) * around + (j % around); };
    // Back: its centre, then rings 1..rings-1; the outline is shared.
    const int backCentre = m->vertexCount();
    point(0, 0, back);
    for (int ring = 1; ring < rings; ++ring)
        for (int j = 0; j < around; ++j)
            point(ring, j, back);
    auto backAt = [&](int ring, int j) {
        return ring == rings ? frontAt(rings, j) : backCentre + 1 + (ring - 1) * around + (j % around);
    };
    for (int j = 0; j < around; ++j) {
        // Clockwise as seen from the side each faces.
        m->triangles.insert(m->triangles.end(), {frontCentre, frontAt(1, j + 1), frontAt(1, j)});
        m->triangles.insert(m->triangles.end(), {backCentre, backAt(1, j), backAt(1, j + 1)});
        for (int ring = 1; ring < rings; ++ring) {
            const int a = frontAt(ring, j), b = frontAt(ring, j + 1);
            const int c = frontAt(ring + 1, j), d = frontAt(ring + 1, j + 1);
            m->triangles.insert(m->triangles.end(), {a, b, c, b, d, c});
            const int e = backAt(ring, j), f = backAt(ring, j + 1);
            const int g = backAt(ring + 1, j), h = backAt(ring + 1, j + 1);
            m->triangles.insert(m->triangles.end(), {e, g, f, f, g, h});
        }
    }
    m->recalculateNormals();
    return m;
}

}  // namespace sl
