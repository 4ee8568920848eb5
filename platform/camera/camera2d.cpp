// The 2D camera's sizing, its mappings and the Camera it keeps in step.
#include "platform/camera/camera2d.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/camera/camera.h"
#include "platform/camera/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace sl {

void Camera2D::describe(ClassBuilder<Camera2D>& c) {
    SL_BIND(c, nativeResolution);
    SL_BIND(c, pixelsPerUnit);
    // Binds the private member itself, so a value written through this binding does not pass
    // setZoom's check; Awake tests it again for that reason.
    c.field("zoom", &Camera2D::zoom_);
    c.method("SetZoom", &Camera2D::setZoom);
}

// The constant exists so that registerSystem is called during static initialisation, without any
// code having to name this system.
static const bool systemRegistered = registerSystem(
    typeid(Camera2DSystem), [](Engine& e) { return std::make_unique<Camera2DSystem>(e); });

namespace {

// The zoom ends up as a divisor in viewSize and screenToWorld, so zero and infinity are as
// unusable as a negative value. NaN fails both tests.
bool isGoodZoom(float zoom) {
    return std::isfinite(zoom) && zoom > 0;
}

std::string zoomText(float zoom) {
    std::ostringstream text;
    text << zoom;
    return text.str();
}

}  // namespace

Camera2D* Camera2D::main() {
    Camera* cam = Camera::main();
    return cam ? cam->gameObject().getComponent<Camera2D>() : nullptr;
}

void Camera2D::setZoom(float zoom) {
    if (!isGoodZoom(zoom)) {
        log::warning("Camera2D \"" + gameObject().name() + "\": zoom " + zoomText(zoom) +
                     " is not a positive number; keeping " + zoomText(zoom_));
        return;
    }
    // Stored before apply(), which reads zoom_ back through viewSize().
    zoom_ = zoom;
    apply();
}

bool Camera2D::sizeIsValid() const {
    return pixelsPerUnit > 0 && nativeResolution.x > 0 && nativeResolution.y > 0 &&
           std::isfinite(pixelsPerUnit) && std::isfinite(nativeResolution.x) &&
           std::isfinite(nativeResolution.y);
}

// The smaller of the two ratios wins. With the default 720 x 1280 at 100 pixels per unit, a 1080 x
// 1280 screen gives min(1.5, 1) = 1, so zoom 2 yields 200 screen pixels per unit.
float Camera2D::screenPixelsPerUnit() const {
    const float nativeScale = std::min(static_cast<float>(Screen::width()) / nativeResolution.x,
                                       static_cast<float>(Screen::height()) / nativeResolution.y);
    return pixelsPerUnit * nativeScale * zoom_;
}

Vec2 Camera2D::viewSize() const {
    const float perUnit = screenPixelsPerUnit();
    return {static_cast<float>(Screen::width()) / perUnit,
            static_cast<float>(Screen::height()) / perUnit};
}

Vec2 Camera2D::screenToWorld(Vec2 screen) const {
    const float perUnit = screenPixelsPerUnit();
    // Offsets are taken from the screen centre, where the camera's position projects. On a 720 x
    // 1280 screen with default settings, pixel (460, 640) is 100 pixels right of centre, so 1 unit
    // along the camera's right axis.
    const Vec3 view{(screen.x - Screen::width() * 0.5f) / perUnit,
                    (screen.y - Screen::height() * 0.5f) / perUnit, 0};
    const Vec3 world = transform().position() + transform().rotation() * view;
    return {world.x, world.y};
}

Vec2 Camera2D::worldToScreen(Vec2 world) const {
    const Vec3 position = transform().position();
    // Reverses screenToWorld: subtract the position first, then undo the rotation, for which the
    // conjugate of a unit quaternion is the inverse. Using the camera's own z makes the difference
    // lie flat in its plane.
    const Vec3 view =
        conjugate(transform().rotation()) * (Vec3{world.x, world.y, position.z} - position);
    const float perUnit = screenPixelsPerUnit();
    return {Screen::width() * 0.5f + view.x * perUnit, Screen::height() * 0.5f + view.y * perUnit};
}

Camera* Camera2D::camera() const {
    return gameObject().getComponent<Camera>();
}

void Camera2D::apply() {
    Camera* cam = camera();
    if (!cam)
        return;
    if (!sizeIsValid()) {
        // The system calls apply() twice a frame, so the flag limits a lasting bad size to one
        // warning. A valid size clears it, and a later bad one warns again.
        if (!warnedBadSize_) {
            warnedBadSize_ = true;
            log::warning("Camera2D \"" + gameObject().name() +
                         "\": nativeResolution and pixelsPerUnit must be positive");
        }
        return;
    }
    warnedBadSize_ = false;
    cam->orthographic = true;
    cam->orthographicSize = viewSize().y * 0.5f;
}

void Camera2D::Awake() {
    if (!isGoodZoom(zoom_)) {
        log::warning("Camera2D \"" + gameObject().name() + "\": zoom " + zoomText(zoom_) +
                     " is not a positive number; using 1");
        zoom_ = 1;
    }
    // Must happen before OnEnable, whose apply() does nothing without a Camera.
    if (!camera())
        gameObject().addComponent<Camera>();
}

void Camera2D::OnEnable() {
    if (auto* system = gameObject().engine().system<Camera2DSystem>())
        system->add(this);
    apply();
}

void Camera2D::OnDisable() {
    if (auto* system = gameObject().engine().system<Camera2DSystem>())
        system->remove(this);
}

void Camera2DSystem::onPhase(FramePhase phase) {
    if (phase != FramePhase::Input && phase != FramePhase::Physics)
        return;
    for (Camera2D* camera : cameras_)
        camera->apply();
}

// A camera is listed once however often it is added. The list holds plain pointers it does not
// own, so OnDisable has to take the camera out again.
void Camera2DSystem::add(Camera2D* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end())
        cameras_.push_back(camera);
}

void Camera2DSystem::remove(Camera2D* camera) {
    std::erase(cameras_, camera);
}

SL_REGISTER(Camera2D);

}  // namespace sl
