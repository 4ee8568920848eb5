#include "platform/render/screen_draw.h"

#include <algorithm>
#include <cmath>

#include "platform/render/text_cache.h"

namespace sl::render {

void addQuad(TriangleBatch& batch, Rect rect, Color color, Vec2 uvMin, Vec2 uvMax) {
    // Texture rows run top-down, the screen's y runs up.
    Vertex2 bl{{rect.min.x, rect.min.y, 0}, {uvMin.x, uvMax.y}, color};
    Vertex2 br{{rect.max.x, rect.min.y, 0}, {uvMax.x, uvMax.y}, color};
    Vertex2 tr{{rect.max.x, rect.max.y, 0}, {uvMax.x, uvMin.y}, color};
    Vertex2 tl{{rect.min.x, rect.max.y, 0}, {uvMin.x, uvMin.y}, color};
    batch.vertices.insert(batch.vertices.end(), {bl, br, tr, bl, tr, tl});
}

TriangleBatch solidRect(Rect rect, Color color) {
    TriangleBatch b;
    addQuad(b, rect, color);
    return b;
}

void addRing(TriangleBatch& batch, Vec2 centre, float innerRadius, float outerRadius, Color color,
             int segments) {
    auto point = [&](int i, float r) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        return Vertex2{{centre.x + r * std::cos(a), centre.y + r * std::sin(a), 0}, {0.5f, 0.5f},
                       color};
    };
    for (int i = 0; i < segments; ++i) {
        Vertex2 in0 = point(i, innerRadius), in1 = point(i + 1, innerRadius);
        Vertex2 out0 = point(i, outerRadius), out1 = point(i + 1, outerRadius);
        batch.vertices.insert(batch.vertices.end(), {in0, out0, out1, in0, out1, in1});
    }
}

TriangleBatch pinRings(const std::vector<Vec2>& points, float radius) {
    TriangleBatch b;
    for (Vec2 p : points) {
        addRing(b, p, radius - 9, radius, Color{0.1f, 0.1f, 0.15f, 0.9f});
        addRing(b, p, radius - 7, radius - 2, Color{1, 1, 1, 0.95f});
    }
    return b;
}

namespace {

// A point of the rect at fractions (u, v), v up, with its texture coordinate.
Vertex2 at(Rect r, float u, float v, Color c) {
    return {{lerp(r.min.x, r.max.x, u), lerp(r.min.y, r.max.y, v), 0}, {u, 1 - v}, c};
}

// The point where a ray from the centre at an angle (radians, 0 = right,
// counter-clockwise) leaves the unit square centred on (0.5, 0.5).
Vec2 squareEdge(Vec2 centre, float angle, Vec2 half) {
    float dx = std::cos(angle), dy = std::sin(angle);
    float tx = std::abs(dx) > 1e-6f ? half.x / std::abs(dx) : 1e9f;
    float ty = std::abs(dy) > 1e-6f ? half.y / std::abs(dy) : 1e9f;
    float t = std::min(tx, ty);
    return {centre.x + dx * t, centre.y + dy * t};
}

void addRadial(TriangleBatch& batch, Rect rect, Color color, Vec2 centre, Vec2 half,
               float startAngle, float sweep) {
    // Sweep in small steps so the edge of the wedge follows the square.
    int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (kPi / 32))));
    for (int i = 0; i < steps; ++i) {
        float a0 = startAngle + sweep * i / steps;
        float a1 = startAngle + sweep * (i + 1) / steps;
        Vec2 p0 = squareEdge(centre, a0, half), p1 = squareEdge(centre, a1, half);
        batch.vertices.push_back(at(rect, centre.x, centre.y, color));
        batch.vertices.push_back(at(rect, p0.x, p0.y, color));
        batch.vertices.push_back(at(rect, p1.x, p1.y, color));
    }
}

}  // namespace

