// The gatherer's world items beyond plain meshes and sprites: spline
// tubes, texts drawn in the world (TextMesh and text sprites), and the
// materials of lines and particles.
//
// Decisions a reader may question:
// - A TextMesh line is characterSize * fontSize / 10 world units high per
//   font pixel row (a 32-pixel font at characterSize 0.1 stands about 0.37
//   units tall), and is rendered at twice its font size so it stays sharp
//   when the camera comes close.
// - A spline tube takes its own material, else that of a renderer on its
//   object (so a script's `renderer.material()` recolours the line); it is
//   an opaque lit mesh unless that material is transparent; it caches on the GPU like a shared mesh
//   until its points change.
#include <algorithm>

#include "platform/core/engine.h"
#include "platform/render/scene_gather.h"
#include "platform/render/sprite_pictures.h"
#include "platform/render/text_cache.h"
#include "platform/visual/material.h"
#include "platform/visual/renderers.h"
#include "platform/visual/spline.h"
#include "platform/visual/sprite.h"
#include "platform/visual/sprite_toolkit.h"

namespace sl::render {

Color SceneGatherer::blendedMaterial(Engine& engine, const Material* material,
                                     TextureSource& texture) {
    if (!material)
        return Color::white();
    if (TextureSource own = materialTexture(engine, *material); own.key)
        texture = own;
    return material->color;
}

TextureSource SceneGatherer::spriteLook(const std::shared_ptr<Sprite>& sprite, Vec2& size,
                                        Color& color) {
    size = sprite->worldSize();
    if (!sprite->isText())
        return sprites_.texture(sprite);
    color = tinted(color, sprite->color);
    const TextPicture* picture = texts_.picture(sprite->text, sprite->fontSize, 0, sprite->bold);
    if (!picture)
        return {};
    size = {picture->width / sprite->pixelsPerUnit, picture->height / sprite->pixelsPerUnit};
    return picture->texture();
}

void SceneGatherer::gatherSplines(Engine& engine, CameraPass& pass) {
    Vec3 right, up, forward;
    cameraAxes(pass.view, right, up, forward);
    for (Spline* spline : engine.findObjectsOfType<Spline>()) {
        if (!spline->isActiveAndEnabled() || spline->pointCount() < 2)
            continue;
        const Mesh& tube = spline->tube();
        if (tube.vertices.empty())
            continue;
        MeshDraw d;
        d.key = &tube;
        d.version = spline->tubeVersion();
        d.positions = &tube.vertices;
        d.normals = &tube.normals;
        d.uvs = &tube.uvs;
        d.triangles = &tube.triangles;
        d.model = spline->useWorldSpace ? Mat4::identity() : spline->transform().localToWorld();
        // Its own material, else the first of a renderer on its object
        // (scripts recolour the line through that renderer).
        const Material* material = spline->material.get();
        if (const Renderer* r = spline->gameObject().getComponent<Renderer>();
            !material && r && !r->drawnMaterials().empty())
            material = r->drawnMaterials().front().get();
        if (material)
            applyMaterial(engine, *material, d);
        d.wind = 0;  // the sway is for standing meshes, not lines laid on them
        Vec3 lo, hi;
        tube.boundsOf(lo, hi);
        d.viewDepth = depthOf(pass, forward, d.model.transformPoint((lo + hi) * 0.5f));
        pass.meshes.push_back(d);
    }
}

namespace {

// Where the anchor sits on the text's box, from its bottom-left (0, 0) to
// its top-right (1, 1): "upperLeft" ... "lowerRight".
Vec2 anchorPivot(const std::string& anchor) {
    Vec2 p{0.5f, 0.5f};
    if (anchor.rfind("upper", 0) == 0)
        p.y = 1;
    else if (anchor.rfind("lower", 0) == 0)
        p.y = 0;
    if (anchor.find("Left") != std::string::npos)
        p.x = 0;
    else if (anchor.find("Right") != std::string::npos)
        p.x = 1;
    return p;
}

}  // namespace

void SceneGatherer::gatherTextMeshes(Engine& engine, CameraPass& pass) {
    Vec3 right, up, forward;
    cameraAxes(pass.view, right, up, forward);
    for (TextMesh* text : engine.findObjectsOfType<TextMesh>()) {
        if (!text->isActiveAndEnabled() || text->text.empty() || text->color.a <= 0 ||
            text->fontSize <= 0 || text->characterSize <= 0)
            continue;
        const int pixels = std::clamp(text->fontSize * 2, 8, 256);
        const TextPicture* picture = texts_.picture(text->text, pixels);
        if (!picture)
            continue;
        // World units per picture pixel: the font's rows at characterSize / 10.
        const float unit = text->characterSize * static_cast<float>(text->fontSize) /
                           (10.0f * static_cast<float>(pixels));
        const Vec2 size{picture->width * unit, picture->height * unit};
        const Vec2 pivot = anchorPivot(text->anchor);
        const float x0 = -pivot.x * size.x, x1 = x0 + size.x;
        const float y0 = -pivot.y * size.y, y1 = y0 + size.y;
        const Mat4& m = text->transform().localToWorld();
        const Color c = text->color;
        Vertex2 bl{m.transformPoint({x0, y0, 0}), {0, 1}, c};
        Vertex2 br{m.transformPoint({x1, y0, 0}), {1, 1}, c};
        Vertex2 tr{m.transformPoint({x1, y1, 0}), {1, 0}, c};
        Vertex2 tl{m.transformPoint({x0, y1, 0}), {0, 0}, c};
        TriangleBatch b;
        b.texture = picture->texture();
        b.sortingOrder = text->sortingOrder;
        b.vertices = {bl, br, tr, bl, tr, tl};
        b.viewDepth = depthOf(pass, forward, text->transform().position());
        pass.blended.push_back(std::move(b));
    }
}

}  // namespace sl::render
