// The sprite toolkit's zoomable 2D camera: an orthographic view measured
// in the pixels of the art's native resolution, with a zoom factor.
//
// It does not draw or pick by itself: it keeps the Camera on its object
// (added in Awake if the object has none) orthographic, with the half
// height its view needs. So the renderer, pointer picking (and with it the
// toolkit's SpriteButton) and Camera's own mappings all follow the zoom
// without knowing this class. The Camera is updated at once by setZoom(),
// when the 2D camera is enabled, and twice a frame (input phase, physics
// phase, which comes before rendering) to follow screen size changes and
// fields written directly.
//
// Sizing: the native resolution fits the screen, so one native pixel is
// s = min(screenW / nativeW, screenH / nativeH) screen pixels and the whole
// native area stays visible on any screen shape. A world unit is
// pixelsPerUnit native pixels, and zoom multiplies on top: a screen pixel
// is 1 / (pixelsPerUnit * s * zoom) world units, so zoom 2 shows half the
// world width and height.
//
// Zoom must be a positive finite number. setZoom(0), a negative value or
// NaN keeps the previous zoom and logs a warning; a bad zoom from scene data
// is replaced by 1 when the camera wakes. A non-positive native resolution
// or pixelsPerUnit leaves the Camera as it was, with one warning.
//
// The 2D mappings use the camera's position and, of its rotation, what a 2D
// view can have: a roll about the view axis.
#pragma once

#include <vector>

#include "platform/core/class_builder.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace sl {

class Camera;

class Camera2D : public Component {
public:
    static void describe(ClassBuilder<Camera2D>& c);

    Vec2 nativeResolution{720, 1280};  // pixels the art was made for
    float pixelsPerUnit = 100;         // native pixels per world unit

    // The 2D camera on the main camera's object, if it has one.
    static Camera2D* main();

    float zoom() const { return zoom_; }
    // Bad values (zero, negative, not finite) keep the previous zoom and
    // log a warning. By name: SetZoom(float).
    void setZoom(float zoom);

    // Screen pixels per world unit at the current screen size and zoom.
    float screenPixelsPerUnit() const;
    // The world width and height the screen shows.
    Vec2 viewSize() const;
    // Screen pixels (bottom-left origin, y up) to the world point in the
    // camera's plane, and back.
    Vec2 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec2 world) const;

    // The Camera this one drives (null before Awake).
    Camera* camera() const;
    // Writes the view's size into the Camera now.
    void apply();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool sizeIsValid() const;

    float zoom_ = 1;
    bool warnedBadSize_ = false;
};

// Keeps every enabled 2D camera's Camera in step with the screen, once at
// the start of the frame and once before rendering.
class Camera2DSystem : public EngineSystem {
public:
    explicit Camera2DSystem(Engine&) {}
    void onPhase(FramePhase phase) override;
    void add(Camera2D* camera);
    void remove(Camera2D* camera);

private:
    std::vector<Camera2D*> cameras_;
};

}  // namespace sl
