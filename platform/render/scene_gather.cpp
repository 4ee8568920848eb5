/*
 * Turns the engine's live objects into the DrawList of one frame: a pass per camera with lights,
 * meshes and blended batches, then the interface in screen pixels, then a simulated ad if there is
 * one. The world is gathered again for each camera, because depths and camera-facing quads depend
 * on its view. Mesh draws hold pointers into meshes, paint texels and this object's scratch
 * arrays, so a list must be drawn before those change or the next gather starts. The interface
 * comes after the cameras because its default text colour may depend on their background.
 */
#include "platform/render/scene_gather.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/ads_system.h"
#include "platform/camera/camera.h"
#include "platform/core/log.h"
#include "platform/render/ad_overlay.h"
#include "platform/render/contact_shadow.h"
#include "platform/render/pressed_look.h"
#include "platform/render/screen_draw.h"
#include "platform/render/sprite_pictures.h"
#include "platform/render/text_cache.h"
#include "platform/scene/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_events.h"
#include "platform/visual/line_renderer.h"
#include "platform/visual/mesh_jelly.h"
#include "platform/visual/paintable_texture.h"
#include "platform/visual/particle_system.h"
#include "platform/visual/renderers.h"
#include "platform/visual/scene_effects.h"
#include "platform/visual/sprite_renderer.h"
#include "platform/visual/sprite_toolkit.h"

