// Counts the squishes of a slime: each tap on its object (which needs a
// collider) adds one, and the tap that reaches `goal` shows `reward`.
// Taps after the goal still count but show nothing new.
#pragma once

#include "platform/script.h"

class SquishCounter : public sl::Script {
public:
    static void describe(sl::ClassBuilder<SquishCounter>& c);

    int goal = 3;
    sl::Ref<sl::GameObject> reward;  // hidden in the scene until the goal
    int squishes = 0;

    void OnMouseDown() override;
};
