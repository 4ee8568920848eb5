// A spinner: turns its object about the y axis at 100 degrees a second,
// from the angles it had when first enabled.
#pragma once

#include "platform/script.h"

class Rotate : public sl::Script {
public:
    static void describe(sl::ClassBuilder<Rotate>& c);

    sl::Vec3 angles;  // the Euler angles, kept from the start
    static constexpr float kDegreesPerSecond = 100.0f;

    void Start() override;
    void Update() override;
};
