/*
 * Builds one blended quad in world space from a mesh's local bounds. Its texture is a small disc
 * made on first use and kept for the whole run, so its constant address and version let a renderer
 * reuse one upload for every shadow.
 */
#include "platform/render/contact_shadow.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace sl::render {

namespace {

constexpr int kSize = 32;

// White with alpha falling from the middle to nothing at the edge
// (a smooth step), made once.
const std::array<uint8_t, kSize * kSize * 4>& blurredDisc() {
    static const auto pixels = [] {
        std::array<uint8_t, kSize * kSize * 4> p{};
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Alpha is full out to r = 0.3 and reaches zero at r = 1; at r = 0.65, t is 0.5
                // and the stored alpha is 127.
                const float t = std::clamp((1 - r) / 0.7f, 0.0f, 1.0f);
                uint8_t* px = &p[(y * kSize + x) * 4];
                px[0] = px[1] = px[2] = 255;
                px[3] = static_cast<uint8_t>(255 * t * t * (3 - 2 * t));
            }
        }
        return p;
    }();
    return pixels;
}

}  // namespace

TriangleBatch contactShadow(const Mat4& model, Vec3 lo, Vec3 hi, float darkness) {
    TriangleBatch b;
    const auto& disc = blurredDisc();
    b.texture = {&disc, 1, kSize, kSize, disc.data(), true, true};
    b.sortingOrder = INT_MIN;
    const Vec3 c = (lo + hi) * 0.5f;
    const float rx = (hi.x - lo.x) * 0.62f, rz = (hi.z - lo.z) * 0.62f;
    // The lift keeps the quad from fighting the surface for depth; the 0.1 floor gives even a flat
    // mesh some lift.
    const float y = lo.y + 0.004f * std::max(hi.y - lo.y, 0.1f);
    const Color shade{0.12f, 0.05f, 0.1f, std::clamp(darkness, 0.0f, 1.0f)};
    Vertex2 a{model.transformPoint({c.x - rx, y, c.z - rz}), {0, 0}, shade};
    Vertex2 d{model.transformPoint({c.x + rx, y, c.z - rz}), {1, 0}, shade};
    Vertex2 e{model.transformPoint({c.x + rx, y, c.z + rz}), {1, 1}, shade};
    Vertex2 f{model.transformPoint({c.x - rx, y, c.z + rz}), {0, 1}, shade};
    b.vertices = {a, d, e, a, e, f};
    return b;
}

}  // namespace sl::render
