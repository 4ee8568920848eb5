// Gives BoxCollider the local bounds of what its object draws, so a box
// without a size fits its object in every run, headless as in the window
// (the physics layer cannot see renderers itself). The first of these
// that the object has gives the bounds: a mesh filter's drawn mesh, a
// skinned mesh renderer's mesh, a sprite renderer's sprite (a flat box
// around the picture, from its pivot, 0.2 deep so rays meet it squarely). Disabled renderers count: a hidden
// button still fits its collider to its shape.
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/visual/renderers.h"
#include "platform/visual/sprite_renderer.h"

namespace sl {
namespace {

bool meshBounds(const Mesh* mesh, Bounds& out) {
    if (!mesh || mesh->vertices.empty())
        return false;
    Vec3 lo, hi;
    mesh->boundsOf(lo, hi);
    out = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    return true;
}

bool drawnLocalBounds(const GameObject& object, Bounds& out) {
    if (const MeshFilter* filter = object.getComponent<MeshFilter>();
        filter && meshBounds(filter->drawnMesh(), out))
        return true;
    if (const SkinnedMeshRenderer* skinned = object.getComponent<SkinnedMeshRenderer>();
        skinned && meshBounds(skinned->sharedMesh.get(), out))
        return true;
    if (const SpriteRenderer* sprite = object.getComponent<SpriteRenderer>();
        sprite && sprite->sprite) {
        const Vec2 size = sprite->sprite->worldSize();
        const Vec2 pivot = sprite->sprite->pivot;
        out = {{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0},
               {size.x * 0.5f, size.y * 0.5f, 0.1f}};
        return true;
    }
    return false;
}

const bool installed = [] {
    BoxCollider::setLocalBoundsProvider(drawnLocalBounds);
    return true;
}();

}  // namespace
}  // namespace sl
