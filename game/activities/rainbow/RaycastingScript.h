// The paint pourer, on the main camera: while enabled and a finger is
// down, casts a ray straight down from the bottle's mouth (`source`) and,
// where it meets the pour target (`target`) while that target's
// StickySurface is on, paints `color` at the hit's texture coordinate.
// The rainbow controller enables it with the paint's colour and target
// when the bottle tips, and disables it when the step ends.
#pragma once

#include "platform/script.h"

class RaycastingScript : public sl::Script {
public:
    static void describe(sl::ClassBuilder<RaycastingScript>& c);

    sl::Color color = sl::Color::white();
    sl::Ref<sl::GameObject> target;  // "RaycastObject" + n
    sl::Ref<sl::GameObject> source;  // where the paint leaves the bottle
    float radius = 0.08f;            // texture-coordinate units
    float reach = 30;

    void Update() override;
};
