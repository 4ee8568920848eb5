// A small RGBA texture on an object that a brush paints, as the 3D
// painting tools use it: paint at a texture coordinate, at a world point
// (the nearest vertex of the object's mesh gives the coordinate), erase
// back to the base colour, or fill the whole texture with one colour.
//
// A brush covers the texels whose centres lie within `radius` of the
// coordinate, measured in texture-coordinate units on the texture's width
// (so a round brush stays round on a non-square texture). Its colour is
// laid over with its alpha times `hardness`; with hardness 1 and an opaque
// colour the texels take the colour exactly.
//
// Disabling the component stops brushes (PaintBrush, painting particles)
// from painting it; it is still drawn with the paint it has. Calls from
// code paint it either way.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/class_builder.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sl {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Rgba8 x, Rgba8 y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
};

Rgba8 toRgba8(Color c);
Color fromRgba8(Rgba8 c);

class PaintableTexture : public Component {
public:
    static void describe(ClassBuilder<PaintableTexture>& c);

    int width = 64;
    int height = 64;
    Color baseColor = Color::white();
    Color brushColor = Color::black();
    float brushRadius = 0.05f;
    float brushHardness = 1;

    void paintAt(Vec2 uv) { paintAt(uv, brushColor, brushRadius); }
    void paintAt(Vec2 uv, Color color, float radius) { paintAt(uv, color, radius, brushHardness); }
    void paintAt(Vec2 uv, Color color, float radius, float hardness);
    void eraseAt(Vec2 uv, float radius);
    // Paints at the texture coordinate of the mesh vertex nearest to a
    // world point; false when the object has no mesh with coordinates.
    bool paintAtWorldPoint(Vec3 worldPoint);
    // The texture coordinate of the mesh vertex nearest to a world point
    // (the mesh filter's mesh, else the skinned mesh renderer's); false when
    // the object has no mesh with coordinates.
    bool coordinateNear(Vec3 worldPoint, Vec2& uv) const;
    void fill(Color color);
    // Back to the base colour everywhere.
    void clear() { fill(baseColor); }

    Rgba8 texel(int x, int y) const;
    const std::vector<Rgba8>& texels() const;
    int countTexels(Rgba8 colour) const;
    // Increases on every change, so a renderer knows when to upload.
    int revision() const { return revision_; }

    void Awake() override;

private:
    void ensureSize() const;
    template <class Fn>
    void forBrush(Vec2 uv, float radius, Fn fn);

    mutable std::vector<Rgba8> texels_;
    int revision_ = 0;
};

}  // namespace sl
