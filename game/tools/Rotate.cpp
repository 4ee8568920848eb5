/*
 * Advances a stored y angle by frame time and writes all three angles back each frame.
 */
#include "game/tools/Rotate.h"

void Rotate::describe(sl::ClassBuilder<Rotate>&) {}

void Rotate::Start() {
    angles = transform().localEulerAngles();
}

void Rotate::Update() {
    angles.y += kDegreesPerSecond * sl::Time::deltaTime();
    transform().setLocalEulerAngles(angles);
}

SL_REGISTER(Rotate);