void addFilledImage(TriangleBatch& batch, Rect rect, Color color, FillMethod method, int origin,
                    bool clockwise, float amount) {
    amount = clamp01(amount);
    if (amount <= 0)
        return;
    switch (method) {
        case FillMethod::Horizontal: {
            float u0 = origin == 1 ? 1 - amount : 0, u1 = origin == 1 ? 1 : amount;
            Rect r{{lerp(rect.min.x, rect.max.x, u0), rect.min.y},
                   {lerp(rect.min.x, rect.max.x, u1), rect.max.y}};
            addQuad(batch, r, color, {u0, 0}, {u1, 1});
            return;
        }
        case FillMethod::Vertical: {
            float v0 = origin == 1 ? 1 - amount : 0, v1 = origin == 1 ? 1 : amount;
            Rect r{{rect.min.x, lerp(rect.min.y, rect.max.y, v0)},
                   {rect.max.x, lerp(rect.min.y, rect.max.y, v1)}};
            addQuad(batch, r, color, {0, 1 - v1}, {1, 1 - v0});
            return;
        }
        case FillMethod::Radial360: {
            // Origins 0..3: bottom, right, top, left.
            const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
            float sweep = 2 * kPi * amount * (clockwise ? -1.0f : 1.0f);
            addRadial(batch, rect, color, {0.5f, 0.5f}, {0.5f, 0.5f}, starts[origin & 3], sweep);
            return;
        }
        case FillMethod::Radial180: {
            // Origins 0..3: the pivot at the bottom, left, top or right edge's middle.
            const Vec2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            const float starts[4] = {kPi, kPi / 2, 0, -kPi / 2};
            const Vec2 halves[4] = {{0.5f, 1}, {1, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            float sweep = kPi * amount * (clockwise ? -1.0f : 1.0f);
            int o = origin & 3;
            float start = clockwise ? starts[o] : starts[o] - kPi;
            addRadial(batch, rect, color, centres[o], halves[o], start, sweep);
            return;
        }
        case FillMethod::Radial90: {
            // Origins 0..3: the pivot at the bottom-left, top-left, top-right,
            // bottom-right corner.
            const Vec2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            const float starts[4] = {kPi / 2, 0, -kPi / 2, kPi};
            float sweep = kPi / 2 * amount * (clockwise ? -1.0f : 1.0f);
            int o = origin & 3;
            float start = clockwise ? starts[o] : starts[o] - kPi / 2;
            addRadial(batch, rect, color, centres[o], {1, 1}, start, sweep);
            return;
        }
    }
}

Vec2 alignedCorner(Rect rect, Vec2 size, const std::string& alignment) {
    std::string a = alignment;
    std::transform(a.begin(), a.end(), a.begin(), [](unsigned char c) { return std::tolower(c); });
    float x = (rect.min.x + rect.max.x - size.x) / 2;
    float y = (rect.min.y + rect.max.y - size.y) / 2;
    if (a.find("left") != std::string::npos)
        x = rect.min.x;
    else if (a.find("right") != std::string::npos)
        x = rect.max.x - size.x;
    if (a.find("upper") != std::string::npos || a.find("top") != std::string::npos)
        y = rect.max.y - size.y;
    else if (a.find("lower") != std::string::npos || a.find("bottom") != std::string::npos)
        y = rect.min.y;
    return {std::round(x), std::round(y)};
}

TriangleBatch textBatch(TextCache& texts, const std::string& text, int pixelSize, Rect rect,
                        const std::string& alignment, Color color, bool wrap, bool bold) {
    TriangleBatch b;
    int wrapWidth = wrap ? std::max(1, static_cast<int>(rect.size().x)) : 0;
    const TextPicture* pic = texts.picture(text, pixelSize, wrapWidth, bold);
    if (!pic)
        return b;
    Vec2 size{static_cast<float>(pic->width), static_cast<float>(pic->height)};
    Vec2 corner = alignedCorner(rect, size, alignment);
    b.texture = pic->texture();
    addQuad(b, {corner, corner + size}, color);
    return b;
}

}  // namespace sl::render
