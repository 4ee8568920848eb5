/*
 * Moves an object sideways by device tilt, sliding it along its own right axis first and limiting
 * world x afterwards.
 */
#include "game/tools/AccelerationScript.h"

#include "platform/input/input.h"

void AccelerationScript::describe(sl::ClassBuilder<AccelerationScript>& c) {
    SL_BIND(c, speed);
    SL_BIND(c, maximum);
    SL_BIND(c, minimum);
    SL_BIND(c, neg);
}

void AccelerationScript::Update() {
    sl::Transform& t = transform();
    float step = sl::Input::acceleration().x * speed * sl::Time::deltaTime();
    if (neg)
        step = -step;
    t.setPosition(t.position() + t.right() * step);
    // Read after the slide, so the limits test this frame's position.
    const sl::Vec3 p = t.position();
    if (p.x < minimum)
        t.setPosition({minimum, p.y, 0});
    else if (p.x > maximum)
        t.setPosition({maximum, p.y, 0});
}

SL_REGISTER(AccelerationScript);