namespace sl::render {

namespace {

// The weights add up to 1, so white gives 1. Pure red (0.2126) and pure blue (0.0722) fall below
// the 0.3 limit in readableInk and get white text; pure green (0.7152) gets the default ink.
float luminance(Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// The default ink, or white where what lies behind the text is dark: the
// nearest image among the text's object and its parents, else the screen's
// background.
Color readableInk(GameObject& object, Color background, float alpha) {
    Color behind = background;
    for (Transform* t = &object.transform(); t; t = t->parent()) {
        const Image* image = t->gameObject().getComponent<Image>();
        // The walk starts at the text's own object and goes up. An image less than half opaque is
        // passed over, since what lies behind it still shows through.
        if (image && image->isActiveAndEnabled() && image->color.a >= 0.5f) {
            behind = image->sprite ? tinted(image->color, image->sprite->color) : image->color;
            break;
        }
    }
    // The ink is far darker than white, so the crossing sits low: a
    // mid-bright colour still takes the dark ink.
    Color ink = luminance(behind) < 0.3f ? Color::white() : Text::kDefaultInk;
    ink.a = alpha;
    return ink;
}

// A quad in an object's local plane; uvMin is the texture's top-left as
// for addQuad, mirrored by the flips.
void addWorldQuad(TriangleBatch& b, const Mat4& m, Rect local, Vec2 uvMin, Vec2 uvMax, bool flipX,
                  bool flipY, Color color) {
    // A flip mirrors the texture coordinates about the middle of the whole texture and leaves the
    // corners in place: a cell reading u from 0 to 0.25 reads from 1 to 0.75 instead.
    auto uv = [&](float u, float v) { return Vec2{flipX ? 1 - u : u, flipY ? 1 - v : v}; };
    // Local y runs up while v runs down from the texture's top, so the bottom corners take
    // uvMax.y.
    Vertex2 bl{m.transformPoint({local.min.x, local.min.y, 0}), uv(uvMin.x, uvMax.y), color};
    Vertex2 br{m.transformPoint({local.max.x, local.min.y, 0}), uv(uvMax.x, uvMax.y), color};
    Vertex2 tr{m.transformPoint({local.max.x, local.max.y, 0}), uv(uvMax.x, uvMin.y), color};
    Vertex2 tl{m.transformPoint({local.min.x, local.max.y, 0}), uv(uvMin.x, uvMin.y), color};
    b.vertices.insert(b.vertices.end(), {bl, br, tr, bl, tr, tl});
}

}  // namespace

void SceneGatherer::gather(Engine& engine, int width, int height, DrawList& out) {
    out = {};
    out.width = width;
    out.height = height;
    out.time = static_cast<float>(engine.time().time);
    // Morphed meshes are drawn from pointers into these arrays, so they are emptied once per
    // gather and not between cameras: the earlier passes still refer to them.
    scratchPositions_.clear();
    scratchNormals_.clear();
    for (Camera* camera : Camera::allByDepth()) {
        CameraPass pass;
        gatherCamera(engine, *camera, pass);
        out.cameras.push_back(std::move(pass));
    }
    // A text with the default ink over no image reads against the last
    // camera's background, or the black of an empty screen.
    backdrop_ = out.cameras.empty() ? Color::black() : out.cameras.back().clearColor;
    gatherUi(engine, out.screen);
    if (ads::AdsSystem* ads = engine.system<ads::AdsSystem>()) {
        if (ads::SimulatedAdScreen* screen = ads->simulatedScreen())
            drawAdOverlay(screen->view(), {static_cast<float>(width), static_cast<float>(height)},
                          texts_, out.screen);
    }
}

void SceneGatherer::gatherCamera(Engine& engine, Camera& camera, CameraPass& pass) {
    pass.view = camera.viewMatrix();
    pass.projection = camera.projectionMatrix();
    pass.position = camera.transform().position();
    pass.clearColor = camera.backgroundColor;
    // Comes last because gathering the world reads the view and position set above for depths and
    // for quads that face the camera.
    gatherWorld(engine, pass);
}

// Gives a shared mesh a number that changes when its cached copies are out of date. An expired
// weak pointer means the old mesh is gone and a new one sits at the same address; a different
// vertex count means it was rebuilt. An edit that keeps the count keeps the number, so it does not
// count as a change here.
uint64_t SceneGatherer::meshVersion(const std::shared_ptr<Mesh>& mesh) {
    MeshVersion& v = meshVersions_[mesh.get()];
    if (v.version == 0 || v.mesh.expired() || v.vertexCount != mesh->vertexCount()) {
        v.mesh = mesh;
        v.vertexCount = mesh->vertexCount();
        v.version = nextMeshVersion_++;
    }
    return v.version;
}

// Keeps the weld map until the mesh's version moves, so a mesh that morphs frame after frame does
// not have it worked out each time.
const std::vector<int>& SceneGatherer::weldMap(const std::shared_ptr<Mesh>& mesh) {
    const uint64_t version = meshVersion(mesh);
    Weld& w = welds_[mesh.get()];
    if (w.version != version) {
        w.version = version;
        w.map = mesh->weldMap();
    }
    return w.map;
}

TextureSource SceneGatherer::materialTexture(Engine& engine, const Material& material) {
    if (material.texture.empty())
        return {};
    // A name noted as missing is not looked up again while it stays in this set, which also keeps
    // the warning below from repeating.
    if (missingTextures_.count(material.texture))
        return {};
    std::string error;
    std::shared_ptr<Asset> asset =
        engine.resources().asset(Sprite::kAssetKind, material.texture, error);
    // The cast gives null both when loading failed and when the asset is of another kind, so
    // either case is warned about.
    auto sprite = std::dynamic_pointer_cast<Sprite>(asset);
    if (!sprite) {
        // Said once, not every frame.
        missingTextures_.insert(material.texture);
        log::warning("Material \"" + material.name + "\": no texture " + material.texture +
                     (error.empty() ? "" : ": " + error));
    }
    return sprites_.texture(sprite);
}

void SceneGatherer::addMesh(Engine& engine, CameraPass& pass, const Renderer& renderer,
                            const Mesh& mesh, const void* cacheKey, uint64_t version,
                            const std::vector<Vec3>* positions, const std::vector<Vec3>* normals) {
    MeshDraw d;
    d.key = cacheKey;
    d.version = version;
    // Morphed meshes bring their own positions and normals, while uvs and triangles stay those of
    // the shared mesh. The replacement arrays therefore need the same vertex order and count.
    d.positions = positions ? positions : &mesh.vertices;
    d.normals = normals ? normals : &mesh.normals;
    d.uvs = &mesh.uvs;
    d.triangles = &mesh.triangles;
    d.model = renderer.transform().localToWorld();
    // Multiplied on the right, so the jelly scale acts along the object's own axes and about its
    // origin, before its rotation and position.
    if (const MeshJelly* jelly = renderer.gameObject().getComponent<MeshJelly>())
        d.model = d.model * Mat4::trs(Vec3::zero(), Quat::identity(), jelly->drawnScale());
    d.sortingOrder = renderer.sortingOrder;
    Vec3 lo, hi;
    // These are the bounds of the mesh as stored, even when morphed positions are drawn; the wind
    // range, the sorting depth and the contact shadow are based on them.
    mesh.boundsOf(lo, hi);
    d.windBase = lo.y;
    // The small floor keeps the height of a flat mesh above zero.
    d.windHeight = std::max(hi.y - lo.y, 1e-4f);
    // A paintable texture on the object is what its surface shows, enabled
    // or not: disabling one only stops brushes, the paint stays on.
    if (const PaintableTexture* paint = renderer.gameObject().getComponent<PaintableTexture>();
        paint && !paint->texels().empty()) {
        static_assert(sizeof(Rgba8) == 4, "texels upload as RGBA bytes");
        // The paint's address is the key and its revision the version, so new strokes show as a
        // new version. One is added, so revision 0 goes out as version 1.
        d.texture = {paint,
                     static_cast<uint64_t>(paint->revision()) + 1,
                     paint->width,
                     paint->height,
                     reinterpret_cast<const uint8_t*>(paint->texels().data()),
                     false,
                     false};
    }
    Vec3 right, up, forward;
    cameraAxes(pass.view, right, up, forward);
    // Measured at the middle of the bounds and shared by all slots of the mesh, so the slots get
    // equal depths however far apart their triangles lie.
    d.viewDepth = depthOf(pass, forward, d.model.transformPoint((lo + hi) * 0.5f));
    // One draw per material slot; slots past the materials take the last.
    const std::vector<std::shared_ptr<Material>>& materials = renderer.drawnMaterials();
    for (int slot = 0; slot < mesh.subMeshCount(); ++slot) {
        MeshDraw part = d;
        // Without a submesh table the range fields keep MeshDraw's own defaults.
        if (!mesh.subMeshes.empty()) {
            const SubMesh range = mesh.subMesh(slot);
            if (range.indexCount == 0)
                continue;
            part.firstIndex = range.firstIndex;
            part.indexCount = range.indexCount;
        }
        // With two materials and three slots, slots 0, 1 and 2 take materials 0, 1 and 1. With no
        // materials m is 0 and fails the check below, so the part keeps MeshDraw's defaults, as it
        // does for a null material.
        const size_t m = std::min<size_t>(slot, materials.empty() ? 0 : materials.size() - 1);
        if (m < materials.size() && materials[m])
            applyMaterial(engine, *materials[m], part);
        // Has to follow applyMaterial, which overwrites the part's texture with the material's
        // own.
        if (d.texture.key)
            part.texture = d.texture;  // the paint shows over every slot
        pass.meshes.push_back(part);
    }
    // The first material's shadow darkness lays a soft shadow under it.
    if (!materials.empty() && materials.front() && materials.front()->shadow > 0) {
        TriangleBatch shadow = contactShadow(d.model, lo, hi, materials.front()->shadow);
        // Given the mesh's depth so that the shadow is sorted among the blended items where its
        // mesh stands.
        shadow.viewDepth = d.viewDepth;
        pass.blended.push_back(std::move(shadow));
    }
}

void SceneGatherer::applyMaterial(Engine& engine, const Material& m, MeshDraw& d) {
    d.color = m.color;
    // A colour alpha below 1 is enough to make the mesh blended, even when the material's flag is
    // off.
    d.transparent = m.transparent || m.color.a < 1;
    d.texture = materialTexture(engine, m);
    // A material is lit unless it has the property with a value other than 0; a missing property
    // means lit.
    d.lit = !m.hasFloat("_Unlit") || m.getFloat("_Unlit") == 0;
    d.wind = m.getFloat("_WindStrength");
    d.look = static_cast<int>(m.look);
    d.gloss = m.gloss;
    d.color2 = m.color2;
    // The material holds the name of a global shader vector, not its value. The value is looked up
    // at each gather, so a change to the global shows in the next frame's list.
    d.useBounds = !m.bounds.empty();
    if (d.useBounds)
        d.bounds = Shader::globalVector(m.bounds);
}

void SceneGatherer::gatherWorld(Engine& engine, CameraPass& pass) {
    Vec3 right, up, forward;
    cameraAxes(pass.view, right, up, forward);

    // Directional lights; a scene without any gets one soft key light, so
    // that shapes read as shapes.
    bool anyLight = false;
    for (Light* light : engine.findObjectsOfType<Light>()) {
        anyLight = true;
        if (!light->isOn() || light->type != "directional")
            continue;
        pass.lights.push_back({light->transform().forward(), light->color, light->intensity});
    }
    if (!anyLight)
        pass.lights.push_back({normalize(Vec3{0.35f, -1.0f, 0.6f}), Color::white(), 0.8f});

    for (MeshRenderer* r : engine.findObjectsOfType<MeshRenderer>()) {
        if (!r->isVisible())
            continue;
        MeshFilter* filter = r->gameObject().getComponent<MeshFilter>();
        const Mesh* mesh = filter ? filter->drawnMesh() : nullptr;
        if (!mesh || mesh->vertices.empty())
            continue;
        if (filter->hasOwnMesh()) {
            // Scripts may change an own mesh at any time: stream it.
            addMesh(engine, pass, *r, *mesh, nullptr, 0, nullptr);
        } else {
            // The address serves as the cache key, and the version tells when the data behind it
            // has changed.
            addMesh(engine, pass, *r, *mesh, mesh, meshVersion(filter->sharedMesh), nullptr);
        }
    }
    for (SkinnedMeshRenderer* r : engine.findObjectsOfType<SkinnedMeshRenderer>()) {
        if (!r->isVisible() || !r->sharedMesh || r->sharedMesh->vertices.empty())
            continue;
        bool morphed = false;
        // Stops at the shorter of the two counts, so weights beyond the mesh's shapes are ignored.
        // A single non-zero weight leads to baking and streaming; with all at zero the shared mesh
        // is drawn from the cache.
        for (int i = 0; i < r->blendShapeWeights.count() && i < r->blendShapeCount(); ++i)
            morphed = morphed || r->blendShapeWeights[i] != 0;
        if (morphed) {
            // Normals follow the morph, so dents and bulges catch the light.
            scratchPositions_.push_back(r->bakedVertices());
            // The draw takes the address of these arrays, not a copy, so they live in the scratch
            // lists instead of on the stack.
            scratchNormals_.emplace_back();
            r->sharedMesh->normalsFor(scratchPositions_.back(), weldMap(r->sharedMesh),
                                      scratchNormals_.back());
            addMesh(engine, pass, *r, *r->sharedMesh, nullptr, 0, &scratchPositions_.back(),
                    &scratchNormals_.back());
        } else {
            addMesh(engine, pass, *r, *r->sharedMesh, r->sharedMesh.get(),
                    meshVersion(r->sharedMesh), nullptr);
        }
    }

    gatherSplines(engine, pass);
    gatherTextMeshes(engine, pass);

    for (SpriteRenderer* s : engine.findObjectsOfType<SpriteRenderer>()) {
        if (!s->isActiveAndEnabled() || !s->sprite || s->color.a <= 0)
            continue;
        TriangleBatch b;
        Vec2 size;
        Color color = s->color;
        b.texture = spriteLook(s->sprite, size, color);
        b.sortingOrder = s->sortingOrder;
        Vec2 pivot = s->sprite->pivot;
        Vec2 wobble{1, 1};
        if (SpriteJelly* jelly = s->gameObject().getComponent<SpriteJelly>())
            wobble = jelly->wobbleScale();
        if (const SpriteButton* button = s->gameObject().getComponent<SpriteButton>())
            wobble = wobble * button->drawnScale();
        // The wobble stretches about the pivot, which stays at the local origin. With width 2 and
        // pivot 0.25, x runs from -0.5 to 1.5; a wobble of 1.2 makes that -0.6 to 1.8.
        float x0 = -pivot.x * size.x * wobble.x, x1 = (1 - pivot.x) * size.x * wobble.x;
        float y0 = -pivot.y * size.y * wobble.y, y1 = (1 - pivot.y) * size.y * wobble.y;
        const Mat4& m = s->transform().localToWorld();
        if (s->sprite->hasBorder() && !s->sprite->isText() && b.texture.width > 0) {
            // Sliced in world units, so a sprite stretched by its transform
            // keeps corners of its own pixel size: the cells are laid out at
            // the drawn size and mapped back through the scale.
            Vec3 lossy = s->transform().lossyScale();
            // Absolute values, because the matrix applies a negative scale's mirroring itself. The
            // floor avoids dividing by zero when a sprite is squashed flat.
            float sx = std::max(std::abs(lossy.x), 1e-6f), sy = std::max(std::abs(lossy.y), 1e-6f);
            const Sprite& sprite = *s->sprite;
            // For example, a 16-pixel border at 100 pixels per unit is 0.16 wide in the world. On
            // a sprite scaled by 4 it is mapped back to 0.04 locally, which the matrix turns into
            // 0.16 again.
            Rect drawn{{x0 * sx, y0 * sy}, {x1 * sx, y1 * sy}};
            for (const SliceCell& c : sliceCells(
                     drawn, {static_cast<float>(sprite.width), static_cast<float>(sprite.height)},
                     sprite.border, 1 / sprite.pixelsPerUnit)) {
                addWorldQuad(b, m,
                             {{c.rect.min.x / sx, c.rect.min.y / sy},
                              {c.rect.max.x / sx, c.rect.max.y / sy}},
                             c.uvMin, c.uvMax, s->flipX, s->flipY, color);
            }
        } else {
            addWorldQuad(b, m, {{x0, y0}, {x1, y1}}, {0, 0}, {1, 1}, s->flipX, s->flipY, color);
        }
        // Sorted by the object's position, which is the sprite's pivot and not necessarily the
        // middle of its picture.
        b.viewDepth = depthOf(pass, forward, s->transform().position());
        pass.blended.push_back(std::move(b));
    }

    for (LineRenderer* line : engine.findObjectsOfType<LineRenderer>()) {
        int n = line->positionCount();
        if (!line->isActiveAndEnabled() || n < 2)
            continue;
        std::vector<Vec3> points;
        const Mat4& m = line->transform().localToWorld();
        for (int i = 0; i < n; ++i) {
            Vec3 p = line->positions[i];
            points.push_back(line->useWorldSpace ? p : m.transformPoint(p));
        }
        // Repeating the first point makes the closing stretch an ordinary segment. Three points
        // become four, so t steps through 0, 1/3, 2/3 and 1, and the end width and colour are
        // reached back at the start.
        if (line->loop)
            points.push_back(points.front());
        TriangleBatch b;
        b.sortingOrder = line->sortingOrder;
        const Color tint = blendedMaterial(engine, line->material.get(), b.texture);
        Vec3 centre;
        size_t count = points.size();
        for (size_t i = 0; i + 1 < count; ++i) {
            float t0 = static_cast<float>(i) / (count - 1),
                  t1 = static_cast<float>(i + 1) / (count - 1);
            Vec3 a = points[i], c = points[i + 1];
            Vec3 toCamera = normalize(pass.position - (a + c) * 0.5f);
            // At right angles to both the segment and the direction to the camera, so the ribbon
            // turns its flat side to the viewer.
            Vec3 side = normalize(cross(c - a, toCamera));
            // A segment of no length, or one that points straight at the camera, has no sideways
            // direction and adds no quad.
            if (length(side) == 0)
                continue;
            Vec3 sa = side * (lerp(line->startWidth, line->endWidth, t0) * 0.5f);
            Vec3 sc = side * (lerp(line->startWidth, line->endWidth, t1) * 0.5f);
            Color ca = tinted(lerp(line->startColor, line->endColor, t0), tint);
            Color cc = tinted(lerp(line->startColor, line->endColor, t1), tint);
            // Each segment is a quad of its own, reaching half the width to either side. Its u
            // runs from 0 to 1, so a texture is shown once per segment, not once along the whole
            // line.
            Vertex2 a0{a - sa, {0, 0}, ca}, a1{a + sa, {0, 1}, ca};
            Vertex2 c0{c - sc, {1, 0}, cc}, c1{c + sc, {1, 1}, cc};
            b.vertices.insert(b.vertices.end(), {a0, c0, c1, a0, c1, a1});
            centre += a;
        }
        b.viewDepth = depthOf(pass, forward, centre / static_cast<float>(count));
        pass.blended.push_back(std::move(b));
    }

    // Made once and kept. It is white so that the particle's colour shows unchanged, and its
    // texture goes out with the fixed version 1, so the pixels must not change after this.
    if (dot_.empty()) {
        RgbaImage dot = rasteriseShape("circle", Color::white(), 32, 32);
        dot_ = std::move(dot.pixels);
    }
    for (ParticleSystem* ps : engine.findObjectsOfType<ParticleSystem>()) {
        if (!ps->isActiveAndEnabled() || !ps->isAlive())
            continue;
        TriangleBatch b;
        b.texture = {&dot_, 1, 32, 32, dot_.data(), true};
        b.sortingOrder = ps->sortingOrder;
        const Color tint = blendedMaterial(engine, ps->material.get(), b.texture);
        Vec3 centre;
        for (const Particle& particle : ps->particles()) {
            Particle p = particle;
            p.color = tinted(p.color, tint);
            // Built from the camera's right and up axes, so the quads lie parallel to the screen.
            // They suit this pass alone, and another camera builds its own.
            Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            Vertex2 bl{p.position - r - u, {0, 1}, p.color};
            Vertex2 br{p.position + r - u, {1, 1}, p.color};
            Vertex2 tr{p.position + r + u, {1, 0}, p.color};
            Vertex2 tl{p.position - r + u, {0, 0}, p.color};
            b.vertices.insert(b.vertices.end(), {bl, br, tr, bl, tr, tl});
            centre += p.position;
        }
        b.viewDepth = depthOf(pass, forward, centre / static_cast<float>(ps->particleCount()));
        pass.blended.push_back(std::move(b));
    }
}

namespace {

struct UiItem {
    int sortOrder;
    int index;
    GameObject* object;
    Canvas* canvas;
};

// Walks a tree depth first and numbers the objects in drawing order. An inactive object ends its
// branch, and an enabled canvas further down takes over as the canvas for itself and what lies
// under it.
void collectUi(GameObject& object, Canvas* canvas, int& index, std::vector<UiItem>& out) {
    if (!object.activeInHierarchy())
        return;
    if (Canvas* own = object.getComponent<Canvas>(); own && own->isActiveAndEnabled())
        canvas = own;
    else if (own)
        return;  // a disabled canvas hides its tree
    // The number is taken before the children are visited, so a parent lies beneath them: parent
    // 0, first child 1, that child's own child 2, second child 3.
    out.push_back({canvas->sortOrder, index++, &object, canvas});
    for (Transform* child : object.transform().children())
        collectUi(child->gameObject(), canvas, index, out);
}

}  // namespace

void SceneGatherer::gatherUi(Engine& engine, std::vector<TriangleBatch>& out) {
    std::vector<UiItem> items;
    int index = 0;
    for (Canvas* canvas : engine.findObjectsOfType<Canvas>()) {
        // Nested canvases are reached by the walk from their root; starting from them too would
        // list their objects twice.
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas())
            collectUi(canvas->gameObject(), canvas, index, items);
    }
    // The canvas order comes first and the walk's number settles ties. A nested canvas of order 5
    // in a root of order 0 is thus drawn after the root's other objects, even those that follow it
    // in the tree.
    std::stable_sort(items.begin(), items.end(), [](const UiItem& a, const UiItem& b) {
        return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.index < b.index;
    });
    const PressedLook pressed = PressedLook::of(engine);
    for (const UiItem& item : items) {
        GameObject& o = *item.object;
        Rect rect = ui::screenRectOf(o);
        // Skips this object alone. Its children are items of their own with their own rects, so
        // they can still be drawn.
        if (rect.size().x <= 0 || rect.size().y <= 0)
            continue;
        const bool held = pressed.covers(o);
        // Shrunk before the image and text are laid out, so aspect fitting, fills and text
        // placement all work from the smaller rect.
        if (held)
            rect = pressed.rect(rect);
        if (Image* image = o.getComponent<Image>(); image && image->isActiveAndEnabled()) {
            if (image->color.a <= 0)
                continue;
            Color color = held ? pressed.color(image->color) : image->color;
            TriangleBatch b;
            if (image->sprite && image->sprite->isText()) {
                // A text sprite on the canvas: its picture from the text
                // cache, in the sprite's colour, as a sprite renderer draws it.
                const Sprite& label = *image->sprite;
                const TextPicture* picture = texts_.picture(label.text, label.fontSize, 0, label.bold);
                if (picture)
                    b.texture = picture->texture();
                color = tinted(color, label.color);
            } else {
                b.texture = sprites_.texture(image->sprite);
            }
            Rect r = rect;
            if (image->preserveAspect && b.texture.width > 0 && b.texture.height > 0) {
                // A 200x100 texture has aspect 2. In a 300x100 rect (ratio 3) the height limits it
                // to 200x100; in a 100x100 rect the width limits it to 100x50. Either way it is
                // centred.
                float aspect = static_cast<float>(b.texture.width) / b.texture.height;
                Vec2 s = r.size();
                Vec2 fit = s.x / s.y > aspect ? Vec2{s.y * aspect, s.y} : Vec2{s.x, s.x / aspect};
                Vec2 c = r.center();
                r = {c - fit * 0.5f, c + fit * 0.5f};
            }
            // Slicing fills the whole rect whatever its shape, so an image that keeps its aspect
            // is drawn as a plain or filled quad even when its sprite has a border.
            const bool sliced = image->sprite && image->sprite->hasBorder() &&
                                !image->preserveAspect && b.texture.width > 0;
            const bool linearFill = image->fillMethod == FillMethod::Horizontal ||
                                    image->fillMethod == FillMethod::Vertical;
            // Fill methods other than the two linear ones go to addFilledImage below, with or
            // without a border.
            if (sliced && (image->type != ImageType::Filled || linearFill)) {
                // The border keeps its pixel size on the canvas (scaled with
                // the object); a linear fill slices the part it shows, so a
                // bar's rounded end stays round as it grows.
                if (image->type == ImageType::Filled)
                    r = linearFillRect(r, image->fillMethod, image->fillOrigin,
                                       image->fillAmount());
                const Sprite& sprite = *image->sprite;
                float scale = item.canvas->scaleFactor() * std::abs(o.transform().lossyScale().y);
                // A fill amount of zero leaves a rect without area, so no slices are added and the
                // batch goes out empty.
                if (r.size().x > 0 && r.size().y > 0)
                    addSlicedQuad(
                        b, r, color,
                        {static_cast<float>(sprite.width), static_cast<float>(sprite.height)},
                        sprite.border, scale);
            } else if (image->type == ImageType::Filled) {
                addFilledImage(b, r, color, image->fillMethod, image->fillOrigin,
                               image->fillClockwise, image->fillAmount());
            } else {
                addQuad(b, r, color);
            }
            out.push_back(std::move(b));
        }
        // Handled after the image, so a text on the same object is drawn over it.
        if (Text* text = o.getComponent<Text>(); text && text->isActiveAndEnabled()) {
            if (text->color.a <= 0 || text->text.empty())
                continue;
            float scale = item.canvas->scaleFactor() * std::abs(o.transform().lossyScale().y);
            if (held)
                scale *= PressedLook::kScale;
            // Text is made at a whole pixel size of at least 1. Font size 32 at scale 1.5 gives
            // 48; while held, 45.6 rounds to 46.
            int pixels = std::max(1, static_cast<int>(std::lround(text->fontSize * scale)));
            // A text with the default ink may turn white to stay readable but keeps its own alpha;
            // a colour set on the text is used as it is. The press shade comes afterwards, so it
            // darkens whichever was chosen.
            Color color =
                text->hasDefaultInk() ? readableInk(o, backdrop_, text->color.a) : text->color;
            if (held)
                color = pressed.color(color);
            out.push_back(textBatch(texts_, text->text, pixels, rect, text->alignment, color));
        }
    }
}

}  // namespace sl::render
