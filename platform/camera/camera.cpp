// Camera projection and the screen <-> world mappings.
//
// The mappings are written out with the view-space frustum rather than by
// inverting the projection matrix: a screen point's z is a distance along
// the forward axis, which the matrix form would only give back through the
// non-linear depth buffer value.
#include "platform/camera/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/screen.h"
#include "platform/core/engine.h"

namespace sl {

void Camera::describe(ClassBuilder<Camera>& c) {
    SL_BIND(c, orthographic);
    SL_BIND(c, fieldOfView);
    SL_BIND(c, orthographicSize);
    SL_BIND(c, nearClipPlane);
    SL_BIND(c, farClipPlane);
    SL_BIND(c, depth);
    SL_BIND(c, backgroundColor);
}

// Returns the first enabled camera on an active object tagged MainCamera, in the engine's object
// order, or null when there is no engine or no such camera.
Camera* Camera::main() {
    Engine* engine = Engine::currentOrNull();
    if (!engine)
        return nullptr;
    for (const auto& o : engine->liveObjects()) {
        if (!o || o->isDestroyed() || !o->activeInHierarchy() || !o->compareTag("MainCamera"))
            continue;
        std::vector<Camera*> cams;
        o->getComponents<Camera>(cams);
        for (Camera* c : cams) {
            if (c->isActiveAndEnabled())
                return c;
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::allByDepth() {
    std::vector<Camera*> out;
    Engine* engine = Engine::currentOrNull();
    if (!engine)
        return out;
    for (Camera* c : engine->findObjectsOfType<Camera>()) {
        if (c->isActiveAndEnabled())
            out.push_back(c);
    }
    // Lower depths come first; the stable sort leaves cameras of equal depth in the order they
    // were found.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

int Camera::pixelWidth() const {
    return Screen::width();
}

int Camera::pixelHeight() const {
    return Screen::height();
}

float Camera::aspect() const {
    // The casts avoid integer division, which would turn 1920 by 1080 into 1.
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Mat4 Camera::viewMatrix() const {
    // Uses unit scale in place of the object's own, so scaling the camera's object does not
    // stretch the view.
    return inverse(Mat4::trs(transform().position(), transform().rotation(), Vec3::one()));
}

Mat4 Camera::projectionMatrix() const {
    if (orthographic)
        return Mat4::orthographic(orthographicSize, aspect(), nearClipPlane, farClipPlane);
    return Mat4::perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

namespace {

// Half the view's width and height at view depth z.
void halfExtentsAt(const Camera& cam, float z, float& halfW, float& halfH) {
    if (cam.orthographic) {
        halfH = cam.orthographicSize;
    } else {
        // The field of view is the full vertical angle, hence the half: 60 degrees at z = 10 gives
        // about 5.77. The orthographic extent above does not depend on z.
        halfH = z * std::tan(cam.fieldOfView * kDegToRad * 0.5f);
    }
    halfW = halfH * cam.aspect();
}

}  // namespace

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    // For a unit quaternion the conjugate is the inverse rotation, which takes the offset into the
    // camera's axes.
    Vec3 view = conjugate(transform().rotation()) * (world - transform().position());
    float halfW, halfH;
    halfExtentsAt(*this, view.z, halfW, halfH);
    // In perspective the extents shrink to zero at the camera's own plane, so the screen centre is
    // returned instead of dividing by zero.
    if (std::fabs(halfH) < 1e-12f)
        return {pixelWidth() * 0.5f, pixelHeight() * 0.5f, view.z};
    float ndcX = view.x / halfW;
    float ndcY = view.y / halfH;
    // Maps -1..1 to pixels: 0.5 on an 800-pixel width gives 600.
    return {(ndcX + 1) * 0.5f * pixelWidth(), (ndcY + 1) * 0.5f * pixelHeight(), view.z};
}

// Reverses worldToScreenPoint, so screen.z must be the distance along the forward axis. In
// perspective a z of 0 gives the camera's position for any pixel.
Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    float ndcX = screen.x / pixelWidth() * 2 - 1;
    float ndcY = screen.y / pixelHeight() * 2 - 1;
    float halfW, halfH;
    halfExtentsAt(*this, screen.z, halfW, halfH);
    Vec3 view{ndcX * halfW, ndcY * halfH, screen.z};
    return transform().position() + transform().rotation() * view;
}

Ray Camera::screenPointToRay(Vec3 screen) const {
    Vec3 onNear = screenToWorldPoint({screen.x, screen.y, nearClipPlane});
    // Orthographic rays are all parallel to the forward axis, while perspective rays fan out from
    // the camera's position; both start on the near plane.
    Vec3 direction =
        orthographic ? transform().forward() : normalize(onNear - transform().position());
    return {onNear, direction};
}

Vec3 Camera::screenToViewportPoint(Vec3 screen) const {
    // Pixels become fractions of the screen, 400 of 800 giving 0.5, while z stays a distance and
    // is not scaled.
    return {screen.x / pixelWidth(), screen.y / pixelHeight(), screen.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 viewport) const {
    return {viewport.x * pixelWidth(), viewport.y * pixelHeight(), viewport.z};
}

SL_REGISTER(Camera);

}  // namespace sl
