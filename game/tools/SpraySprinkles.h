// Sprinkles on a tap: while toppings are on (GameManager.TopingActive), a
// press on a 2D collider sprays `maxPInsAtOnce` copies of the sprinkle
// template at the tap's height, spread across x -1.3 to 1.3, each tagged
// `TagName`, put under `sprinklesParent`, grown to a random size (0.3 to
// 0.5 in 0.3 s) and dropped to a random height below the tap in 1 s, with
// the sound "sounds/chime" and the "Hands" hint sprite hidden.
//
// Decisions a reader may question:
// - Nothing in the game turns toppings on, so the tool stays idle unless
//   a scene sets GameManager.TopingActive; no scene places it yet.
// - The tap's world point is taken on the plane through the world origin
//   facing the camera, and the 2D collider is the one under that point.
// - With `maxPInsAtOnce` 0 or less a tap disarms the spray for good: it is
//   re-armed only after its last copy.
// - The drop height is drawn from [0.85, 2.85] for a tap above 2.85, else
//   from [0.7, the tap's height].
#pragma once

#include <string>

#include "platform/script.h"

class SpraySprinkles : public sl::Script {
public:
    static void describe(sl::ClassBuilder<SpraySprinkles>& c);

    sl::Ref<sl::GameObject> sprinkle;         // the template copied on a tap
    sl::Ref<sl::GameObject> sprinklesParent;  // the parent of the copies
    std::string TagName;
    bool clickable = true;
    int maxPInsAtOnce = 0;
    float minMass = 1, maxMass = 1.6f;  // not used by the spray

    void Update() override;

private:
    void spray(float tapY);
};
