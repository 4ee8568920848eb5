// The pulsing buzz of the follow-up toys: a medium-impact haptic pulse at
// once and then every `interval` seconds of game time, `count` in all. The
// pressing machine and the jelly drag run it as their vibration routine and
// stop it by name.
#pragma once

#include "platform/script.h"

sl::Routine mediumPulses(int count, float interval);
