// A tilt mover: each frame the object slides along its local x axis by the
// device's sideways acceleration times `speed` and the frame time (the
// other way with `neg`), and its world x is kept in [minimum, maximum];
// a clamped move also puts it at z 0.
#pragma once

#include "platform/script.h"

class AccelerationScript : public sl::Script {
public:
    static void describe(sl::ClassBuilder<AccelerationScript>& c);

    float speed = 0.005f;
    float maximum = 0;
    float minimum = 0;
    bool neg = false;

    void Update() override;
};
