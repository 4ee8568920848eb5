// A spinner: turns its object about its own forward axis at 50 degrees a
// second.
#pragma once

#include "platform/script.h"

class RotateInCircle : public sl::Script {
public:
    static void describe(sl::ClassBuilder<RotateInCircle>& c);
    static constexpr float kDegreesPerSecond = 50.0f;

    void Update() override;
};
