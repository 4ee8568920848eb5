/*
 * Builds the triangles for flat screen items: plain, rounded and nine-sliced rectangles, rings,
 * partly filled images and lines of text. Everything ends as groups of three vertices appended to
 * a TriangleBatch, without an index list, so several shapes can share one batch and keep the order
 * in which they were added. Positions have y running up while texture v runs down, and the helpers
 * that map a picture onto a rectangle do that flip themselves. Nothing carries over between calls
 * except the one picture roundedRect keeps.
 */
#include "platform/render/screen_draw.h"

#include <algorithm>
#include <cmath>

#include "platform/render/sprite_pictures.h"
#include "platform/render/text_cache.h"

namespace sl::render {

// Appends two counter-clockwise triangles and leaves the batch's texture alone. uvMin belongs to
// the top-left corner and uvMax to the bottom-right.
void addQuad(TriangleBatch& batch, Rect rect, Color color, Vec2 uvMin, Vec2 uvMax) {
    // Texture rows run top-down, the screen's y runs up.
    Vertex2 bl{{rect.min.x, rect.min.y, 0}, {uvMin.x, uvMax.y}, color};
    Vertex2 br{{rect.max.x, rect.min.y, 0}, {uvMax.x, uvMax.y}, color};
    Vertex2 tr{{rect.max.x, rect.max.y, 0}, {uvMax.x, uvMin.y}, color};
    Vertex2 tl{{rect.min.x, rect.max.y, 0}, {uvMin.x, uvMin.y}, color};
    batch.vertices.insert(batch.vertices.end(), {bl, br, tr, bl, tr, tl});
}

// Cuts the rectangle into up to nine cells, bottom row first. The border is in picture pixels,
// ordered left, bottom, right, top; borderScale changes only its drawn size, never the texture
// coordinates. pictureSize must not be zero, since it divides.
std::vector<SliceCell> sliceCells(Rect rect, Vec2 pictureSize, Vec4 border, float borderScale) {
    Vec2 size = rect.size();
    // Drawn edges; where the rectangle is smaller than both edges together
    // all four shrink alike, so the corners stay round, only smaller.
    float left = border.x * borderScale, right = border.z * borderScale;
    float bottom = border.y * borderScale, top = border.w * borderScale;
    float fit = 1;
    // One factor serves both axes. With drawn edges of 62 on each side and a width of 100, fit is
    // 100 / 124, about 0.81, and each edge shrinks to 50.
    if (left + right > size.x)
        fit = std::min(fit, size.x / (left + right));
    if (bottom + top > size.y)
        fit = std::min(fit, size.y / (bottom + top));
    left *= fit;
    right *= fit;
    bottom *= fit;
    top *= fit;
    const float xs[4] = {rect.min.x, rect.min.x + left, rect.max.x - right, rect.max.x};
    const float ys[4] = {rect.min.y, rect.min.y + bottom, rect.max.y - top, rect.max.y};
    // Texture coordinates: u from the left, v from the top row down.
    const float us[4] = {0, border.x / pictureSize.x, 1 - border.z / pictureSize.x, 1};
    const float vs[4] = {1, 1 - border.y / pictureSize.y, border.w / pictureSize.y, 0};
    std::vector<SliceCell> cells;
    // A column or row without extent gives no cell, so a zero border simply drops out and an empty
    // rectangle yields nothing. vs falls as ys rises, hence row + 1 supplies the smaller v.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0)
                continue;
            cells.push_back({{{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}},
                             {us[col], vs[row + 1]},
                             {us[col + 1], vs[row]}});
        }
    }
    return cells;
}

void addSlicedQuad(TriangleBatch& batch, Rect rect, Color color, Vec2 pictureSize, Vec4 border,
                   float borderScale) {
    for (const SliceCell& c : sliceCells(rect, pictureSize, border, borderScale))
        addQuad(batch, c.rect, color, c.uvMin, c.uvMax);
}

// The picture is static because the batch keeps pointers to it and its pixels after the return. It
// is drawn white so that the vertex colour alone decides the tint.
TriangleBatch roundedRect(Rect rect, Color color, float radius) {
    // One white rounded picture, its corners sliced to the radius asked for.
    static constexpr int kSize = 128;
    static constexpr float kRadius = 60;
    static const RgbaImage picture =
        rasteriseShape("roundedRect", Color::white(), kSize, kSize, kRadius);
    TriangleBatch b;
    b.texture = {&picture, 1, kSize, kSize, picture.pixels.data(), true};
    const float edge = kRadius + 2;  // the arc and its soft pixel
    // A radius of 12 gives a scale of 0.2 and drawn edges of 12.4. A radius of 0 leaves only the
    // centre cell, a plain rectangle. In a rectangle too small for its edges, sliceCells reduces
    // the radius.
    addSlicedQuad(b, rect, color, {kSize, kSize}, {edge, edge, edge, edge}, radius / kRadius);
    return b;
}

TriangleBatch solidRect(Rect rect, Color color) {
    TriangleBatch b;
    addQuad(b, rect, color);
    return b;
}

// Each segment is a four-sided piece of two triangles between the two radii. All vertices share
// one texture coordinate, so a ring shows a flat colour. With segments at 0 the loop adds nothing.
void addRing(TriangleBatch& batch, Vec2 centre, float innerRadius, float outerRadius, Color color,
             int segments) {
    auto point = [&](int i, float r) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        return Vertex2{
            {centre.x + r * std::cos(a), centre.y + r * std::sin(a), 0}, {0.5f, 0.5f}, color};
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
        // The dark ring goes in first and the white one after it. At radius 20 the dark spans 11
        // to 20 and the white 13 to 18, leaving a dark rim of 2 on both sides.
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
    // Distance along the ray to the vertical and the horizontal sides; the nearer one is the exit.
    // A ray almost parallel to a side gets a huge distance instead of a division by zero, so the
    // other side wins.
    float tx = std::abs(dx) > 1e-6f ? half.x / std::abs(dx) : 1e9f;
    float ty = std::abs(dy) > 1e-6f ? half.y / std::abs(dy) : 1e9f;
    float t = std::min(tx, ty);
    return {centre.x + dx * t, centre.y + dy * t};
}

