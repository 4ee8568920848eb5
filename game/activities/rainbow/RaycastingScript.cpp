/*
 * Paints at most one spot per frame, and only when the finger, the mouth, the target and the
 * target's two components are all ready.
 */
#include "game/activities/rainbow/RaycastingScript.h"

#include "game/activities/rainbow/StickySurface.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/visual/paintable_texture.h"

using namespace sl;

void RaycastingScript::describe(ClassBuilder<RaycastingScript>& c) {
    SL_BIND(c, color);
    SL_BIND(c, target);
    SL_BIND(c, source);
    SL_BIND(c, radius);
    SL_BIND(c, reach);
}

void RaycastingScript::Update() {
    GameObject* mouth = source.get();
    GameObject* surface = target.get();
    if (!Input::getMouseButton(0) || !mouth || !surface)
        return;
    auto* sticky = surface->getComponent<StickySurface>();
    auto* canvas = surface->getComponent<PaintableTexture>();
    if (!sticky || !sticky->isActiveAndEnabled() || !canvas)
        return;
    // Every collider below the mouth is returned, so something lying between the bottle and the
    // target does not block the paint.
    for (const RaycastHit& hit :
         Physics::raycastAll({mouth->transform().position(), Vec3{0, -1, 0}}, reach)) {
        if (hit.object() != surface)
            continue;
        // A negative index means no mesh triangle was hit, so there is no texture coordinate to
        // paint at.
        if (hit.triangleIndex >= 0)
            canvas->paintAt(hit.textureCoord, color, radius);
        return;
    }
}

SL_REGISTER(RaycastingScript);
