// A dial turned by a finger circling the object's centre on screen: the
// object turns about a local axis by the angle the finger sweeps around that
// centre, between minAngle and maxAngle. value is the angle's place in that
// range, 0..1.
//
// The rotation in scene data is the dial at its starting `angle`. Which way
// the object turns is worked out from the camera when the finger lands, so a
// finger going anticlockwise on screen turns the dial anticlockwise on
// screen whichever way the axis points. `changed` operations are called
// whenever the value changes; one without an argument gets the value.
#pragma once

#include <vector>

#include "platform/core/class_builder.h"
#include "platform/core/script.h"
#include "platform/input/gestures/bound_operation.h"
#include "platform/input/gestures/finger_claim.h"

namespace sl {

class RotaryDial : public Script {
public:
    Vec3 axis{0, 0, 1};  // local
    float minAngle = 0;
    float maxAngle = 360;
    float angle = 0;  // degrees, current
    bool requireTouchOnObject = true;
    std::vector<BoundOperation> changed;

    float value() const;
    void setValue(float v);
    void setAngle(float degrees);
    bool turning() const { return finger_.held(); }

    void Awake() override;
    void Update() override;
    void OnDisable() override { finger_.release(); }
    static void describe(ClassBuilder<RotaryDial>& c);

private:
    void applyRotation();
    float screenTurnSign() const;

    FingerClaim finger_;
    float sign_ = 1;
    Quat restRotation_;
    float restAngle_ = 0;
};

}  // namespace sl