// Draws a fan of triangles around centre, which is given in fractions of the rectangle. A half
// turn takes about 32 steps. A negative sweep runs clockwise and also reverses the triangles'
// winding.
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

// Origin 1 fills from the right or top, any other value from the left or bottom. For x from 0 to
// 200, amount 0.25 and origin 1, the result spans 150 to 200. Any method but Vertical is treated
// as horizontal.
Rect linearFillRect(Rect rect, FillMethod method, int origin, float amount) {
    amount = clamp01(amount);
    float a0 = origin == 1 ? 1 - amount : 0, a1 = origin == 1 ? 1 : amount;
    if (method == FillMethod::Vertical)
        return {{rect.min.x, lerp(rect.min.y, rect.max.y, a0)},
                {rect.max.x, lerp(rect.min.y, rect.max.y, a1)}};
    return {{lerp(rect.min.x, rect.max.x, a0), rect.min.y},
            {lerp(rect.min.x, rect.max.x, a1), rect.max.y}};
}

// Reveals part of the image without squeezing it: the texture range is cut by the same fractions
// as the rectangle.
void addFilledImage(TriangleBatch& batch, Rect rect, Color color, FillMethod method, int origin,
                    bool clockwise, float amount) {
    amount = clamp01(amount);
    if (amount <= 0)
        return;
    switch (method) {
        case FillMethod::Horizontal: {
            float u0 = origin == 1 ? 1 - amount : 0, u1 = origin == 1 ? 1 : amount;
            addQuad(batch, linearFillRect(rect, method, origin, amount), color, {u0, 0}, {u1, 1});
            return;
        }
        case FillMethod::Vertical: {
            // These fractions count from the bottom, so they are flipped for the texture. Amount
            // 0.25 from the bottom shows v from 0.75 to 1.
            float v0 = origin == 1 ? 1 - amount : 0, v1 = origin == 1 ? 1 : amount;
            addQuad(batch, linearFillRect(rect, method, origin, amount), color, {0, 1 - v1},
                    {1, 1 - v0});
            return;
        }
        case FillMethod::Radial360: {
            // Origins 0..3: bottom, right, top, left.
            const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
            // Angles grow counter-clockwise, so clockwise needs a negative sweep. Origin 2,
            // clockwise, at 0.25 runs from the top to the right and covers the upper right
            // quarter.
            float sweep = 2 * kPi * amount * (clockwise ? -1.0f : 1.0f);
            addRadial(batch, rect, color, {0.5f, 0.5f}, {0.5f, 0.5f}, starts[origin & 3], sweep);
            return;
        }
        case FillMethod::Radial180: {
            // Origins 0..3: the pivot at the bottom, left, top or right edge's middle.
            const Vec2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            const float starts[4] = {kPi, kPi / 2, 0, -kPi / 2};
            // The pivot lies on an edge, so the reach is half the rectangle along that edge and
            // all of it across.
            const Vec2 halves[4] = {{0.5f, 1}, {1, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            float sweep = kPi * amount * (clockwise ? -1.0f : 1.0f);
            int o = origin & 3;
            // The table holds the clockwise start. Counter-clockwise begins at the other end of
            // the same half turn: for origin 0, clockwise goes from left to right over the top,
            // the other way from right to left.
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
            // As with the half turn, the other direction starts at the far end of the quarter, so
            // both cover the same corner when full.
            float start = clockwise ? starts[o] : starts[o] - kPi / 2;
            addRadial(batch, rect, color, centres[o], {1, 1}, start, sweep);
            return;
        }
    }
}

namespace {

std::string lowercase(std::string text) {
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes
    // outside ASCII can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

LineAlign lineAlignOf(const std::string& alignment) {
    const std::string a = lowercase(alignment);
    if (a.find("left") != std::string::npos)
        return LineAlign::Left;
    if (a.find("right") != std::string::npos)
        return LineAlign::Right;
    return LineAlign::Center;
}

// Returns the bottom-left corner for a box of this size. Both axes start centred and a matching
// word overrides its own axis, so "upperLeft" sets both. Text larger than the rectangle sticks
// out.
Vec2 alignedCorner(Rect rect, Vec2 size, const std::string& alignment) {
    const std::string a = lowercase(alignment);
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
    // Whole pixels keep the picture's pixels on the screen's grid; a centred 25.5 would blur the
    // glyphs.
    return {std::round(x), std::round(y)};
}

// The alignment is used twice, for the lines within the picture and for the picture within the
// rectangle. The quad has the picture's own size, so text is never stretched.
TriangleBatch textBatch(TextCache& texts, const std::string& text, int pixelSize, Rect rect,
                        const std::string& alignment, Color color, bool wrap, bool bold) {
    TriangleBatch b;
    // A width of 0 means no wrapping, so a very narrow rectangle is raised to 1.
    int wrapWidth = wrap ? std::max(1, static_cast<int>(rect.size().x)) : 0;
    const TextPicture* pic =
        texts.picture(text, pixelSize, wrapWidth, bold, lineAlignOf(alignment));
    if (!pic)
        return b;
    Vec2 size{static_cast<float>(pic->width), static_cast<float>(pic->height)};
    Vec2 corner = alignedCorner(rect, size, alignment);
    b.texture = pic->texture();
    addQuad(b, {corner, corner + size}, color);
    return b;
}

}  // namespace sl::render
