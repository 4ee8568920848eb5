/*
 * Turns a finger's sweep around the dial's screen centre into an angle, a rotation and a 0 to 1
 * value. Awake stores the starting pose, which later rotations are built on. Update claims a
 * finger and fixes the turning direction, then feeds each frame's sweep to setAngle. Finger,
 * setValue and setAngle all end there, so clamping and the changed operations work the same for
 * each.
 */
#include "platform/input/gestures/rotary_dial.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/camera.h"
#include "platform/input/input_system.h"

namespace sl {

void RotaryDial::describe(ClassBuilder<RotaryDial>& c) {
    SL_BIND(c, axis);
    SL_BIND(c, minAngle);
    SL_BIND(c, maxAngle);
    SL_BIND(c, angle);
    SL_BIND(c, requireTouchOnObject);
    SL_BIND(c, changed);
    c.method("SetValue", &RotaryDial::setValue);
    c.method("SetAngle", &RotaryDial::setAngle);
}

void RotaryDial::Awake() {
    restRotation_ = transform().localRotation();
    restAngle_ = angle;
}

float RotaryDial::value() const {
    float span = maxAngle - minAngle;
    // Works for a reversed range too: from 270 to 90, angle 180 gives -90 / -180 = 0.5. An empty
    // range gives 0.
    return span == 0 ? 0 : clamp01((angle - minAngle) / span);
}

void RotaryDial::setValue(float v) {
    setAngle(minAngle + clamp01(v) * (maxAngle - minAngle));
}

void RotaryDial::setAngle(float degrees) {
    float lo = std::min(minAngle, maxAngle), hi = std::max(minAngle, maxAngle);
    float before = value();
    angle = std::clamp(degrees, lo, hi);
    applyRotation();
    // A dial pushed against its limit keeps its value, so nothing is called.
    if (value() != before)
        callBoundOperations(*this, changed, Value(value()));
}

void RotaryDial::applyRotation() {
    // Built from the rest pose each time, so errors do not add up; at the starting angle the turn
    // is zero.
    transform().setLocalRotation(restRotation_ * Quat::angleAxis(angle - restAngle_, axis));
}

static float screenAngle(Vec2 v) {
    return std::atan2(v.y, v.x) * kRadToDeg;
}

static float wrapDegrees(float d) {
    // Takes the short way round: from 179 to -179 is -358, which becomes 2.
    while (d > 180)
        d -= 360;
    while (d < -180)
        d += 360;
    return d;
}

// +1 when turning the dial by a positive angle looks anticlockwise on
// screen, -1 when it looks clockwise.
float RotaryDial::screenTurnSign() const {
    // Not checked for null here: Update calls this only after finding a main camera.
    Camera* camera = Camera::main();
    Vec3 worldAxis = normalize(transform().rotation() * axis);
    // The helper must not be near parallel to the axis, or the cross product would shrink towards
    // zero and give no usable spoke.
    Vec3 helper = std::fabs(worldAxis.y) < 0.9f ? Vec3::up() : Vec3::right();
    Vec3 spoke = normalize(cross(worldAxis, helper));
    Vec3 centre = transform().position();
    Vec3 c = camera->worldToScreenPoint(centre);
    Vec3 a = camera->worldToScreenPoint(centre + spoke);
    // Turns the spoke 10 degrees about the axis and compares both ends on screen.
    Vec3 b = camera->worldToScreenPoint(centre + Quat::angleAxis(10, worldAxis) * spoke);
    float turn =
        wrapDegrees(screenAngle({b.x - c.x, b.y - c.y}) - screenAngle({a.x - c.x, a.y - c.y}));
    return turn < 0 ? -1.0f : 1.0f;
}

void RotaryDial::Update() {
    Camera* camera = Camera::main();
    if (!camera)
        return;
    InputSystem& input = inputSystem(gameObject().engine());
    if (!turning()) {
        if (finger_.claimNew(input, gameObject(), requireTouchOnObject))
            sign_ = screenTurnSign();
        return;
    }
    const Finger* f = finger_.current(input);
    if (!f)
        return;
    if (f->delta != Vec2{}) {
        Vec3 c3 = camera->worldToScreenPoint(transform().position());
        Vec2 c{c3.x, c3.y};
        Vec2 from = f->previousPosition() - c, to = f->position - c;
        // Too close to the centre the angle means nothing.
        const float kMinRadius = 2.0f;
        if (std::hypot(from.x, from.y) >= kMinRadius && std::hypot(to.x, to.y) >= kMinRadius) {
            float swept = wrapDegrees(screenAngle(to) - screenAngle(from));
            // The clamped angle is the base for the next sweep, so a finger that overshoots the
            // limit turns the dial back as soon as it reverses.
            setAngle(angle + swept * sign_);
        }
    }
    finger_.releaseIfLifted(*f);
}

SL_REGISTER(RotaryDial);

}  // namespace sl
