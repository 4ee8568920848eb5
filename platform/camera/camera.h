// A camera: how the world is projected to the screen, and back again for
// pointer rays.
//
// The camera looks along its transform's forward axis (+z, left-handed, y
// up). Screen points are pixels from the bottom-left corner, y up; their z is
// the distance along the camera's forward axis. Cameras draw in ascending
// depth; the main camera is the first enabled camera, in creation order,
// whose object is active and tagged "MainCamera".
#pragma once

#include <vector>

#include "platform/core/class_builder.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/ray.h"

namespace sl {

class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view's height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // draw order: lower first
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    static Camera* main();
    // Enabled cameras on active objects, lowest depth first (creation order
    // among equal depths).
    static std::vector<Camera*> allByDepth();

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // World to view: the camera's pose without scale, inverted.
    Mat4 viewMatrix() const;
    // View to OpenGL clip space.
    Mat4 projectionMatrix() const;

    // A ray from the near plane through a screen point (z is ignored).
    Ray screenPointToRay(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    // Between screen pixels and 0..1 viewport coordinates.
    Vec3 screenToViewportPoint(Vec3 screen) const;
    Vec3 viewportToScreenPoint(Vec3 viewport) const;

    static void describe(ClassBuilder<Camera>& c);
};

}  // namespace sl
