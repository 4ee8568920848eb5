/*
 * Keeps a texel grid in memory and stamps round brushes into it. World points become texture
 * coordinates through coordinateNear, and both painting and erasing go through forBrush, which
 * picks the covered texels and raises the revision. The grid is allocated lazily: each method that
 * touches texels calls ensureSize first, so width and height may change at any time.
 */
#include "platform/visual/paintable_texture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/visual/renderers.h"

namespace sl {

Rgba8 toRgba8(Color c) {
    // Rounds to nearest after clamping: 0.5 becomes 127.5 and is stored as 128, and 1.7 is stored
    // as 255.
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255)); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

Color fromRgba8(Rgba8 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

void PaintableTexture::describe(ClassBuilder<PaintableTexture>& c) {
    SL_BIND(c, width);
    SL_BIND(c, height);
    SL_BIND(c, baseColor);
    SL_BIND(c, brushColor);
    SL_BIND(c, brushRadius);
    SL_BIND(c, brushHardness);
}

void PaintableTexture::Awake() {
    ensureSize();
}

void PaintableTexture::ensureSize() const {
    const size_t n = static_cast<size_t>(std::max(1, width)) * std::max(1, height);
    // A change in texel count discards all paint and refills with the base colour. Changing
    // baseColor alone leaves existing texels as they are.
    if (texels_.size() != n)
        texels_.assign(n, toRgba8(baseColor));
}

template <class Fn>
void PaintableTexture::forBrush(Vec2 uv, float radius, Fn fn) {
    ensureSize();
    const int w = std::max(1, width), h = std::max(1, height);
    const float rx = radius * w;  // brush radius in texels
    const float cx = uv.x * w, cy = uv.y * h;
    // The box is rounded outwards and cut to the texture; the centre test below decides. With
    // width 64, radius 0.05 and uv.x 0.5, rx is 3.2 and cx is 32, so columns 28 to 36 are visited,
    // but on the middle rows only 29 to 34 pass.
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - rx)));
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil(cx + rx)));
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - rx)));
    const int y1 = std::min(h - 1, static_cast<int>(std::ceil(cy + rx)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            if (dx * dx + dy * dy <= rx * rx)
                fn(texels_[static_cast<size_t>(y) * w + x]);
        }
    }
    ++revision_;
}

void PaintableTexture::paintAt(Vec2 uv, Color color, float radius, float hardness) {
    const float k = clamp01(color.a * hardness);
    forBrush(uv, radius, [&](Rgba8& t) {
        const Color under = fromRgba8(t);
        Color out = lerp(under, color, k);
        // Replaces the blended alpha, so a faint stroke over opaque paint tints it without making
        // it more transparent.
        out.a = std::max(under.a, k);
        t = toRgba8(out);
    });
}

void PaintableTexture::eraseAt(Vec2 uv, float radius) {
    const Rgba8 base = toRgba8(baseColor);
    forBrush(uv, radius, [&](Rgba8& t) { t = base; });
}

bool PaintableTexture::paintAtWorldPoint(Vec3 worldPoint) {
    Vec2 uv;
    if (!coordinateNear(worldPoint, uv))
        return false;
    paintAt(uv);
    return true;
}

bool PaintableTexture::coordinateNear(Vec3 worldPoint, Vec2& uv) const {
    // The mesh drawn: a mesh filter's, else a skinned mesh renderer's.
    const MeshFilter* filter = gameObject().getComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->drawnMesh() : nullptr;
    // Also reached when a mesh filter exists but has no mesh to draw.
    if (!mesh) {
        const SkinnedMeshRenderer* skinned = gameObject().getComponent<SkinnedMeshRenderer>();
        mesh = skinned ? skinned->sharedMesh.get() : nullptr;
    }
    // The index found among the vertices is used on uvs, so both lists must have the same length.
    if (!mesh || mesh->uvs.size() != mesh->vertices.size() || mesh->vertices.empty())
        return false;
    const Vec3 local = transform().inverseTransformPoint(worldPoint);
    size_t best = 0;
    float bestDistance = distance(mesh->vertices[0], local);
    for (size_t i = 1; i < mesh->vertices.size(); ++i) {
        const float d = distance(mesh->vertices[i], local);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    uv = mesh->uvs[best];
    return true;
}

void PaintableTexture::fill(Color color) {
    ensureSize();
    std::fill(texels_.begin(), texels_.end(), toRgba8(color));
    ++revision_;
}

Rgba8 PaintableTexture::texel(int x, int y) const {
    ensureSize();
    // Coordinates outside the texture read the nearest edge texel.
    x = std::clamp(x, 0, std::max(1, width) - 1);
    y = std::clamp(y, 0, std::max(1, height) - 1);
    return texels_[static_cast<size_t>(y) * std::max(1, width) + x];
}

const std::vector<Rgba8>& PaintableTexture::texels() const {
    ensureSize();
    return texels_;
}

int PaintableTexture::countTexels(Rgba8 colour) const {
    ensureSize();
    return static_cast<int>(std::count(texels_.begin(), texels_.end(), colour));
}

SL_REGISTER(PaintableTexture);

}  // namespace sl
