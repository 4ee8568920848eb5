/*
 * Paints or erases on the canvas under a held finger. Each frame Update casts a ray, turns the hit
 * into a texture coordinate by the chosen method, and applies the brush settings as they stand
 * then, so a colour set by the puzzle controller shows in the next stroke.
 */
#include "game/activities/colour_mixing/MousePainter2.h"

#include "game/activities/colour_mixing/SlimeColorMixing.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/visual/paintable_texture.h"

using namespace sl;

void MousePainter2::describe(ClassBuilder<MousePainter2>& c) {
    SL_BIND(c, brush);
    SL_BIND(c, useMethodType);
    SL_BIND(c, erase);
    SL_BIND(c, h);
    SL_BIND(c, brushAngle);
}

void MousePainter2::Update() {
    SlimeColorMixing* controller = h.get();
    PaintBrush* settings = brush.get();
    Camera* camera = Camera::main();
    if (!controller || !controller->isSelected || !settings || !camera ||
        !Input::getMouseButton(0))
        return;
    RaycastHit hit;
    if (!Physics::raycast(camera->screenPointToRay(Input::mousePosition()), hit))
        return;
    GameObject* object = hit.object();
    auto* canvas = object ? object->getComponent<PaintableTexture>() : nullptr;
    if (!canvas)
        return;
    brushAngle += 40;
    const bool onMesh = dynamic_cast<MeshCollider*>(hit.collider) != nullptr;
    // The flag limits this warning to one per component, as the test runs on each painted frame.
    if (useMethodType == UseMethodType::DirectUV && !onMesh && !colliderWarned_) {
        colliderWarned_ = true;
        log::warning("Raycast may be unexpected if you do not use MeshCollider.");
    }
    Vec2 uv;
    bool found = false;
    // A negative triangleIndex means the hit has no usable texture coordinate. RaycastHitInfo then
    // falls through to the nearest-vertex search, while DirectUV has no fallback and ends in the
    // error below.
    if ((useMethodType == UseMethodType::DirectUV || useMethodType == UseMethodType::RaycastHitInfo) &&
        hit.triangleIndex >= 0) {
        uv = hit.textureCoord;
        found = true;
    } else if (useMethodType != UseMethodType::DirectUV) {
        // WorldPoint and NearestSurfacePoint come straight here, even on a mesh collider.
        found = canvas->coordinateNear(hit.point, uv);
    }
    if (!found) {
        log::error("Failed to paint.");
        return;
    }
    if (erase)
        canvas->eraseAt(uv, settings->radius);
    else
        canvas->paintAt(uv, settings->color, settings->radius, settings->hardness);
}

SL_REGISTER(MousePainter2);
