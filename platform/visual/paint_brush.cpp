/*
 * Casts a short ray from the brush tip each frame and paints the first foreign surface it meets.
 * PaintBrush chooses the hit, and paintWhereHit finds the texture and coordinate, so other callers
 * can paint from a hit of their own.
 */
#include "platform/visual/paint_brush.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"
#include "platform/visual/paintable_texture.h"

namespace sl {

bool paintWhereHit(const RaycastHit& hit, Color color, float radius, float hardness) {
    GameObject* struck = hit.object();
    PaintableTexture* paint = struck ? struck->getComponent<PaintableTexture>() : nullptr;
    if (!paint || !paint->isActiveAndEnabled())
        return false;
    Vec2 uv = hit.textureCoord;
    // A negative triangleIndex means the hit has no interpolated uv, so the nearest vertex's
    // replaces it.
    if (hit.triangleIndex < 0 && !paint->coordinateNear(hit.point, uv))
        return false;
    paint->paintAt(uv, color, radius, hardness);
    return true;
}

void PaintBrush::describe(ClassBuilder<PaintBrush>& c) {
    SL_BIND(c, color);
    SL_BIND(c, radius);
    SL_BIND(c, hardness);
    SL_BIND(c, reach);
    SL_BIND(c, direction);
}

bool PaintBrush::paintNow() {
    const Vec3 axis = transform().rotation() * direction;
    // Written as negated comparisons so that NaN is turned away along with zero.
    if (!(length(axis) > 0) || !(reach > 0))
        return false;
    for (const RaycastHit& hit : Physics::raycastAll(Ray{transform().position(), axis}, reach)) {
        if (hit.collider->transform().isChildOf(transform()))
            continue;
        // The first foreign hit decides, paintable or not, so the loop depends on raycastAll's
        // order.
        if (!paintWhereHit(hit, color, radius, hardness))
            return false;
        ++strokes_;
        return true;
    }
    return false;
}

void PaintBrush::LateUpdate() {
    paintNow();
}

SL_REGISTER(PaintBrush);

}  // namespace sl
